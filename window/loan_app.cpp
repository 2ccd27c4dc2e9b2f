#include "window/loan_app.h"

#include <string>
#include <vector>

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
    // loancalc.exe FILE (as the shell opens a plan file): the calculator on that plan.
    const std::vector<std::string> arguments = AfxCommandLineArguments();
    if (!arguments.empty()) {
        dlg.OpenPlanFileAtStart(arguments.front());
    }
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;  // the dialog object ends with this function

    // The dialog has closed: end the application instead of running a message loop.
    return FALSE;
}
