#include "window/loan_dlg.h"

#include <iterator>
#include <string>

#include "base/codepage.h"
#include "core/amount_text.h"
#include "core/comparison.h"
#include "core/loan_inputs.h"
#include "core/recalculate.h"
#include "framework/dpi.h"
#include "framework/gdi.h"
#include "framework/menu.h"
#include "framework/module.h"
#include "framework/string.h"
#include "res/resource.h"
#include "window/about_box.h"
#include "window/compare_rows.h"
#include "window/plan_file_ui.h"
#include "window/plan_files.h"
#include "window/payment_entries.h"
#include "window/print_document.h"
#include "window/print_job.h"

namespace {

// Posted by the settings store's notice, so that the message box shows
// after the recalculation or the read that gave up the file has finished.
constexpr UINT WM_SETTINGS_FILE_LOST = WM_APP + 1;
// Posted at the start, so that the plan file given on the command line opens
// (or is said not to) once the calculator shows.
constexpr UINT WM_OPEN_START_FILE = WM_APP + 2;

// The text of a child window, read the way GetDlgItemText reads it.
std::string ItemText(HWND item) {
    CString text;
    AfxGetWindowText(item, text);
    return text.str();
}

// The control that holds each input.
int ControlOf(loan::Input input) {
    // In the order of loan::Input.
    static constexpr int kControls[] = {IDC_HOUSE_PRICE,    IDC_HOUSE_AREA,   IDC_BASEMENT_PRICE, IDC_BASEMENT_AREA,
                                        IDC_CHECK_BASEMENT, IDC_DOWN_PAYMENT, IDC_RATE,           IDC_TERM};
    static_assert(std::size(kControls) == loan::kInputs.size());
    return kControls[static_cast<size_t>(input)];
}

// Where the recalculation reads its inputs: the dialog's edits and its
// buttons' check states.
class DialogInputs final : public loan::InputSource {
public:
    explicit DialogInputs(CDialogItems& items) : m_items(items) {}
    loan::RepaymentMethod GetMethod() override {
        return IsItemChecked(IDC_RADIO_INSTALLMENT) ? loan::RepaymentMethod::EqualInstallment
                                                    : loan::RepaymentMethod::EqualPrincipal;
    }
    std::string GetText(loan::Input input) override { return ItemText(m_items.Get(ControlOf(input))); }
    bool IsChecked(loan::Input input) override { return IsItemChecked(ControlOf(input)); }

private:
    bool IsItemChecked(int id) { return ::SendMessageW(m_items.Get(id), BM_GETCHECK, 0, 0) != 0; }

    CDialogItems& m_items;
};

// Setting a static's text repaints it, changed or not.
class StaticSummary final : public loan::SummaryView {
public:
    explicit StaticSummary(HWND item) : m_hItem(item) {}
    void SetText(const std::string& text) override {
        if (ItemText(m_hItem) != text) {
            AfxSetWindowText(m_hItem, text.c_str());
        }
    }

private:
    HWND m_hItem;
};

}  // namespace

BEGIN_MESSAGE_MAP(CLoanDlg, CDialog)
ON_WM_ACTIVATE()
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_EN_CHANGE(IDC_HOUSE_PRICE, &CLoanDlg::OnInputChange)
ON_EN_CHANGE(IDC_HOUSE_AREA, &CLoanDlg::OnInputChange)
ON_EN_CHANGE(IDC_DOWN_PAYMENT, &CLoanDlg::OnInputChange)
ON_EN_CHANGE(IDC_RATE, &CLoanDlg::OnInputChange)
ON_EN_CHANGE(IDC_TERM, &CLoanDlg::OnTermChange)
ON_EN_CHANGE(IDC_BASEMENT_PRICE, &CLoanDlg::OnInputChange)
ON_EN_CHANGE(IDC_BASEMENT_AREA, &CLoanDlg::OnInputChange)
ON_BN_CLICKED(IDC_CHECK_BASEMENT, &CLoanDlg::OnInputChange)
ON_BN_CLICKED(IDC_RADIO_INSTALLMENT, &CLoanDlg::OnInputChange)
ON_BN_CLICKED(IDC_RADIO_PRINCIPAL, &CLoanDlg::OnInputChange)
ON_BN_CLICKED(IDC_PICTURE_BUTTON, &CLoanDlg::OnAboutButton)
ON_WM_CONTEXTMENU()
ON_NOTIFY(NM_RCLICK, IDC_COMPARE_LIST, &CLoanDlg::OnCompareRightClick)
ON_MESSAGE(WM_DPICHANGED, &CLoanDlg::OnDpiChanged)
ON_MESSAGE(WM_SETTINGS_FILE_LOST, &CLoanDlg::OnSettingsFileLost)
ON_MESSAGE(WM_OPEN_START_FILE, &CLoanDlg::OnOpenStartFile)
END_MESSAGE_MAP()

