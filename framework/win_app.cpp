/*
 * Runs the program around one registered CWinApp, which must be constructed before AfxWinMain
 * looks it up; without it the entry returns -1. AfxWinMain stores the start values first, so
 * InitInstance can use them, then come the message loop and ExitInstance. The loop offers messages
 * to the application's PreTranslateMessage before dispatching them.
 */
#include "framework/win_app.h"

#include "base/codepage.h"
#include "framework/handlemap.h"
#include "framework/wnd.h"

namespace {
CWinApp* g_app = nullptr;
}  // namespace

CWinApp::CWinApp(LPCSTR appName) : m_pszAppName(appName), m_hInstance(::GetModuleHandleW(nullptr)) {
    g_app = this;
    // The slot gets the member's address, as the window itself is set later; the destructor
    // withdraws it before the member goes.
    AfxSetMainWndSlot(&m_pMainWnd);
}

CWinApp::~CWinApp() {
    if (g_app == this) {
        g_app = nullptr;
        AfxSetMainWndSlot(nullptr);
    }
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

int CWinApp::Run() {
    m_nExitCode = AfxRunMessageLoop(m_pMainWnd);
    return m_nExitCode;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
    return CWnd::WalkPreTranslateTree(m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr, msg);
}

HICON CWinApp::LoadIcon(UINT id) const {
    LPCSTR name = MAKEINTRESOURCEA(id);
    return ::LoadIconW(AfxFindResourceHandle(name, RT_GROUP_ICON), CWideText(name));
}

int AfxRunMessageLoop(CWnd*) {
    AfxLoopLevel level;
    CWinApp* app = AfxGetApp();
    MSG msg;
    for (;;) {
        // PM_NOREMOVE leaves a waiting message for GetMessageW; idle work runs only when the queue
        // is empty, just before that call blocks.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
            AfxLoopIdle();
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1)
            return -1;
        if (got == 0)
            return static_cast<int>(msg.wParam);
        if (app != nullptr && app->PreTranslateMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

CWinApp* AfxGetApp() { return g_app; }

BOOL AfxInitCommonControls() {
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    return ::InitCommonControlsEx(&init);
}

int AfxWinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int cmdShow) {
    AfxInitCommonControls();
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return -1;
    app->m_hInstance = instance;
    AfxSetInstanceHandle(instance);
    app->m_lpCmdLine = cmdLine;
    app->m_nCmdShow = cmdShow;
    // A FALSE from InitInstance skips the loop, but ExitInstance still runs and supplies the exit
    // code.
    if (app->InitInstance())
        app->Run();
    const int code = app->ExitInstance();
    AfxDeleteTempMaps();
    return code;
}
