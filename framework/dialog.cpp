#include "framework/dialog.h"

#include <cstring>

#include "base/codepage.h"
#include "framework/handlemap.h"
#include "framework/win_app.h"

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    if (control.m_hWnd != nullptr)
        return;
    control.SubclassWindow(::GetDlgItem(dx->m_pDlgWnd->m_hWnd, id));
}

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId), m_lpszTemplateName(MAKEINTRESOURCEA(templateId)), m_pParentWnd(parent) {}

CDialog::CDialog(LPCSTR templateName, CWnd* parent) : m_lpszTemplateName(templateName), m_pParentWnd(parent) {}

CDialog::CDialog(LPCDLGTEMPLATEA dialogTemplate, CWnd* parent)
    : m_lpDialogTemplate(dialogTemplate), m_pParentWnd(parent) {}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

namespace {

// The dialog being created on this thread, for AfxDlgProc's WM_INITDIALOG.
thread_local CDialog* t_creatingDialog = nullptr;

HWND FindOwner(CWnd* parent, const CDialog* self) {
    CWnd* owner = parent;
    if (owner == nullptr) {
        owner = AfxGetMainWnd();
        if (owner == self)
            owner = nullptr;
    }
    HWND h = owner != nullptr ? owner->m_hWnd : nullptr;
    // Only a top-level window can be disabled for a modal dialog.
    while (h != nullptr && (::GetWindowLongW(h, GWL_STYLE) & WS_CHILD)) h = ::GetParent(h);
    return h;
}

// A template that leaves the dialog's place to the framework: at (0, 0)
// relative to its owner, not a child, not shown at once where the dialog
// manager puts it (WS_VISIBLE), not placed by the dialog manager (DS_CENTER,
// DS_CENTERMOUSE) nor in screen coordinates (DS_ABSALIGN).
bool PlacesAtOwnerOrigin(LPCDLGTEMPLATEA dialogTemplate) {
    if (dialogTemplate == nullptr)
        return false;
    const auto* bytes = reinterpret_cast<const BYTE*>(dialogTemplate);
    const auto word = [bytes](size_t offset) {
        WORD w;
        std::memcpy(&w, bytes + offset, sizeof w);
        return w;
    };
    // DLGTEMPLATEEX starts with its version 1 and the signature 0xFFFF.
    const bool extended = word(0) == 1 && word(2) == 0xFFFF;
    const size_t styleAt = extended ? 12 : 0;
    const size_t xAt = extended ? 18 : 10;
    const DWORD style = word(styleAt) | DWORD(word(styleAt + 2)) << 16;
    if (style & (WS_CHILD | WS_VISIBLE | DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN))
        return false;
    return word(xAt) == 0 && word(xAt + 2) == 0;
}

// A template's strings are UTF-16 whichever function reads it; the wide
// function makes the dialog and its controls Unicode windows, which show them
// as they are instead of through the system's code page.
LPCDLGTEMPLATEW Wide(LPCDLGTEMPLATEA dialogTemplate) { return reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate); }

}  // namespace

INT_PTR CALLBACK AfxDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_INITDIALOG)
        return FALSE;
    CDialog* dlg = reinterpret_cast<CDialog*>(lParam);
    if (dlg == nullptr)
        dlg = t_creatingDialog;
    if (dlg == nullptr || CWnd::FromHandlePermanent(hDlg) != nullptr)
        return FALSE;
    t_creatingDialog = nullptr;
    // From here on the dialog's messages go through the object first; what it
    // does not handle reaches the dialog manager (the old procedure), which
    // calls this procedure again and is told FALSE.
    dlg->SubclassWindow(hDlg);
    AfxThreadState& state = AfxGetThreadState();
    const MSG saved = state.lastSentMsg;
    state.lastSentMsg = MSG{hDlg, message, wParam, lParam, 0, {0, 0}};
    RECT before{};
    ::GetWindowRect(hDlg, &before);
    const BOOL setFocus = dlg->OnInitDialog();
    state.lastSentMsg = saved;

    RECT after{};
    if (::IsWindow(hDlg) && PlacesAtOwnerOrigin(dlg->m_lpCreatingTemplate) && !::IsWindowVisible(hDlg) &&
        ::GetWindowRect(hDlg, &after) && after.left == before.left && after.top == before.top)
        dlg->CenterWindow();
    return setFocus;
}

