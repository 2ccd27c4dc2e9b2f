// CDialog with the framework's own modal loop, and dialog data exchange.
#pragma once

#include "framework/data_exchange.h"
#include "framework/platform.h"
#include "framework/wnd.h"

// Binds control `id` of the dialog to `control` (subclasses it the first time).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

class CDialog : public CWnd {
public:
    // A null parent means the application's main window, unless that is this dialog.
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCSTR templateName, CWnd* parent = nullptr);
    // An in-memory template (kept by the caller while the dialog runs).
    explicit CDialog(LPCDLGTEMPLATEA dialogTemplate, CWnd* parent = nullptr);

    // Runs the dialog in the framework's modal loop; the code given to EndDialog,
    // or -1 when the dialog could not be created or the loop ended otherwise.
    virtual INT_PTR DoModal();
    // Ends the modal loop with `result`.
    void EndDialog(int result);

    // Creates the dialog modeless, owned by `parent` (null: as for DoModal)
    // and left enabled; it runs in whatever message loop is running. FALSE
    // when it could not be created or bound. A modeless dialog closes with
    // DestroyWindow, so it overrides OnOK and OnCancel to do that.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // A modeless dialog's keyboard input goes through IsDialogMessage (Tab,
    // Enter, Esc, mnemonics); a modal dialog's loop does that itself.
    BOOL PreTranslateMessage(MSG* msg) override;

    // Base: UpdateData(FALSE); TRUE lets the dialog manager set the focus.
    // A dialog whose template places it at (0, 0) on its owner and does not
    // show it at once (no WS_VISIBLE), and that OnInitDialog neither shows nor
    // moves, is centred on its owner afterwards (CenterWindow).
    virtual BOOL OnInitDialog();
    // IDOK: UpdateData(TRUE), then EndDialog(IDOK).
    virtual void OnOK();
    // IDCANCEL: EndDialog(IDCANCEL).
    virtual void OnCancel();

    void GotoDlgCtrl(CWnd* control) {
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control ? control->m_hWnd : nullptr), TRUE);
    }
    void NextDlgCtrl() { SendMessage(WM_NEXTDLGCTL, 0, FALSE); }
    void PrevDlgCtrl() { SendMessage(WM_NEXTDLGCTL, 1, FALSE); }
    void SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }
    DWORD GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }

    // Unhandled commands without a control go on to the application object.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    UINT m_nIDHelp = 0;
    LPCSTR m_lpszTemplateName = nullptr;
    LPCDLGTEMPLATEA m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;

protected:
    // The modal loop: each message goes to PreTranslateMessage of the windows
    // from its window up to the dialog (until one returns TRUE), then to
    // IsDialogMessage, else TranslateMessage/DispatchMessage. WM_QUIT is posted
    // again and ends the loop.
    void RunModalLoop();
    BOOL PreTranslateInDialog(MSG* msg);

    int m_nModalResult = -1;
    BOOL m_bContinueModal = FALSE;
    BOOL m_bModeless = FALSE;
    // The template the dialog is being made from, while DoModal or Create makes it.
    LPCDLGTEMPLATEA m_lpCreatingTemplate = nullptr;

    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
};

// The dialog procedure of the framework's dialogs: binds the object at
// WM_INITDIALOG and leaves every other message to the dialog manager.
INT_PTR CALLBACK AfxDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
