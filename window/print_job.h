// Printing from the program's windows: the system's print dialog opened on
// the stored page setup, the documents laid out for the printer chosen
// (landscape offered when a table is too wide for the paper), one job, and a
// message for whatever stops it. The page setup is one value of the
// calculator's settings store, beside the windows' own.
#pragma once

#include <functional>
#include <vector>

#include "core/date.h"
#include "framework/page_setup.h"
#include "framework/wnd.h"
#include "print/page_render.h"
#include "settings/reg_store.h"

// The settings value the page setup is kept in, as PageSetupText writes it.
inline constexpr const char* kPageSetupValue = "print_page";

// Draws a chart into its box on the printer's DC, its texts in `font` (one of
// the printout's own).
using PrintChartPainter = std::function<void(CDC& dc, const print::Box& box, HFONT font)>;

// A document of a job, and who draws its chart (nobody: it has none).
struct Printout {
    print::PrintDocument document;
    PrintChartPainter chart;
};

// Today, as this computer's clock has it.
loan::Date Today();

// The stored page setup; A4 portrait with the default margins when nothing,
// or nothing whole, is stored.
PageSetup StoredPageSetup(CRegStore& settings);

// Prints `printouts` one after another as one job named `jobName` (GBK),
// through the print dialog over `owner`, on the stored page setup; its
// messages carry `caption`. A cancelled dialog prints nothing. What stops the
// job is said in a message box: no printer, a table too wide for the paper
// even across it, a job the printer does not take; a job that fails is
// aborted, never handed on as done. The paper and orientation chosen are
// stored.
void PrintWithDialog(CWnd* owner, CRegStore& settings, LPCSTR caption, LPCSTR jobName,
                     const std::vector<Printout>& printouts);

// The page setup dialog (paper, orientation, margins) opened on the stored
// setup; what the user takes is stored. Without a printer it says so.
void ChoosePageSetup(CWnd* owner, CRegStore& settings, LPCSTR caption);
