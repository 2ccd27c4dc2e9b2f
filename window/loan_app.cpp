#include "window/loan_app.h"

#include "window/loan_dlg.h"

#ifndef ID_HELP
#define ID_HELP 0xE146
#endif

BEGIN_MESSAGE_MAP(CLoanApp, CWinApp)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CLoanApp::CLoanApp() : CWinApp(nullptr) {}

CLoanApp::~CLoanApp() = default;

BOOL CLoanApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControls();

    CLoanDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;  // the dialog object ends with this function

    // The dialog has closed: end the application instead of running a message loop.
    return FALSE;
}
