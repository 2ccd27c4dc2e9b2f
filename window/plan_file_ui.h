// Saved plans (方案) through the system's file dialogs: the name and the
// note asked for before a plan is saved, the files chosen, read and written,
// and what is said when a file cannot be opened or written.
#pragma once

#include <optional>
#include <string>

#include "core/plan_file.h"
#include "core/plan_record.h"
#include "framework/dialog.h"
#include "framework/wnd.h"
#include "res/resource.h"

// The small dialog 保存方案: the plan's name and its note, as the file keeps
// them. OK refuses a text longer than the file takes, with the reason.
class CPlanSaveDlg : public CDialog {
public:
    enum { IDD = IDD_PLAN_SAVE_DIALOG };

    CPlanSaveDlg(CWnd* parent, std::string name, std::string note);
    const std::string& Name() const { return m_name; }
    const std::string& Note() const { return m_note; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    std::string m_name;
    std::string m_note;
};

// A plan file's bytes read and checked (core/plan_file.h): the record, or
// why not in one line (kUnreadableFile when the bytes cannot be read).
loan::PlanFileRead ReadPlanFileAt(const std::string& path);

// Says over `owner` that the file at `path` cannot be opened, and why.
void SayCannotOpen(CWnd* owner, const std::string& path, const std::string& reason);

// The open dialog for plan files (*.fdplan and *.json); the path chosen.
std::optional<std::string> ChoosePlanFileToOpen(CWnd* owner, const char* title);

// 保存方案...: asks for the name and the note (starting from the record's),
// then for the file, and writes the record there whole. The record as saved
// (with the name and note given), or none when the user cancelled or the
// file could not be written (which is said).
std::optional<loan::PlanRecord> SavePlanThroughDialogs(CWnd* owner, loan::PlanRecord record);
