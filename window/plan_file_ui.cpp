/*
 * Carries plan records between files and the plan window. Opening runs from the file dialog
 * through ReadPlanFileAt to ShowOpenedPlan, which passes the record's texts to the calculator and
 * its scenario to the section. Saving gathers both back into a record, asks for a name and note,
 * then for a path, and writes the file. m_opened remembers the record last opened or saved and is
 * handed to CurrentPlanRecord at the next save. Problems travel as texts, where an empty one means
 * there is nothing to report.
 */
#include "window/plan_file_ui.h"

#include <algorithm>
#include <utility>

#include "core/gbk_utf8.h"
#include "core/event_format.h"
#include "framework/commdlg.h"
#include "base/codepage.h"
#include "base/file.h"
#include "framework/menu.h"
#include "framework/string.h"
#include "window/plan_dlg.h"
#include "window/plan_files.h"
#include "window/plan_stored.h"

namespace {

constexpr const char* kOpenFilter = "房贷方案 (*.fdplan;*.json)|*.fdplan;*.json|所有文件 (*.*)|*.*||";
constexpr const char* kSaveFilter = "房贷方案 (*.fdplan)|*.fdplan|JSON 文件 (*.json)|*.json|所有文件 (*.*)|*.*||";
constexpr const char* kSaveCaption = "保存方案";

std::string ItemText(CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
}

// The bytes a text takes in the file (UTF-8), or none when it cannot go there.
std::optional<std::size_t> FileBytes(const std::string& text) {
    // The limits in OnOK are in bytes of the file's encoding, so the text is converted just to be
    // counted: a common Chinese character is two bytes in GBK but three in UTF-8.
    const loan::TextConversion utf8 = loan::Utf8FromProgramText(text);
    if (utf8.fault != loan::TextFault::None) {
        return std::nullopt;
    }
    return utf8.text.size();
}

}  // namespace

BEGIN_MESSAGE_MAP(CPlanSaveDlg, CDialog)
END_MESSAGE_MAP()

CPlanSaveDlg::CPlanSaveDlg(CWnd* parent, std::string name, std::string note)
    : CDialog(IDD, parent), m_name(std::move(name)), m_note(std::move(note)) {}

BOOL CPlanSaveDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_PLAN_SAVE_NAME, m_name.c_str());
    SetDlgItemText(IDC_PLAN_SAVE_NOTE, m_note.c_str());
    CWnd* name = GetDlgItem(IDC_PLAN_SAVE_NAME);
    GotoDlgCtrl(name);
    // Selects the whole name, so that typing replaces it.
    name->SendMessage(EM_SETSEL, 0, -1);
    // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the
    // focus to its own default control.
    return FALSE;
}

// Stores the two texts only when both fit. Otherwise the dialog stays open with the problem shown,
// and Name() and Note() are not given the rejected input.
void CPlanSaveDlg::OnOK() {
    const std::string name = ItemText(*this, IDC_PLAN_SAVE_NAME);
    const std::string note = ItemText(*this, IDC_PLAN_SAVE_NOTE);
    const std::optional<std::size_t> nameBytes = FileBytes(name);
    const std::optional<std::size_t> noteBytes = FileBytes(note);
    std::string problem;
    if (!nameBytes || *nameBytes > loan::kMaxPlanTextBytes) {
        // Divided by three because a common Chinese character takes three bytes in UTF-8: a limit
        // of 200 bytes would be announced as 66 characters.
        problem = "方案名称太长 (最多 " + std::to_string(loan::kMaxPlanTextBytes / 3) + " 个汉字)";
    } else if (!noteBytes || *noteBytes > loan::kMaxPlanNoteBytes) {
        problem = "备注太长 (最多 " + std::to_string(loan::kMaxPlanNoteBytes / 3) + " 个汉字)";
    }
    if (!problem.empty()) {
        SetDlgItemText(IDC_PLAN_SAVE_PROBLEM, problem.c_str());
        // The name is tested first above, so a name that fits means the note is at fault and gets
        // the focus.
        GotoDlgCtrl(
            GetDlgItem(nameBytes && *nameBytes <= loan::kMaxPlanTextBytes ? IDC_PLAN_SAVE_NOTE : IDC_PLAN_SAVE_NAME));
        return;
    }
    m_name = name;
    m_note = note;
    EndDialog(IDOK);
}

