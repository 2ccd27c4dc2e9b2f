// CWinApp and the program entry. The program defines one global CWinApp-derived
// object; the framework's WinMain (target framework_main) initialises the
// common controls, then calls its InitInstance, Run when that returned TRUE,
// and ExitInstance, whose result is the exit code. The instance and resource
// handles (module.h) come with it.
#pragma once

#include <string>
#include <vector>

#include "framework/message_map.h"
#include "framework/module.h"
#include "framework/platform.h"

class CWnd;

#ifndef ID_HELP
#define ID_HELP 0xE146
#endif

class CWinApp : public CCmdTarget {
public:
    // Registers this object as the application (one per program).
    explicit CWinApp(LPCSTR appName = nullptr);
    ~CWinApp() override;

    LPCSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;

    virtual BOOL InitInstance() { return TRUE; }
    // The message loop; returns the WM_QUIT code.
    virtual int Run();
    // Returns the program's exit code: the one Run returned, else 0.
    virtual int ExitInstance() { return m_nExitCode; }
    // Gives the windows from msg->hwnd up to the main window their PreTranslateMessage.
    virtual BOOL PreTranslateMessage(MSG* msg);

    // Nothing to do on current Windows.
    BOOL Enable3dControls() { return TRUE; }
    void OnHelp() {}
    HICON LoadIcon(UINT id) const;

protected:
    int m_nExitCode = 0;

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
// Nothing to do: the program hosts no ActiveX controls.
inline void AfxEnableControlContainer() {}
// Registers the common control classes the framework's controls use
// (list view, header, tooltip); WinMain calls it.
BOOL AfxInitCommonControls();
// The program's arguments after its name, as the system split its command
// line (quotes and backslashes as CommandLineToArgvW reads them), in GBK: a
// character that GBK has no code for becomes '?'.
std::vector<std::string> AfxCommandLineArguments();
// The body of WinMain.
int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int cmdShow);
// Runs the thread's message loop; used by CWinApp::Run.
int AfxRunMessageLoop(CWnd* mainWnd);
