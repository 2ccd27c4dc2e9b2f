// CFileDialog: the common open and save dialogs.
#pragma once

#include <string>

#include "framework/platform.h"

#include <commdlg.h>
#include "framework/string.h"
#include "framework/wnd.h"

class CFileDialog {
public:
    // `filter` is "描述|*.ext|描述|*.*||": pairs separated by '|'. The
    // dialog's owner is `parent`'s top-level window.
    explicit CFileDialog(BOOL openFileDialog, LPCSTR defaultExt = nullptr, LPCSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR filter = nullptr,
                         CWnd* parent = nullptr);

    // IDOK when the user chose a file, IDCANCEL otherwise (also on failure:
    // CommDlgExtendedError tells).
    INT_PTR DoModal();
    CString GetPathName() const { return CString(m_szFile); }

    OPENFILENAMEA m_ofn{};

private:
    BOOL m_bOpenFileDialog;
    std::string m_strFilter;
    std::string m_strDefExt;
    char m_szFile[MAX_PATH * 2] = {};
};