std::array<std::string, 3> CompareColumnTexts(int listWidth, UINT dpi) {
    // The term column is 40 pixels at 96 DPI; the two amounts share the rest.
    const int termWidth = AfxScaleForDpi(40, dpi);
    const int amountWidth = (listWidth - termWidth) / 2;
    const auto text = [](const char* name, int width) { return std::string(name) + "," + std::to_string(width); };
    return {text("年数", termWidth), text("月付(元)", amountWidth), text("利息(元)", amountWidth)};
}

WORD HousePictureForDpi(UINT dpi) {
    struct Picture {
        UINT dpi;
        WORD id;
    };
    constexpr Picture kPictures[] = {{96, IDB_HOUSE}, {144, IDB_HOUSE_150}, {192, IDB_HOUSE_200}};
    const Picture* nearest = &kPictures[0];
    for (const Picture& p : kPictures) {
        const auto distance = [dpi](UINT at) { return at > dpi ? at - dpi : dpi - at; };
        if (distance(p.dpi) < distance(nearest->dpi))
            nearest = &p;
    }
    return nearest->id;
}

CLoanDlg::CLoanDlg(CWnd* pParent)
    : CDialog(IDD, pParent),
      m_bReady(FALSE),
      m_dlgPlan(m_settings),
      m_dlgCompare(m_settings, [this] { return CurrentPlanNow(); }) {
    m_dlgPlan.SetCalculator(this);
    m_hIcon = ::LoadIconW(AfxFindResourceHandle(MAKEINTRESOURCEA(IDR_MAINFRAME), RT_GROUP_ICON),
                          MAKEINTRESOURCEW(IDR_MAINFRAME));
}

CLoanDlg::~CLoanDlg() = default;

void CLoanDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COMBO_PAYMENT, m_comboPayment);
    DDX_Control(pDX, IDC_CHECK_BASEMENT, m_checkBasement);
    DDX_Control(pDX, IDC_PICTURE_BUTTON, m_btnPicture);
    DDX_Control(pDX, IDC_COMPARE_LIST, m_listCompare);
    DDX_Control(pDX, IDC_RADIO_INSTALLMENT, m_radioInstallment);
}

BOOL CLoanDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_items.Reset(m_hWnd);

    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
        CString strPlanMenu;
        strPlanMenu.LoadString(IDS_PLANBOX);
        if (!strPlanMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_STRING, IDM_PLANBOX, strPlanMenu);
        }
        CString strPrintMenu;
        strPrintMenu.LoadString(IDS_PRINTBOX);
        if (!strPrintMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_STRING, IDM_PRINTBOX, strPrintMenu);
        }
        CString strCompareMenu;
        strCompareMenu.LoadString(IDS_COMPAREBOX);
        if (!strCompareMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_STRING, IDM_COMPAREBOX, strCompareMenu);
        }
    }

    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    CRect rcList;
    m_listCompare.GetClientRect(&rcList);
    for (const std::string& column : CompareColumnTexts(rcList.right - rcList.left, m_listCompare.GetDpi())) {
        m_listCompare.AddColumns(CString(column.c_str()));
    }

    m_btnPicture.LoadPictureBitmaps(HousePictureForDpi(m_btnPicture.GetDpi()), 0xFFFFFF, 0, 0);
    m_btnPicture.ShowFlatBorder(FALSE, TRUE);

    m_settings.OnPortableFileLost([wnd = m_hWnd] { ::PostMessageW(wnd, WM_SETTINGS_FILE_LOST, 0, 0); });

    // Loading the stored texts raises the edits' change notifications; the
    // guard keeps them from recalculating (and storing) half-loaded inputs.
    m_bReady = FALSE;
    for (const loan::Input input : loan::kInputs) {
        const std::string stored = m_settings.ReadValue(loan::StoredName(input));
        if (input == loan::Input::BasementFinanced) {
            const int basementCheck = loan::ParseLeadingInt(stored);
            m_checkBasement.SendMessage(BM_SETCHECK, static_cast<WPARAM>(basementCheck), 0);
        } else {
            SetDlgItemText(ControlOf(input), stored.c_str());
        }
    }

    m_radioInstallment.SendMessage(BM_SETCHECK, BST_CHECKED, 0);

    m_bReady = TRUE;
    Recalculate();

    if (!m_strStartFile.empty()) {
        PostMessage(WM_OPEN_START_FILE);
    }
    return TRUE;
}

