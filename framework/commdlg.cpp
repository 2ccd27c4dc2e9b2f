#include "framework/commdlg.h"

#include <cstring>

CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR defaultExt, LPCSTR fileName, DWORD flags, LPCSTR filter,
                         CWnd* parent)
    : m_bOpenFileDialog(openFileDialog), m_strFilter(filter ? filter : ""), m_strDefExt(defaultExt ? defaultExt : "") {
    // The dialog wants the pairs separated by NULs and the list ended by two.
    // A GBK trail byte may be '|': whole characters are stepped over.
    for (size_t i = 0; i < m_strFilter.size(); ++i) {
        if (::IsDBCSLeadByteEx(936, static_cast<BYTE>(m_strFilter[i])) && i + 1 < m_strFilter.size())
            ++i;
        else if (m_strFilter[i] == '|')
            m_strFilter[i] = '\0';
    }
    m_strFilter.push_back('\0');
    if (fileName != nullptr)
        std::strncpy(m_szFile, fileName, sizeof m_szFile - 1);

    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.hwndOwner = parent != nullptr ? ::GetAncestor(parent->GetSafeHwnd(), GA_ROOT) : nullptr;
    m_ofn.lpstrFilter = filter != nullptr ? m_strFilter.c_str() : nullptr;
    m_ofn.lpstrFile = m_szFile;
    m_ofn.nMaxFile = sizeof m_szFile;
    m_ofn.lpstrDefExt = defaultExt != nullptr ? m_strDefExt.c_str() : nullptr;
    m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
}

INT_PTR CFileDialog::DoModal() {
    const BOOL chosen = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    return chosen ? IDOK : IDCANCEL;
}
