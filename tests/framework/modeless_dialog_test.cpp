// CDialog::Create: a modeless dialog running inside another dialog's modal
// loop, its keyboard handled by its own dialog manager.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/dialog.h"
#include "test_res.h"

namespace {

constexpr UINT kStep = WM_APP + 20;

// Posts the key instead of sending it, so that it passes through the message loop, where dialog
// keys are handled. lParam holds a repeat count of 1 and the scan code from bit 16 up: Tab, scan
// code 15, gives 0x000F0001. The key-up message also sets bits 30 and 31, meaning the key was down
// and is being released.
void PostKey(HWND wnd, UINT vk) {
    const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyA(vk, MAPVK_VK_TO_VSC)) << 16;
    ::PostMessageW(wnd, WM_KEYDOWN, vk, 1 | scan);
    ::PostMessageW(wnd, WM_KEYUP, vk, 1 | scan | (3LL << 30));
}

// A modal dialog that runs its steps one posted message apart, so that what a
// step posted has been handled by the modal loop when the next step runs.
class CHostDialog : public CDialog {
public:
    explicit CHostDialog(std::vector<std::function<void(CHostDialog&)>> steps)
        : CDialog(IDD_TEST), m_steps(std::move(steps)) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // Posted, so the first step waits until initialization is over and the modal loop fetches
        // messages.
        PostMessage(kStep);
        return TRUE;
    }
    LRESULT OnStep(WPARAM, LPARAM) {
        if (m_next < m_steps.size()) {
            // The index moves on before the step runs. The next kStep is posted after the step, so
            // it queues behind the keys that the step posted.
            m_steps[m_next++](*this);
            PostMessage(kStep);
        } else {
            EndDialog(IDOK);
        }
        return 0;
    }

private:
    std::vector<std::function<void(CHostDialog&)>> m_steps;
    size_t m_next = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHostDialog, CDialog)
ON_MESSAGE(kStep, &CHostDialog::OnStep)
END_MESSAGE_MAP()

class CModeless : public CDialog {
public:
    CModeless() : CDialog(IDD_MODELESS) {}
    int oks = 0;
    int cancels = 0;
    // Both handlers destroy the window and do not call the base class, because EndDialog is meant
    // for modal dialogs.
    void OnOK() override {
        ++oks;
        DestroyWindow();
    }
    void OnCancel() override {
        ++cancels;
        DestroyWindow();
    }
};

TEST(ModelessDialog, RunsBesideAModalDialogAndClosesByItsOwnKeys) {
    // The steps capture these two by reference. Both outlive the host's modal loop, in which the
    // steps run.
    CModeless modeless;
    HWND first = nullptr;
    CHostDialog host({
        [&](CHostDialog& h) {
            // A failing ASSERT returns from this lambda only. The host still posts the next step
            // and ends in the normal way.
            ASSERT_TRUE(modeless.Create(IDD_MODELESS, &h));
            // Kept apart from the object, whose m_hWnd is null once the dialog has closed. The
            // later steps still need the old handle.
            first = modeless.m_hWnd;
            EXPECT_EQ(::GetWindow(first, GW_OWNER), h.m_hWnd);
            EXPECT_TRUE(h.IsWindowEnabled());  // modeless: the owner stays usable
            EXPECT_TRUE(::IsWindowVisible(first));
            ::SetFocus(::GetDlgItem(first, IDC_EDIT));
            PostKey(::GetDlgItem(first, IDC_EDIT), VK_TAB);
        },
        [&](CHostDialog&) {
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(first, IDC_EDIT2)) << "Tab moves on inside the modeless dialog";
            PostKey(::GetDlgItem(first, IDC_EDIT2), VK_ESCAPE);
        },
        [&](CHostDialog& h) {
            EXPECT_FALSE(::IsWindow(first));
            EXPECT_EQ(modeless.m_hWnd, nullptr);
            EXPECT_EQ(modeless.cancels, 1);
            EXPECT_TRUE(::IsWindow(h.m_hWnd)) << "Esc closed only the modeless dialog";
            ASSERT_TRUE(modeless.Create(IDD_MODELESS, &h)) << "the object opens again";
            PostKey(::GetDlgItem(modeless.m_hWnd, IDC_EDIT), VK_RETURN);
        },
        [&](CHostDialog&) {
            EXPECT_EQ(modeless.m_hWnd, nullptr);
            EXPECT_EQ(modeless.oks, 1);
        },
    });
    // IDOK comes from the host's EndDialog after the last step, so it also shows that the sequence
    // ran to its end.
    EXPECT_EQ(host.DoModal(), IDOK);
}

TEST(ModelessDialog, CreateFailsCleanlyWithoutTheTemplateOrWhenOpen) {
    CModeless modeless;
    // The test expects no template under this id. The object must stay without a window and still
    // be usable for the Create below.
    EXPECT_FALSE(modeless.Create(4321));
    EXPECT_EQ(modeless.m_hWnd, nullptr);
    ASSERT_TRUE(modeless.Create(IDD_MODELESS));
    // The refused second Create must leave this window attached, so its handle is kept for
    // comparison.
    const HWND open = modeless.m_hWnd;
    EXPECT_FALSE(modeless.Create(IDD_MODELESS));
    EXPECT_EQ(modeless.m_hWnd, open);
    modeless.DestroyWindow();
    EXPECT_FALSE(::IsWindow(open));
}

}  // namespace