loan::PlanFileRead ReadPlanFileAt(const std::string& path) {
    // At most a byte more than a plan file may have, so that the reader says
    // a longer file is too large.
    CFile file;
    ULONGLONG length = 0;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone) || !file.GetLength(length)) {
        return loan::PlanFileRead{std::nullopt, kUnreadableFile};
    }
    // The cap is applied in 64 bits before the cast, so a huge file neither wraps the size nor
    // gets loaded whole.
    std::string bytes(static_cast<std::size_t>(std::min<ULONGLONG>(length, loan::kMaxPlanFileBytes + 1)), '\0');
    std::size_t done = 0;
    // A read may return fewer bytes than asked for, so it is repeated from where the last one
    // ended; zero means the end of the file or a failure.
    while (done < bytes.size()) {
        const UINT got = file.Read(bytes.data() + done, static_cast<UINT>(bytes.size() - done));
        if (got == 0) {
            break;
        }
        done += got;
    }
    // Fewer bytes than the length promised, for instance when the file shrank meanwhile, count as
    // unreadable instead of being parsed as a cut-off plan. An empty file passes this test and is
    // left to ReadPlanFile to judge.
    if (done < bytes.size()) {
        return loan::PlanFileRead{std::nullopt, kUnreadableFile};
    }
    return loan::ReadPlanFile(bytes);
}

void SayCannotOpen(CWnd* owner, const std::string& path, const std::string& reason) {
    owner->MessageBox(CannotOpenText(path, reason).c_str(), "打开方案", MB_OK | MB_ICONERROR);
}

std::optional<std::string> ChoosePlanFileToOpen(CWnd* owner, const char* title) {
    CFileDialog dialog(TRUE, kPlanFileExtension, nullptr,
                       OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, kOpenFilter, owner);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK) {
        return std::nullopt;
    }
    return std::string(dialog.GetPathName().GetString());
}

// Returns the record with the name and note as entered once the file is written. Cancelling and
// failing both give none; a failure has already been reported here, so callers need not say
// anything.
std::optional<loan::PlanRecord> SavePlanThroughDialogs(CWnd* owner, loan::PlanRecord record) {
    CPlanSaveDlg names(owner, record.name, record.note);
    if (names.DoModal() != IDOK) {
        return std::nullopt;
    }
    record.name = names.Name();
    record.note = names.Note();
    // The bytes are made before a path is asked for, so a record that cannot be written is refused
    // without choosing a file first.
    const loan::PlanFileWrite file = loan::WritePlanFile(record);
    if (!file.error.empty()) {
        owner->MessageBox(("无法保存方案:\n" + file.error).c_str(), kSaveCaption, MB_OK | MB_ICONERROR);
        return std::nullopt;
    }
    const std::string offered = PlanFileName(record.name);
    CFileDialog dialog(FALSE, kPlanFileExtension, offered.c_str(),
                       OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, kSaveFilter,
                       owner);
    dialog.m_ofn.lpstrTitle = kSaveCaption;
    if (dialog.DoModal() != IDOK) {
        return std::nullopt;
    }
    const CString path = dialog.GetPathName();
    if (!AfxReplaceWholeFile(AfxWideFromGbk(path.GetString()).c_str(), file.bytes)) {
        owner->MessageBox((std::string("无法写入文件:\n") + path.GetString()).c_str(), kSaveCaption,
                          MB_OK | MB_ICONERROR);
        return std::nullopt;
    }
    return record;
}