INT_PTR CDialog::DoModal() {
    LPCDLGTEMPLATEA dialogTemplate = m_lpDialogTemplate;
    HINSTANCE instance = AfxGetInstanceHandle();
    if (dialogTemplate == nullptr) {
        instance = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
        HRSRC resource = ::FindResourceW(instance, CWideText(m_lpszTemplateName), CWideText(RT_DIALOG));
        HGLOBAL loaded = resource ? ::LoadResource(instance, resource) : nullptr;
        dialogTemplate = loaded ? static_cast<LPCDLGTEMPLATEA>(::LockResource(loaded)) : nullptr;
        if (dialogTemplate == nullptr)
            return -1;
    }

    HWND owner = FindOwner(m_pParentWnd, this);
    const bool disabledOwner = owner != nullptr && ::IsWindowEnabled(owner);
    if (disabledOwner)
        ::EnableWindow(owner, FALSE);

    m_nModalResult = -1;
    m_bContinueModal = TRUE;
    t_creatingDialog = this;
    m_lpCreatingTemplate = dialogTemplate;
    HWND h = ::CreateDialogIndirectParamW(instance, Wide(dialogTemplate), owner, &AfxDlgProc,
                                          reinterpret_cast<LPARAM>(this));
    t_creatingDialog = nullptr;
    m_lpCreatingTemplate = nullptr;

    if (h != nullptr && m_hWnd == h) {
        if (m_bContinueModal)
            RunModalLoop();
    } else if (h != nullptr) {
        // Not bound to this object (WM_INITDIALOG never came): nothing to run.
        ::DestroyWindow(h);
        h = nullptr;
    }

    // The owner takes over before the dialog goes, so the activation does not
    // pass to some other program's window.
    if (disabledOwner)
        ::EnableWindow(owner, TRUE);
    if (owner != nullptr && m_hWnd != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(owner);
    if (m_hWnd != nullptr) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        ::DestroyWindow(m_hWnd);
    }
    return m_nModalResult;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    if (m_hWnd != nullptr)
        return FALSE;
    LPCSTR name = MAKEINTRESOURCEA(templateId);
    HINSTANCE instance = AfxFindResourceHandle(name, RT_DIALOG);
    HRSRC resource = ::FindResourceW(instance, CWideText(name), CWideText(RT_DIALOG));
    HGLOBAL loaded = resource ? ::LoadResource(instance, resource) : nullptr;
    LPCDLGTEMPLATEA dialogTemplate = loaded ? static_cast<LPCDLGTEMPLATEA>(::LockResource(loaded)) : nullptr;
    if (dialogTemplate == nullptr)
        return FALSE;
    m_nIDHelp = templateId;
    m_lpszTemplateName = name;
    m_pParentWnd = parent;
    m_bModeless = TRUE;
    t_creatingDialog = this;
    m_lpCreatingTemplate = dialogTemplate;
    HWND h = ::CreateDialogIndirectParamW(instance, Wide(dialogTemplate), FindOwner(parent, this), &AfxDlgProc,
                                          reinterpret_cast<LPARAM>(this));
    t_creatingDialog = nullptr;
    m_lpCreatingTemplate = nullptr;
    if (h != nullptr && m_hWnd != h) {
        ::DestroyWindow(h);
        h = nullptr;
    }
    return h != nullptr;
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    if (!m_bModeless || m_hWnd == nullptr || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return FALSE;
    return ::IsDialogMessageW(m_hWnd, msg);
}

void CDialog::RunModalLoop() {
    AfxLoopLevel level;
    bool shown = (GetStyle() & WS_VISIBLE) != 0;
    MSG msg;
    while (m_bContinueModal && m_hWnd != nullptr) {
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // Idle: a dialog made without WS_VISIBLE shows once it is ready.
            if (!shown) {
                shown = true;
                ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
            }
            AfxLoopIdle();
            if (!m_bContinueModal || m_hWnd == nullptr)
                break;
        }
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1)
            break;
        if (got == 0) {
            // Leave the quit for the loops further out.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!PreTranslateInDialog(&msg) && !::IsDialogMessageW(m_hWnd, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    m_bContinueModal = FALSE;
}

BOOL CDialog::PreTranslateInDialog(MSG* msg) { return WalkPreTranslateTree(m_hWnd, msg); }

void CDialog::EndDialog(int result) {
    m_nModalResult = result;
    m_bContinueModal = FALSE;
    // Wakes the loop should it be waiting.
    if (m_hWnd != nullptr)
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (CWnd::OnCommand(wParam, lParam, result))
        return TRUE;
    CWinApp* app = AfxGetApp();
    if (lParam == 0 && app != nullptr)
        return app->OnCmdMsg(LOWORD(wParam), 0, wParam, lParam, result);
    return FALSE;
}
