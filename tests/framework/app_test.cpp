// CWinApp and the program entry's sequence, run in the test's own process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/handlemap.h"
#include "framework/win_app.h"
#include "test_res.h"
#include "test_window.h"

namespace {

// Runs real modal dialogs and the program entry without a user, by letting each dialog post itself
// the messages that drive it. The main dialog posts a help command, which passes on to the
// application, and then kOpenAbout, whose handler runs a nested dialog that closes itself before
// the outer one ends. The application object logs its steps in g_calls, and the tests compare that
// order, the exit code and the owner windows. The last test uses the same message to see when
// temporary window wrappers are deleted.
constexpr UINT kOpenAbout = WM_APP + 20;

// Shared by the tests in this file and filled by any CTestApp, so a test that compares it must
// clear it first.
std::vector<std::string> g_calls;

class CAboutLike : public CDialog {
public:
    CAboutLike() : CDialog(IDD_INNER) {}
    HWND owner = nullptr;
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // Read while the window exists; the test can look at the copy after the dialog has closed.
        owner = ::GetWindow(m_hWnd, GW_OWNER);
        // Posted, not called directly, so the dialog finishes its setup and closes from inside its
        // own modal loop.
        PostMessage(WM_COMMAND, IDOK);
        return TRUE;
    }
};

class CMainDialog : public CDialog {
public:
    CMainDialog() : CDialog(IDD_TEST) {}
    HWND aboutOwner = nullptr;
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        PostMessage(WM_COMMAND, ID_HELP);  // not the dialog's: goes on to the application
        // Posted messages arrive in order, so the help command is handled before this one leads to
        // EndDialog.
        PostMessage(kOpenAbout);
        return TRUE;
    }
    LRESULT OnOpenAbout(WPARAM, LPARAM) {
        // No parent is passed, so the owner that gets recorded is the one the framework picks.
        CAboutLike about;
        about.DoModal();
        aboutOwner = about.owner;
        EndDialog(IDOK);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainDialog, CDialog)
ON_MESSAGE(kOpenAbout, &CMainDialog::OnOpenAbout)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
public:
    BOOL runLoop = FALSE;
    HWND mainWindow = nullptr;
    HWND aboutOwner = nullptr;
    BOOL InitInstance() override {
        g_calls.push_back("InitInstance");
        CMainDialog dlg;
        // dlg is a local, so this pointer must not outlive it; the check after DoModal expects it
        // to be null again.
        m_pMainWnd = &dlg;
        EXPECT_EQ(dlg.DoModal(), IDOK);
        aboutOwner = dlg.aboutOwner;
        EXPECT_EQ(m_pMainWnd, nullptr);  // the main window is gone
        // The quit message is posted only once the dialog is over, since a modal loop still
        // running would take it. Run then finds it at once and returns 5.
        if (runLoop)
            ::PostQuitMessage(5);
        return runLoop;
    }
    int Run() override {
        g_calls.push_back("Run");
        return CWinApp::Run();
    }
    int ExitInstance() override {
        g_calls.push_back("ExitInstance");
        return CWinApp::ExitInstance();
    }
    void OnAppHelp() { g_calls.push_back("OnHelp"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(ID_HELP, &CTestApp::OnAppHelp)
END_MESSAGE_MAP()

TEST(WinApp, EntryRunsInitInstanceThenRunOnlyWhenItSucceededThenExitInstance) {
    struct Case {
        BOOL runLoop;
        std::vector<std::string> calls;
        int exitCode;
    };
    // With FALSE, Run is skipped and the exit code is 0; with TRUE, the 5 given to PostQuitMessage
    // comes back through Run and ExitInstance.
    const Case cases[] = {
        {FALSE, {"InitInstance", "OnHelp", "ExitInstance"}, 0},
        {TRUE, {"InitInstance", "OnHelp", "Run", "ExitInstance"}, 5},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        CTestApp app;
        ASSERT_EQ(AfxGetApp(), &app);
        app.runLoop = c.runLoop;
        EXPECT_EQ(AfxWinMain(::GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOW), c.exitCode);
        EXPECT_EQ(g_calls, c.calls) << c.runLoop;
        EXPECT_EQ(app.m_hInstance, ::GetModuleHandleA(nullptr));
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
}

TEST(WinApp, ADialogWithoutParentIsOwnedByTheMainWindow) {
    CTestApp app;
    struct Probe : CMainDialog {
        HWND self = nullptr;
        BOOL OnInitDialog() override {
            self = m_hWnd;
            return CMainDialog::OnInitDialog();
        }
    } dlg;
    // Set by hand because this test doesn't go through InitInstance. It has to be in place before
    // the nested dialog looks for an owner.
    app.m_pMainWnd = &dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_NE(dlg.self, nullptr);
    EXPECT_EQ(dlg.aboutOwner, dlg.self);
}

TEST(WinApp, ResourcesAreFoundInTheProgram) {
    HINSTANCE module = ::GetModuleHandleA(nullptr);
    EXPECT_EQ(AfxGetInstanceHandle(), module);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEA(IDD_TEST), RT_DIALOG), module);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEA(7777), RT_BITMAP), module);
}

// Temporaries made in a handler survive a nested modal loop; the outermost
// loop deletes them once it is idle.
class CTempDialog : public CDialog {
public:
    explicit CTempDialog(HWND unowned) : CDialog(IDD_TEST), m_unowned(unowned) {}
    size_t afterNested = 0;
    bool sameWrapper = false;
    // Starts at a value the test would reject, so a timer that never fired can't pass for a count
    // of 0.
    size_t atTimer = 99;
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        PostMessage(kOpenAbout);
        return TRUE;
    }
    LRESULT OnOpenAbout(WPARAM, LPARAM) {
        // Starts from empty maps, so the later count covers only temporaries made from here on.
        AfxDeleteTempMaps();
        CWnd* temp = CWnd::FromHandle(m_unowned);
        CAboutLike nested;
        nested.DoModal();
        afterNested = AfxTempObjectCount();
        // The pointers are compared first, so temp is dereferenced only if the map still returns
        // that same wrapper.
        sameWrapper = CWnd::FromHandle(m_unowned) == temp && temp->m_hWnd == m_unowned;
        // Lets this handler return and the outer loop go idle before OnTimer counts what is left.
        SetTimer(1, 50);
        return 0;
    }
    void OnTimer(UINT_PTR) {
        KillTimer(1);
        atTimer = AfxTempObjectCount();
        EndDialog(IDOK);
    }

private:
    HWND m_unowned;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTempDialog, CDialog)
ON_MESSAGE(kOpenAbout, &CTempDialog::OnOpenAbout)
ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(HandleMaps, OnlyTheOutermostLoopDeletesTemporariesWhenIdle) {
    TestWindow unowned;
    CTempDialog dlg(unowned.hwnd());
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_GE(dlg.afterNested, 1u);
    EXPECT_TRUE(dlg.sameWrapper);
    EXPECT_EQ(dlg.atTimer, 0u);
}

}  // namespace
