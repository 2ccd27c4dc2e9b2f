// A keystroke in the calculator through its real controls and the registry,
// beside a keystroke in the bare dialog; and the parts of a keystroke, each
// done as the calculator does it, on their own.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/window/bench_harness.h"
#include "bench/window/benchmarks.h"
#include "controls/compare_list/compare_list.h"
#include "core/comparison.h"
#include "core/installment.h"
#include "framework/controls.h"
#include "framework/wnd.h"
#include "res/resource.h"
#include "settings/reg_store.h"
#include "window/compare_rows.h"
#include "window/payment_entries.h"

namespace bench {
namespace {

// Both series write under the calculator's own value names and restore nothing, so the store keeps
// whatever the last pass wrote. BenchKeystrokes runs them once the calculator is already open on
// the worked example.
void BenchStoreParts(int runs) {
    CRegStore store;
    const char* names[] = {"d_jiage",          "d_mianji", "d_jiage_dixiashi", "d_mianji_dixiashi",
                           "bDixiashiDaikuan", "d_shoufu", "d_lilv",           "d_nianxian"};
    // The two rows differ in every column, so going from one to the other changes all eight
    // values.
    const char* values[][8] = {{"5000", "100", "0", "0", "0", "30", "6", "20"},
                               {"6000", "90", "1", "1", "1", "20", "5", "30"}};
    TimeStep("  part: the store's eight writes, all changed (start-up)", runs, [&](int i) {
        for (int v = 0; v < 8; ++v) {
            store.WriteValue(names[v], values[i % 2][v]);
        }
    });
    TimeStep("  part: the store's eight writes, one changed", runs, [&](int i) {
        for (int v = 0; v < 8; ++v) {
            // Index 6 is d_lilv: it goes between 6 and 5, while the other seven get the first
            // row's texts again.
            store.WriteValue(names[v], v == 6 ? values[i % 2][v] : values[0][v]);
        }
    });
}

// The payment box filled as the recalculation fills it, on a box of the
// calculator's kind in the bare dialog (the calculator's own box keeps what
// its recalculation put in).
void BenchPaymentBox(HWND bare, int runs) {
    // The 200 is the height with the list dropped down; the closed part takes its height from the
    // font.
    const HWND box = ::CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 10,
                                       30, 132, 200, bare, nullptr, nullptr, nullptr);
    ::SendMessageW(box, WM_SETFONT, ::SendMessageW(bare, WM_GETFONT, 0, 0), FALSE);
    CComboBox combo;
    combo.Attach(box);
    // Declared outside the lambda: each fill makes a new PaymentEntries, but all of them are given
    // this one vector.
    std::vector<std::string> shown;
    // Neighbouring values of i give every entry another text: month 1 ends in 2040.12 for an even
    // i and in 2040.67 for an odd one, as 2041 - 1 % 7 is 2040.
    const auto fill = [&](int entries, int i) {
        PaymentEntries payments(combo, shown);
        payments.Empty();
        char text[32];
        for (int m = 1; m <= entries; ++m) {
            std::snprintf(text, sizeof text, "%4d=%d.%02d 元", m, 2041 - m % 7, i % 2 ? 67 : 12);
            payments.AddString(text);
        }
        payments.SetCurSel(0);
        payments.Show();
    };
    TimeStep("  part: payment box, one entry changed", runs, [&](int i) { fill(1, i); });
    // 1200 entries are the months of 100 years, the term BenchKeystrokes later sets for equal
    // principal.
    TimeStep("  part: payment box, 1200 entries changed", runs, [&](int i) { fill(1200, i); });
    TimeStep("  part: payment box repaint", runs, [&](int i) {
        fill(1, i + 1);  // untimed in effect: the timed repaint follows
        ::UpdateWindow(box);
    });
    // The wrapper lets go of the handle first, so that it does not hold a destroyed window until
    // the end of the scope.
    combo.Detach();
    ::DestroyWindow(box);
}

// Leaves made-up figures in the summary and the comparison list, so the caller must make the
// calculator recalculate before it times whole keystrokes. `bare` only hosts the payment box.
void BenchKeystrokeParts(HWND dlg, HWND bare, int runs) {
    BenchStoreParts(runs);
    BenchPaymentBox(bare, runs);
    const HWND summary = ::GetDlgItem(dlg, IDC_SUMMARY);
    TimeStep("  part: summary text changed (drawn as it is set)", runs, [&](int i) {
        ::SetWindowTextW(summary, i % 2 ? L"房子总价: 1\n\n需要首付: 2" : L"房子总价: 3\n\n需要首付: 4");
    });

    // Without a CCompareList behind the handle the function ends here, and the header and
    // whole-calculator repaints are left out too.
    auto* list = dynamic_cast<CCompareList*>(CWnd::FromHandlePermanent(::GetDlgItem(dlg, IDC_COMPARE_LIST)));
    if (list == nullptr) {
        return;
    }
    // Each pass gives two figures, split at t1, so the loop takes the times itself instead of
    // using TimeStep.
    std::vector<double> show;
    std::vector<double> repaint;
    for (int i = 0; i < runs; ++i) {
        // The loan alternates so that the amounts differ from those of the pass before; with equal
        // rows there could be nothing to repaint.
        const double loan = i % 2 ? 350000 : 360000;
        // Computed before t0: the installment formula is not part of the row figure, while the
        // terms, the rows and their shading are.
        const loan::InstallmentResult result = loan::ComputeEqualInstallment(loan, 6, 20);
        const double t0 = Now();
        CompareListRows rows(*list);
        for (const double years : loan::ComparisonTerms(20)) {
            loan::AddInstallmentRow(rows, years, loan, result.monthlyFactor);
        }
        loan::ShadeComparisonRows(rows);
        rows.Show();
        const double t1 = Now();
        // Paints at once what Show left invalid, instead of waiting for the message loop, so the
        // cost falls within this pass.
        list->UpdateWindow();
        repaint.push_back(Now() - t1);
        show.push_back(t1 - t0);
    }
    Print("  part: comparison rows, every amount changed", show);
    Print("  part: comparison rows repaint, the amounts", repaint);
    const HWND header = list->GetHeader().m_hWnd;
    // Nothing has invalidated the header here, so the call does it itself; UpdateWindow alone
    // would paint nothing.
    TimeStep("  part: comparison list header repaint (never a keystroke's)", runs,
             [&](int) { ::RedrawWindow(header, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
    TimeStep("  part: calculator repaint, every window in it", runs, [&](int) {
        ::RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    });
}

}  // namespace

// The example is stored before the calculator opens, because the dialog reads its stored values as
// it is created. Of each method's two series only the one with the repaint goes into the table.
void BenchKeystrokes(int runs) {
    StoreWorkedExample("20");
    WithCalculator([&](HWND dlg) {
        const HWND bare = OpenBareDialog(dlg);
        BenchKeystrokeParts(dlg, bare, runs);
        // Back to what the calculator itself shows.
        ::SetDlgItemTextA(dlg, IDC_RATE, "6.5");
        TimeKeystrokes("keystroke, equal installments, 20 years", dlg, bare, runs, false);
        const Keystrokes installments =
            TimeKeystrokes("keystroke + repaint, equal installments, 20 years", dlg, bare, runs, true);
        AddToTable("keystroke + repaint, equal installments, 20 years", installments.ours, installments.floor);

        ::SetDlgItemTextA(dlg, IDC_TERM, "100");
        ::SendMessageA(::GetDlgItem(dlg, IDC_RADIO_PRINCIPAL), BM_CLICK, 0, 0);
        // Equal principal has a payment of its own for each month, hence 100 * 12 = 1200 entries
        // to refill.
        TimeKeystrokes("keystroke, equal principal, 100 years (1200 entries)", dlg, bare, runs, false);
        const Keystrokes principal =
            TimeKeystrokes("keystroke + repaint, equal principal, 100 years", dlg, bare, runs, true);
        AddToTable("keystroke + repaint, equal principal, 100 years", principal.ours, principal.floor);
        ::DestroyWindow(bare);
    });
}

}  // namespace bench
