/*
 * Turns a plan table into text through PlanTableText and delivers it either to a file picked in
 * the save dialog or to the clipboard, with a message box over the owner when delivery fails.
 */
#include "window/plan_export.h"

#include <string>

#include "base/codepage.h"
#include "base/file.h"
#include "framework/clipboard.h"
#include "framework/commdlg.h"
#include "window/plan_text.h"

namespace {

constexpr const char* kCaption = "还款计划表";

}  // namespace

BOOL WritePlanCsv(LPCSTR path, const loan::PlanTable& table) {
    // The mark is joined on after the conversion: its three bytes are already UTF-8 and would be
    // altered if read as GBK.
    const std::string bytes = "\xEF\xBB\xBF" + AfxUtf8FromGbk(PlanTableText(table, ',', "\n", false));
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) {
        return FALSE;
    }
    const BOOL written = file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    // Close stands before && so that it runs even after a failed write; its own failure also
    // counts.
    return file.Close() && written;
}

void ExportPlanCsv(CWnd* owner, const loan::PlanTable& table) {
    CFileDialog dialog(FALSE, "csv", "还款计划表.csv",
                       OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       "CSV 文件 (*.csv)|*.csv|所有文件 (*.*)|*.*||", owner);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    const CString path = dialog.GetPathName();
    if (!WritePlanCsv(path, table)) {
        owner->MessageBox((std::string("无法写入文件:\n") + path.GetString()).c_str(), kCaption, MB_OK | MB_ICONERROR);
    }
}

void CopyPlanTable(CWnd* owner, const loan::PlanTable& table) {
    if (!AfxSetClipboardText(owner, PlanTableText(table, '\t', "\r\n", true))) {
        owner->MessageBox("无法使用剪贴板, 请稍后再试.", kCaption, MB_OK | MB_ICONERROR);
    }
}