// ---- the plan window's 方案 menu ----------------------------------------------

ScenarioInputs CPlanDlg::ScenarioNow() {
    // An open window answers from its section as it stands now. A closed one answers from
    // m_closedScenario, which is read from the settings on first need and reused afterwards.
    if (IsOpen()) {
        return m_section.Inputs();
    }
    if (!m_closedScenario) {
        // Not opened in this run: the scenario it would open with.
        m_closedScenario = ReadStoredScenario([this](const std::string& name) {
                               return m_settings.ReadValueIfAny(name.c_str());
                           }).inputs;
    }
    return *m_closedScenario;
}

std::string CPlanDlg::ShowOpenedPlan(const loan::PlanRecord& record) {
    std::string refusal = WindowRefusal(record);
    // The result is empty unless the record is refused, so it is also empty when there is no
    // calculator or the window is closed; in each of these cases nothing is changed.
    if (!refusal.empty() || m_pCalculator == nullptr || !IsOpen()) {
        return refusal;
    }
    m_opened = record;
    // A comparison row's term would otherwise go on taking precedence over the term of the opened
    // plan.
    m_termYears.reset();
    m_pCalculator->TypeCalculatorTexts(record.calculator);
    m_section.SetInputs(WindowScenario(record.scenario));
    GotoDlgCtrl(&m_list);
    return refusal;
}

// The 方案 button's menu, dropped below it: 打开方案..., 保存方案... and 方案对比....
void CPlanDlg::OnPlanFiles() {
    CMenu menu;
    if (!menu.LoadMenu(IDR_PLAN_MENU)) {
        return;
    }
    CMenu* popup = menu.GetSubMenu(0);
    CWnd* button = GetDlgItem(IDC_PLAN_FILES);
    if (popup == nullptr || button == nullptr) {
        return;
    }
    CRect r;
    button->GetWindowRect(&r);
    const UINT chosen =
        static_cast<UINT>(popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, r.left, r.bottom, this));
    if (chosen == ID_PLAN_OPEN_FILE) {
        OnOpenPlanFile();
    } else if (chosen == ID_PLAN_SAVE_FILE) {
        OnSavePlanFile();
    } else if (chosen == ID_PLAN_COMPARE) {
        OnComparePlans();
    }
}

void CPlanDlg::OnOpenPlanFile() {
    const std::optional<std::string> path = ChoosePlanFileToOpen(this, "打开方案");
    if (!path) {
        return;
    }
    const loan::PlanFileRead read = ReadPlanFileAt(*path);
    // A file that cannot be read and a record the window refuses end in the same message, each
    // with its own reason.
    const std::string refusal = read.record ? ShowOpenedPlan(*read.record) : read.error;
    if (!refusal.empty()) {
        SayCannotOpen(this, *path, refusal);
    }
}

void CPlanDlg::OnSavePlanFile() {
    if (m_pCalculator == nullptr) {
        return;
    }
    const std::string refusal = SaveRefusal(m_section.Inputs());
    if (!refusal.empty()) {
        MessageBox(("无法保存方案:\n" + refusal).c_str(), "保存方案", MB_OK | MB_ICONERROR);
        return;
    }
    loan::CalculatorTexts calculator = m_pCalculator->CalculatorTextsNow();
    if (m_termYears) {
        // The plan shown: a comparison row's term, not the calculator's.
        calculator.term = loan::DecimalText(*m_termYears);
    }
    const std::optional<loan::PlanRecord> saved =
        SavePlanThroughDialogs(this, CurrentPlanRecord(calculator, m_section.Inputs(), m_opened));
    // Replaced only after a completed save: a cancelled or failed one leaves the earlier record in
    // place.
    if (saved) {
        m_opened = saved;
    }
}

void CPlanDlg::OnComparePlans() {
    if (m_pCalculator != nullptr) {
        m_pCalculator->OpenComparison();
    }
}
