/*
 * Lets a test answer windows that block it. A helper queues an answer, the code under test then
 * opens its dialog or menu, and a timer callback running in that window's own message loop finds
 * it, fills it in and posts the reply. Answers must therefore be queued before the call that
 * blocks. The other helpers prepare files and registry values, or read the plan window back as
 * plain texts for comparison.
 */
#include "tests/window/saved_plans_support.h"

#include <commctrl.h>

#include "base/file.h"
#include "framework/win_app.h"
#include "res/resource.h"
#include "tests/support/gui_support.h"
#include "window/loan_app.h"
#include "window/loan_dlg.h"
#include "window/plan_stored.h"

namespace window_test {
namespace {

// The file name box of the system's open and save dialogs (the combo box's
// edit, or the plain edit of an older dialog).
constexpr int kFileNameBoxes[] = {0x47C, 0x480};

}  // namespace

// Creates the folder as a side effect, so the caller can write to the path at once; a folder left
// from an earlier call is fine. The temporary path ends in a backslash, so the folder's name
// follows it directly.
std::string SavedPlanPath(const std::string& name) {
    char dir[MAX_PATH] = {};
    ::GetTempPathA(sizeof dir, dir);
    const std::wstring folder = Wide936(std::string(dir) + "方案");
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return Gbk936(folder) + "\\" + name;
}

std::string FileBytes(const std::string& path) { return AfxReadWholeFile(Wide936(path).c_str()).value_or(""); }

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(AfxWriteWholeFile(Wide936(path).c_str(), bytes)) << path;
}

void StoreScenario(const ScenarioInputs& in) {
    for (const auto& [name, text] : StoredScenarioValues(in, 0, 0)) {
        Store(name.c_str(), text);
    }
}

// Looks on a 10 ms timer and queues itself again with one try fewer, so the default 300 means 301
// looks before `act` gets null. triesLeft must not be negative, since the countdown ends at
// exactly 0. CancelAll drops the pending look, and then `act` does not run at all.
void WhenDialog(std::function<bool(HWND)> match, std::function<void(HWND)> act, int triesLeft) {
    Later(
        [match = std::move(match), act = std::move(act), triesLeft]() mutable {
            for (HWND wnd : ThreadDialogs()) {
                if (match(wnd)) {
                    act(wnd);
                    return;
                }
            }
            if (triesLeft == 0) {
                act(nullptr);
            } else {
                WhenDialog(std::move(match), std::move(act), triesLeft - 1);
            }
        },
        10);
}

HWND NewestDialogWith(int controlId) {
    for (HWND wnd : ThreadDialogs()) {
        if (::GetDlgItem(wnd, controlId) != nullptr) {
            return wnd;
        }
    }
    return nullptr;
}

void AnswerFileDialog(const std::string& path) {
    WhenDialog(
        [](HWND wnd) {
            return ::GetDlgItem(wnd, kFileNameBoxes[0]) != nullptr || ::GetDlgItem(wnd, kFileNameBoxes[1]) != nullptr;
        },
        [path](HWND wnd) {
            ASSERT_NE(wnd, nullptr) << "no file dialog for " << path;
            for (const int id : kFileNameBoxes) {
                if (HWND box = ::GetDlgItem(wnd, id)) {
                    ::SetWindowTextW(box, Wide936(path).c_str());
                }
            }
            ::PostMessageW(wnd, WM_COMMAND, IDOK, 0);
        });
}

void AnswerPlanName(const std::string& name, const std::string& note) {
    WhenDialog([](HWND wnd) { return ::GetDlgItem(wnd, IDC_PLAN_SAVE_NAME) != nullptr; },
               [name, note](HWND wnd) {
                   ASSERT_NE(wnd, nullptr) << "no dialog asked for the plan's name";
                   // A wrong caption is recorded but does not stop the answer; the dialog would
                   // otherwise stay open until the watchdog.
                   EXPECT_EQ(WindowText(wnd), "保存方案");
                   SetItemText(wnd, IDC_PLAN_SAVE_NAME, name.c_str());
                   SetItemText(wnd, IDC_PLAN_SAVE_NOTE, note.c_str());
                   ::PostMessageW(wnd, WM_COMMAND, IDOK, 0);
               });
}

