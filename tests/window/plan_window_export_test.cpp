// The plan window's export and copy: the command line's table (loancalc
// --csv) through the save dialog, and on the clipboard.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/codepage.h"
#include "base/file.h"
#include "core/plan.h"
#include "core/plan_table.h"
#include "core/scenario.h"
#include "res/resource.h"
#include "tests/support/gui_support.h"
#include "tests/window/saved_plans_support.h"
#include "tests/window/window_test.h"
#include "window/plan_text.h"

namespace window_test {
namespace {

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

std::string TempPath(const char* name) {
    char dir[MAX_PATH] = {};
    ::GetTempPathA(sizeof dir, dir);
    return std::string(dir) + name;
}

// 导出 CSV... through the save dialog, the file named as a user types it;
// whether the dialog showed.
bool ExportThroughTheSaveDialog(HWND dlg, HWND plan, const std::string& path) {
    ::DeleteFileA(path.c_str());
    bool shown = false;
    // The save dialog is the thread's newest dialog that is neither window.
    Later(
        [&, dlg, plan] {
            for (HWND wnd : ThreadDialogs()) {
                if (wnd != dlg && wnd != plan) {
                    shown = true;
                    for (int id : {0x47C, 0x480}) {
                        if (HWND box = ::GetDlgItem(wnd, id)) {
                            ::SetWindowTextW(box, Wide936(path).c_str());
                        }
                    }
                    ::PostMessageW(wnd, WM_COMMAND, IDOK, 0);
                    break;
                }
            }
        },
        500);
    ::SendMessageW(::GetDlgItem(plan, IDC_PLAN_EXPORT), BM_CLICK, 0, 0);  // returns when the dialog has closed
    return shown;
}

std::vector<std::string> SplitLines(const std::string& text, const std::string& end) {
    std::vector<std::string> lines;
    for (size_t from = 0; from < text.size();) {
        const size_t at = text.find(end, from);
        lines.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        from = at == std::string::npos ? text.size() : at + end.size();
    }
    return lines;
}

// The export carries the command line's table (loancalc --csv): the same
// columns in the same order, row for row, below a Chinese heading; the copy
// the same, tab-separated, with a 合计 line.
TEST_F(PlanWindowTest, ExportAndCopyCarryTheCommandLinesTable) {
    struct Case {
        const char* what;  // the command line that prints the same rows
        StoredSection section;
        loan::LoanScenario scenario;
    };
    loan::LoanScenario combined;
    combined.fundAmount = 100000;
    combined.fundRatePercent = 2.85;
    combined.prepayments = {{12, 50000, false, loan::PrepaymentFollow::LowerPayment, {}}};
    combined.rateChanges = {{61, 4.9, loan::LoanPart::Commercial}};
    loan::LoanScenario lpr;
    lpr.lpr = {{4.65, 4.3}, -30, 13};
    const Case kCases[] = {
        {"loancalc $W --csv", {}, {}},
        {"loancalc $W --fund-amount 100000 --fund-rate 2.85 --prepay 12:50000:lower --rate-change 61:4.9 --csv",
         {"10", "2.85", "0", "", "", {"12:50000:lower"}, {"61:4.9:commercial"}},
         combined},
        {"loancalc $W --lpr 4.65,4.3 --spread-bp -30 --csv", {"", "", "1", "4.65,4.3", "-30", {}, {}}, lpr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ClearStore();
        StoreInputs(kWorkedExample);
        StoreSection(c.section);
        const std::string path = TempPath("plan-export-test.csv");
        bool saveShown = false;
        std::wstring clipboard;
        RunCalculator([&](HWND dlg) {
            OpenPlanFromSystemMenu(dlg);
            const HWND plan = PlanWindow();
            ASSERT_NE(plan, nullptr);
            saveShown = ExportThroughTheSaveDialog(dlg, plan, path);
            Click(plan, IDC_PLAN_COPY);
            clipboard = ClipboardText();
        });
        EXPECT_TRUE(saveShown);
        const std::string bytes = FileBytes(path);
        ::DeleteFileA(path.c_str());

        const bool plain = c.scenario.IsPlain();
        const loan::ScenarioPlan scenario =
            loan::ComputeScenarioPlan(loan::RepaymentMethod::EqualInstallment, 350000, 6, 20, c.scenario);
        const loan::PlanTable table = plain ? loan::MakePlanTable(scenario.plain) : loan::MakePlanTable(scenario);
        // The heading in Chinese, each column the command line's, in its order.
        std::string heading;
        for (size_t column = 0; column < table.columns.size(); ++column) {
            heading += (column == 0 ? "" : ",") + std::string(PlanTableHeading(table.columns[column]));
        }
        ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF") << "UTF-8 with a byte-order mark";
        const std::vector<std::string> lines = SplitLines(bytes.substr(3), "\n");
        ASSERT_EQ(lines.size(), table.rows.size() + 1) << "the heading and a line a month, no more";
        EXPECT_EQ(lines[0], AfxUtf8FromGbk(heading));
        for (size_t r = 0; r < table.rows.size(); ++r) {
            std::string row;
            for (size_t column = 0; column < table.columns.size(); ++column) {
                row += (column == 0 ? "" : ",") + table.CellText(r, column);
            }
            ASSERT_EQ(lines[r + 1], row) << "row " << r;
        }
        if (plain) {
            EXPECT_EQ(lines[1], "1,2507.51,1750.00,757.51,349242.49") << "month, payment, interest, principal, balance";
        } else {
            EXPECT_EQ(lines[0].find(Utf8(u8"期数,还款额(元),利息(元),本金(元),剩余本金(元),其中提前还款(元)")), 0u);
        }

        const std::vector<std::string> copied = SplitLines(Gbk936(clipboard), "\r\n");
        ASSERT_EQ(copied.size(), table.rows.size() + 2) << "the heading, a line a month and the totals";
        std::string tabbed = lines[12];
        std::replace(tabbed.begin(), tabbed.end(), ',', '\t');
        EXPECT_EQ(copied[12], tabbed);
        EXPECT_EQ(copied.back().substr(0, copied.back().find('\t')), "合计");
        EXPECT_NE(copied.back().find("\t" + loan::FenText(*table.Total(1)) + "\t"), std::string::npos)
            << "the payments' total";
    }
}

}  // namespace
}  // namespace window_test
