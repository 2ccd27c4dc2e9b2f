#include "window/loan_dlg.h"

#include <string>

#include "core/loan_inputs.h"
#include "core/recalculate.h"
#include "framework/app.h"
#include "framework/gdi.h"
#include "framework/menu.h"
#include "framework/string.h"
#include "window/about_box.h"

namespace {

constexpr UINT kIdsAboutBox = 101;
constexpr UINT kIdrMainFrame = 128;
constexpr UINT kIdbPicture = 129;

// Where the recalculation reads its inputs: the dialog's edits by id and its
// buttons' check states.
class DialogInputs final : public loan::InputSource {
public:
    explicit DialogInputs(CWnd& dlg) : m_dlg(dlg) {}
    std::string GetEditText(int id) override {
        CString text;
        m_dlg.GetDlgItemText(id, text);
        return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
    }
    bool IsChecked(int id) override { return m_dlg.IsDlgButtonChecked(id) != 0; }

private:
    CWnd& m_dlg;
};

class ComboPayments final : public loan::PaymentBox {
public:
    explicit ComboPayments(CComboBox& combo) : m_combo(combo) {}
    int GetCount() override { return m_combo.GetCount(); }
    void DeleteString(int index) override { m_combo.DeleteString(static_cast<UINT>(index)); }
    void AddString(const std::string& text) override { m_combo.AddString(text.c_str()); }
    void SetCurSel(int index) override { m_combo.SetCurSel(index); }

private:
    CComboBox& m_combo;
};

class StaticSummary final : public loan::SummaryView {
public:
    StaticSummary(CWnd& dlg, int id) : m_dlg(dlg), m_id(id) {}
    void SetText(const std::string& text) override { m_dlg.SetDlgItemText(m_id, text.c_str()); }

private:
    CWnd& m_dlg;
    int m_id;
};

}  // namespace

BEGIN_MESSAGE_MAP(CLoanDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_EN_CHANGE(loan::kEditHousePrice, &CLoanDlg::OnInputChange)
ON_EN_CHANGE(loan::kEditHouseArea, &CLoanDlg::OnInputChange)
ON_EN_CHANGE(loan::kEditDownPayment, &CLoanDlg::OnInputChange)
ON_EN_CHANGE(loan::kEditRate, &CLoanDlg::OnInputChange)
ON_EN_CHANGE(loan::kEditTerm, &CLoanDlg::OnTermChange)
ON_EN_CHANGE(loan::kEditBasementPrice, &CLoanDlg::OnInputChange)
ON_EN_CHANGE(loan::kEditBasementArea, &CLoanDlg::OnInputChange)
ON_BN_CLICKED(loan::kCheckBasement, &CLoanDlg::OnInputChange)
ON_BN_CLICKED(loan::kRadioInstallment, &CLoanDlg::OnInputChange)
ON_BN_CLICKED(loan::kRadioPrincipal, &CLoanDlg::OnInputChange)
ON_BN_CLICKED(loan::kPictureButton, &CLoanDlg::OnAboutButton)
END_MESSAGE_MAP()

CLoanDlg::CLoanDlg(CWnd* pParent) : CDialog(IDD, pParent), m_bReady(FALSE) {
    m_hIcon = ::LoadIconA(AfxFindResourceHandle(MAKEINTRESOURCEA(kIdrMainFrame), RT_GROUP_ICON),
                          MAKEINTRESOURCEA(kIdrMainFrame));
}

CLoanDlg::~CLoanDlg() = default;

void CLoanDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, loan::kComboPayment, m_comboPayment);
    DDX_Control(pDX, loan::kCheckBasement, m_checkBasement);
    DDX_Control(pDX, loan::kPictureButton, m_btnPicture);
    DDX_Control(pDX, loan::kCompareList, m_listCompare);
    DDX_Control(pDX, loan::kRadioInstallment, m_radioInstallment);
}

BOOL CLoanDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        CString strAboutMenu;
        strAboutMenu.LoadString(kIdsAboutBox);
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, kIdmAboutBox, strAboutMenu);
        }
    }

    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    CRect rcList;
    m_listCompare.GetClientRect(&rcList);
    const int width = rcList.right - rcList.left;
    CString column;
    column.Format("年数,%d", 40);
    m_listCompare.AddColumns(column);
    column.Format("月付(元),%d", width / 2 - 20);
    m_listCompare.AddColumns(column);
    column.Format("利息(元),%d", width / 2 - 20);
    m_listCompare.AddColumns(column);

    m_btnPicture.LoadPictureBitmaps(kIdbPicture, 0xFFFFFF, 0, 0);
    m_btnPicture.ShowFlatBorder(FALSE, TRUE);

    // Loading the stored texts raises the edits' change notifications; the
    // guard keeps them from recalculating (and storing) half-loaded inputs.
    m_bReady = FALSE;
    SetDlgItemText(loan::kEditHousePrice, m_settings.ReadValue("d_jiage").c_str());
    SetDlgItemText(loan::kEditHouseArea, m_settings.ReadValue("d_mianji").c_str());
    SetDlgItemText(loan::kEditBasementPrice, m_settings.ReadValue("d_jiage_dixiashi").c_str());
    SetDlgItemText(loan::kEditBasementArea, m_settings.ReadValue("d_mianji_dixiashi").c_str());
    const int basementCheck = loan::ParseLeadingInt(m_settings.ReadValue("bDixiashiDaikuan"));
    m_checkBasement.SendMessage(BM_SETCHECK, static_cast<WPARAM>(basementCheck), 0);
    SetDlgItemText(loan::kEditDownPayment, m_settings.ReadValue("d_shoufu").c_str());
    SetDlgItemText(loan::kEditRate, m_settings.ReadValue("d_lilv").c_str());
    SetDlgItemText(loan::kEditTerm, m_settings.ReadValue("d_nianxian").c_str());

    m_radioInstallment.SendMessage(BM_SETCHECK, BST_CHECKED, 0);

    m_bReady = TRUE;
    Recalculate();

    return TRUE;
}

void CLoanDlg::Recalculate() {
    DialogInputs inputs(*this);
    ComboPayments payments(m_comboPayment);
    StaticSummary summary(*this, loan::kSummary);
    loan::RecalcIo io{inputs, m_settings, payments, summary, m_listCompare};
    loan::Recalculate(m_bReady != FALSE, io);
}

void CLoanDlg::OnSysCommand(UINT nID, LPARAM /*lParam*/) {
    if ((nID & 0xFFF0) == kIdmAboutBox) {
        CAboutBox dlgAbout;
        dlgAbout.DoModal();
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
    CString text;
    GetDlgItemText(loan::kEditTerm, text);
    // Setting the text raises EN_CHANGE again: this handler runs once more
    // inside the call, finds "100" and recalculates.
    if (loan::ParseLeadingInt(text.GetString()) > 100) {
        SetDlgItemText(loan::kEditTerm, "100");
    }
    Recalculate();
}

void CLoanDlg::OnAboutButton() {
    CAboutBox dlgAbout;
    dlgAbout.DoModal();
}