// The caption is kept as a pointer and `text` as a reference, so both must outlive the wait.
// `text` stays as it was if no box comes.
void CatchMessageBox(const char* caption, std::string& text) {
    // Not the file dialog of the same caption: a message box has no file name box.
    WhenDialog(
        [caption](HWND wnd) {
            return WindowText(wnd) == caption && ::GetDlgItem(wnd, 0xFFFF) != nullptr &&
                   ::GetDlgItem(wnd, kFileNameBoxes[0]) == nullptr && ::GetDlgItem(wnd, kFileNameBoxes[1]) == nullptr;
        },
        [&text](HWND wnd) {
            ASSERT_NE(wnd, nullptr) << "no message box";
            text = ItemText(wnd, 0xFFFF);
            ::PostMessageW(wnd, WM_COMMAND, IDOK, 0);
        });
}

void ChooseMenuEntry(int downs) {
    struct Chooser {
        // A lambda cannot call itself by name, so the retry is a static function of a local
        // struct. If no menu shows up, it stops without recording a failure.
        static void Try(int downs, int triesLeft) {
            Later(
                [downs, triesLeft] {
                    const HWND popup = ::FindWindowA("#32768", nullptr);
                    if (popup == nullptr || !::IsWindowVisible(popup)) {
                        if (triesLeft > 0) {
                            Try(downs, triesLeft - 1);
                        }
                        return;
                    }
                    for (int i = 0; i < downs; ++i) {
                        PostKey(popup, VK_DOWN);
                    }
                    PostKey(popup, VK_RETURN);
                },
                10);
        }
    };
    Chooser::Try(downs, 300);
}

void PlanFilesCommand(HWND plan, PlanFileCommand command) {
    // The enum's values are counts of Down keys: Save is 2, so two Downs and Enter. They are
    // queued first because SendMessageW returns only after the button has handled the click.
    ChooseMenuEntry(static_cast<int>(command));
    ::SendMessageW(::GetDlgItem(plan, IDC_PLAN_FILES), BM_CLICK, 0, 0);
}

void RunCalculatorOn(const std::string& startFile, const std::function<void(HWND)>& body) {
    CLoanDlg dlg;
    dlg.OpenPlanFileAtStart(startFile);
    theApp.m_pMainWnd = &dlg;
    // The file opens from a message posted as the dialog starts: after it.
    Later(
        [&] {
            const HWND wnd = dlg.m_hWnd;
            body(wnd);
            if (::IsWindow(wnd)) {
                ::PostMessageW(wnd, WM_COMMAND, IDCANCEL, 0);
            }
        },
        200);
    ArmWatchdog();
    dlg.DoModal();
    // Drops the watchdog and unfinished polls, which could otherwise fire in a later dialog's
    // loop.
    CancelAll();
    theApp.m_pMainWnd = nullptr;
}

std::vector<Row> AllRows(HWND list) {
    const int columns = static_cast<int>(ListHeadings(list).size());
    const int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    std::vector<Row> rows;
    for (int r = 0; r < count; ++r) {
        rows.push_back(ListRowTexts(list, r, columns));
    }
    return rows;
}

PlanWindowLook LookAtPlan(HWND plan) {
    PlanWindowLook look;
    for (const int id : {IDC_PLAN_FUND_AMOUNT, IDC_PLAN_FUND_RATE, IDC_PLAN_LPR, IDC_PLAN_SPREAD, IDC_PLAN_REPRICE}) {
        look.boxes.push_back(ItemText(plan, id));
    }
    // The check box joins the five texts as a sixth entry, so one vector comparison covers it too.
    look.boxes.push_back(IsItemChecked(plan, IDC_PLAN_LPR_ON) ? "LPR" : "");
    look.events = AllRows(::GetDlgItem(plan, IDC_PLAN_EVENTS));
    look.rows = AllRows(::GetDlgItem(plan, IDC_PLAN_LIST));
    look.heading = ItemText(plan, IDC_PLAN_HEADING);
    return look;
}

}  // namespace window_test
