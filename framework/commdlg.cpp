#include "framework/commdlg.h"

#include <cstring>

#include "base/codepage.h"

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

namespace {

// A GBK text of the structure in UTF-16 (a null pointer stays null); `list`
// texts run to two terminators (the filter).
class OfnText {
public:
    explicit OfnText(LPCSTR gbk, bool list = false) : m_null(gbk == nullptr) {
        if (m_null)
            return;
        size_t length = std::strlen(gbk);
        if (list)
            while (gbk[length + 1] != '\0') length += 1 + std::strlen(gbk + length + 1);
        m_text = AfxWideFromGbk(std::string_view(gbk, length + (list ? 1 : 0)));
    }
    LPCWSTR Get() const { return m_null ? nullptr : m_text.c_str(); }

private:
    bool m_null;
    std::wstring m_text;
};

// The GBK bytes of the first `units` UTF-16 units of `wide`.
WORD GbkOffset(const wchar_t* wide, WORD units) {
    return static_cast<WORD>(AfxGbkFromWide(std::wstring_view(wide, units)).size());
}

}  // namespace

INT_PTR CFileDialog::DoModal() {
    const OfnText filter(m_ofn.lpstrFilter, true), defExt(m_ofn.lpstrDefExt), title(m_ofn.lpstrTitle),
        initialDir(m_ofn.lpstrInitialDir);
    // The chosen path in UTF-16 takes at most as many units as its GBK takes bytes.
    std::wstring file = AfxWideFromGbk(m_ofn.lpstrFile != nullptr ? m_ofn.lpstrFile : "");
    file.resize(m_ofn.nMaxFile > file.size() ? m_ofn.nMaxFile : file.size() + 1, L'\0');

    OPENFILENAMEW wide{};
    wide.lStructSize = sizeof wide;
    wide.hwndOwner = m_ofn.hwndOwner;
    wide.hInstance = m_ofn.hInstance;
    wide.lpstrFilter = filter.Get();
    wide.nFilterIndex = m_ofn.nFilterIndex;
    wide.lpstrFile = file.data();
    wide.nMaxFile = static_cast<DWORD>(file.size());
    wide.lpstrInitialDir = initialDir.Get();
    wide.lpstrTitle = title.Get();
    wide.Flags = m_ofn.Flags;
    wide.lpstrDefExt = defExt.Get();
    wide.lCustData = m_ofn.lCustData;
    const BOOL chosen = m_bOpenFileDialog ? ::GetOpenFileNameW(&wide) : ::GetSaveFileNameW(&wide);
    if (!chosen)
        return IDCANCEL;
    m_ofn.Flags = wide.Flags;
    m_ofn.nFilterIndex = wide.nFilterIndex;
    if (m_ofn.lpstrFile != nullptr && m_ofn.nMaxFile > 0)
        AfxCopyGbk(AfxGbkFromWide(file.c_str()), m_ofn.lpstrFile, static_cast<int>(m_ofn.nMaxFile));
    m_ofn.nFileOffset = GbkOffset(file.c_str(), wide.nFileOffset);
    m_ofn.nFileExtension = wide.nFileExtension != 0 ? GbkOffset(file.c_str(), wide.nFileExtension) : 0;
    return IDOK;
}
