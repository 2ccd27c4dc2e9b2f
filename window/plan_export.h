// The plan window's export and copy: the plan's table (the command line's
// columns, loancalc --csv) written to a CSV file or put on the clipboard.
#pragma once

#include "core/plan_table.h"
#include "framework/wnd.h"

// Writes the table to `path` as UTF-8 with a byte-order mark and Chinese
// headings, its rows ended by line feeds as the command line ends them, so
// that below the heading the file is loancalc --csv's; FALSE when the file
// could not be written whole.
BOOL WritePlanCsv(LPCSTR path, const loan::PlanTable& table);

// Asks for a file through the save dialog and writes the table there; says
// so when it could not be written.
void ExportPlanCsv(CWnd* owner, const loan::PlanTable& table);

// Puts the table on the clipboard as tab-separated lines with a 合计 line
// (it pastes into a spreadsheet as columns); says so when the clipboard
// could not be used.
void CopyPlanTable(CWnd* owner, const loan::PlanTable& table);