void CLoanDlg::Recalculate() {
    if (!m_bReady) {
        return;
    }
    // The payment box and the list change as a whole when the core is done,
    // each painting once what changed (nothing when nothing did).
    DialogInputs inputs(m_items);
    PaymentEntries payments(m_comboPayment, m_paymentEntries);
    StaticSummary summary(m_items.Get(IDC_SUMMARY));
    CompareListRows rows(m_listCompare);
    loan::RecalcIo io{inputs, m_settings, payments, summary, rows};
    m_lastOutcome = loan::Recalculate(io);
    payments.Show();
    rows.Show();
    m_dlgPlan.Follow(*m_lastOutcome);
    m_dlgCompare.Follow();
}

// The store writes only what changed since it last wrote it. While the user
// was elsewhere, another copy of the calculator or a registry editor may have
// changed what is stored: back here, the next recalculation stores all eight
// inputs as this window shows them.
void CLoanDlg::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    if (nState != WA_INACTIVE) {
        m_settings.Forget();
    }
}

void CLoanDlg::OnSysCommand(UINT nID, LPARAM /*lParam*/) {
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutBox dlgAbout;
        dlgAbout.DoModal();
    } else if ((nID & 0xFFF0) == IDM_PLANBOX) {
        OpenPlan(std::nullopt);
    } else if ((nID & 0xFFF0) == IDM_PRINTBOX) {
        PrintResults();
    } else if ((nID & 0xFFF0) == IDM_COMPAREBOX) {
        OpenComparison();
    } else {
        Default();
    }
}

void CLoanDlg::OnPaint() {
    if (!IsIconic()) {
        Default();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

    const int cxIcon = ::GetSystemMetrics(SM_CXICON);
    const int cyIcon = ::GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    const int x = (rect.Width() - cxIcon + 1) / 2;
    const int y = (rect.Height() - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CLoanDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

void CLoanDlg::OnInputChange() { Recalculate(); }

void CLoanDlg::OnTermChange() {
    const std::string text = ItemText(m_items.Get(IDC_TERM));
    // Setting the text raises EN_CHANGE again: this handler runs once more
    // inside the call, finds "100" and recalculates.
    if (loan::ParseLeadingInt(text) > 100) {
        SetDlgItemText(IDC_TERM, "100");
    }
    Recalculate();
}

LRESULT CLoanDlg::OnSettingsFileLost(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    const std::string text =
        "设置文件无法再读写:\n" + AfxGbkFromWide(m_settings.LostPortableFile()) + "\n\n从现在起, 输入保存在注册表里.";
    MessageBox(text.c_str(), "房贷计算器", MB_OK | MB_ICONWARNING);
    return 0;
}

LRESULT CLoanDlg::OnDpiChanged(WPARAM wParam, LPARAM lParam) {
    // The dialog manager scales the controls and their font where it does so
    // (per-monitor awareness, version 2).
    Default();
    const UINT dpi = LOWORD(wParam);
    if (const auto* suggested = reinterpret_cast<const RECT*>(lParam)) {
        SetWindowPos(nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_listCompare.SetDpi(dpi);
    if (dpi != m_btnPicture.GetDpi()) {
        m_btnPicture.SetDpi(dpi, FALSE);
        m_btnPicture.LoadPictureBitmaps(HousePictureForDpi(dpi), 0xFFFFFF, 0, 0);
    }
    return 0;
}

void CLoanDlg::OnAboutButton() {
    CAboutBox dlgAbout;
    dlgAbout.DoModal();
}

// The inputs as the window holds them, printed with what the calculator
// computes from them.
void CLoanDlg::PrintResults() {
    DialogInputs inputs(m_items);
    CalculatorTexts texts;
    for (const loan::Input input : loan::kInputs) {
        texts.inputs[static_cast<size_t>(input)] =
            input == loan::Input::BasementFinanced ? (inputs.IsChecked(input) ? "1" : "0") : inputs.GetText(input);
    }
    texts.method = inputs.GetMethod();
    std::vector<Printout> printouts;
    for (print::PrintDocument& document : CalculatorPrintDocuments(Today(), texts)) {
        printouts.push_back({std::move(document), {}});
    }
    PrintWithDialog(this, m_settings, "房贷计算器", "房贷计算结果", printouts);
}

void CLoanDlg::OpenPlan(std::optional<double> termYears) {
    if (m_lastOutcome) {
        m_dlgPlan.Open(this, *m_lastOutcome, termYears);
    }
}

// A right click on a row of the comparison table (or the menu key on the
// selected row) offers the plan for that row's term.
//
// The click arrives as NM_RCLICK with the row hit by the click's own point:
// the row the list has just selected. The list would pass it on as
// WM_CONTEXTMENU at the message position, which is the cursor's and need not
// be where the click was (under Wine it can lag behind), so the click is
// handled here and the list told not to go on.
void CLoanDlg::OnCompareRightClick(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
    CPoint point = click->ptAction;
    m_listCompare.ClientToScreen(&point);
    ShowRowMenu(click->iItem, point);
    *pResult = TRUE;
}

// The keyboard's menu key or Shift+F10 on the list: the menu of the selected row.
void CLoanDlg::OnContextMenu(CWnd* pWnd, CPoint point) {
    if (pWnd == nullptr || pWnd->m_hWnd != m_listCompare.m_hWnd) {
        Default();
        return;
    }
    int row = -1;
    if (point.x == -1 && point.y == -1) {
        row = m_listCompare.GetNextItem(-1, LVNI_SELECTED);
        CRect rect;
        if (row >= 0 && m_listCompare.GetItemRect(row, &rect, LVIR_LABEL)) {
            point = CPoint(rect.left, rect.bottom);
            m_listCompare.ClientToScreen(&point);
        }
    } else {
        CPoint inList = point;
        m_listCompare.ScreenToClient(&inList);
        row = m_listCompare.HitTest(inList);
    }
    ShowRowMenu(row, point);
}

void CLoanDlg::ShowRowMenu(int row, CPoint point) {
    if (row < 0 || !m_lastOutcome) {
        return;
    }
    const CCompareList::RowData* data = m_listCompare.GetRowData(row);
    if (data == nullptr || data->texts.empty()) {
        return;
    }
    // The row's term, exactly: its text shows it rounded to whole years.
    const double term = data->key;
    const std::string& termText = data->texts[0];

    CMenu menu;
    if (!menu.CreatePopupMenu()) {
        return;
    }
    const std::string entry = "查看 " + termText + " 年还款计划";
    menu.AppendMenu(MF_STRING, ID_PLAN_FOR_ROW, entry.c_str());
    const UINT chosen =
        static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y, this));
    if (chosen == ID_PLAN_FOR_ROW) {
        OpenPlan(term);
    }
}

// ---- saved plans -----------------------------------------------------------------

loan::CalculatorTexts CLoanDlg::CalculatorTextsNow() {
    DialogInputs inputs(m_items);
    loan::CalculatorTexts texts;
    for (const loan::Input input : loan::kInputs) {
        loan::SetStoredText(
            texts, input,
            input == loan::Input::BasementFinanced ? (inputs.IsChecked(input) ? "1" : "0") : inputs.GetText(input));
    }
    texts.method = inputs.GetMethod();
    return texts;
}

// The boxes take the texts with the guard off, so that the recalculation
// runs once, over all of them; the term box's own rule still cuts its text.
void CLoanDlg::TypeCalculatorTexts(const loan::CalculatorTexts& texts) {
    m_bReady = FALSE;
    for (const loan::Input input : loan::kInputs) {
        if (input == loan::Input::BasementFinanced) {
            m_checkBasement.SendMessage(BM_SETCHECK, texts.basementFinanced ? BST_CHECKED : BST_UNCHECKED, 0);
        } else {
            SetDlgItemText(ControlOf(input), loan::StoredText(texts, input).c_str());
        }
    }
    const bool installment = texts.method == loan::RepaymentMethod::EqualInstallment;
    CheckDlgButton(IDC_RADIO_INSTALLMENT, installment ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_RADIO_PRINCIPAL, installment ? BST_UNCHECKED : BST_CHECKED);
    m_bReady = TRUE;
    Recalculate();
}

void CLoanDlg::ScenarioChanged() { m_dlgCompare.Follow(); }

void CLoanDlg::OpenComparison() { m_dlgCompare.Open(this); }

CurrentPlan CLoanDlg::CurrentPlanNow() {
    const ScenarioInputs scenario = m_dlgPlan.ScenarioNow();
    return {CurrentPlanRecord(CalculatorTextsNow(), scenario, std::nullopt), SaveRefusal(scenario)};
}

LRESULT CLoanDlg::OnOpenStartFile(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    const std::string path = std::move(m_strStartFile);
    m_strStartFile.clear();
    const loan::PlanFileRead read = ReadPlanFileAt(path);
    std::string refusal = read.record ? WindowRefusal(*read.record) : read.error;
    if (refusal.empty()) {
        OpenPlan(std::nullopt);
        refusal = m_dlgPlan.IsOpen() ? m_dlgPlan.ShowOpenedPlan(*read.record) : "无法打开还款计划表";
    }
    if (!refusal.empty()) {
        SayCannotOpen(this, path, refusal);
    }
    return 0;
}
