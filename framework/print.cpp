#include "framework/print.h"

#include <string>

#include "base/codepage.h"

static_assert(kPaperA4 == DMPAPER_A4, "page_setup.h names A4 by its DEVMODE number");

BOOL CPrinterDC::CreateDC(LPCSTR device, const DEVMODEW* devMode) {
    if (m_hDC != nullptr || device == nullptr)
        return FALSE;
    const CWideText name(device);
    m_hDC = ::CreateDCW(L"WINSPOOL", name, nullptr, devMode);
    return m_hDC != nullptr;
}

CPrintDialog::CPrintDialog(DWORD flags, CWnd* parent) {
    m_pd.lStructSize = sizeof m_pd;
    m_pd.hwndOwner = parent != nullptr ? ::GetAncestor(parent->GetSafeHwnd(), GA_ROOT) : nullptr;
    m_pd.Flags = flags | PD_USEDEVMODECOPIESANDCOLLATE;
    m_pd.nCopies = 1;
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
    m_pd.nFromPage = 1;
    m_pd.nToPage = 0xFFFF;
}

namespace {

// Runs a common dialog on the printer's blocks. The dialog may replace the
// blocks it is given: it owns them for the call, and whatever it hands back
// is ours again; the structure keeps no handle afterwards.
template <class Params>
BOOL RunWithBlocks(BOOL(WINAPI* dialog)(Params*), Params& params, CGlobalMemory& devMode, CGlobalMemory& devNames,
                   DWORD& error) {
    params.hDevMode = devMode.Release();
    params.hDevNames = devNames.Release();
    const BOOL ok = dialog(&params);
    error = ok ? 0 : ::CommDlgExtendedError();
    devMode.Reset(params.hDevMode);
    devNames.Reset(params.hDevNames);
    params.hDevMode = nullptr;
    params.hDevNames = nullptr;
    return ok;
}

}  // namespace

BOOL CPrintDialog::Run(DWORD extraFlags) {
    m_pd.hDC = nullptr;
    const DWORD kept = m_pd.Flags & ~(PD_RETURNDEFAULT | PD_RETURNDC | PD_RETURNIC);
    m_pd.Flags = kept | extraFlags;
    const BOOL ok = RunWithBlocks(::PrintDlgW, m_pd, m_devMode, m_devNames, m_dwError);
    m_pd.Flags &= ~PD_RETURNDEFAULT;
    return ok;
}

BOOL CPrintDialog::GetDefaults() {
    // PD_RETURNDEFAULT wants no blocks of its own.
    m_devMode.Reset();
    m_devNames.Reset();
    return Run(PD_RETURNDEFAULT);
}

namespace {

// The default printer's settings and names, without any window (the page
// setup dialog's PSD_RETURNDEFAULT shows a message when there is no printer);
// the CommDlgExtendedError otherwise.
DWORD DefaultPrinter(CGlobalMemory& devMode, CGlobalMemory& devNames) {
    PRINTDLGW pd{};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_RETURNDEFAULT;
    if (!::PrintDlgW(&pd))
        return ::CommDlgExtendedError();
    devMode.Reset(pd.hDevMode);
    devNames.Reset(pd.hDevNames);
    return 0;
}

}  // namespace

INT_PTR CPrintDialog::DoModal() {
    // Without a printer the dialog would open on nothing (or offer to add
    // one): the caller hears of it instead and says so.
    if (m_devNames.Get() == nullptr && !GetDefaults())
        return IDCANCEL;
    return Run(0) ? IDOK : IDCANCEL;
}

void CPrintDialog::SetPageRange(int minPage, int maxPage) {
    if (minPage < 1)
        minPage = 1;
    if (maxPage < minPage)
        maxPage = minPage;
    if (maxPage > 0xFFFF)
        maxPage = 0xFFFF;
    m_pd.nMinPage = static_cast<WORD>(minPage);
    m_pd.nMaxPage = static_cast<WORD>(maxPage);
    m_pd.nFromPage = m_pd.nMinPage;
    m_pd.nToPage = m_pd.nMaxPage;
    m_pd.Flags &= ~PD_NOPAGENUMS;
}

int CPrintDialog::GetCopies() const {
    const CGlobalLock<DEVMODEW> mode(m_devMode.Get());
    if (mode && (mode->dmFields & DM_COPIES) != 0)
        return mode->dmCopies;
    return m_pd.nCopies;
}

namespace {

// One of the names of a DEVNAMES, by its offset in characters.
CString DevName(HGLOBAL names, WORD DEVNAMES::*offset) {
    const CGlobalLock<DEVNAMES> lock(names);
    if (!lock)
        return CString();
    const auto* base = reinterpret_cast<const wchar_t*>(lock.Get());
    return CString(AfxGbkFromWide(base + lock.Get()->*offset).c_str());
}

}  // namespace

CString CPrintDialog::GetDeviceName() const { return DevName(m_devNames.Get(), &DEVNAMES::wDeviceOffset); }

namespace {

// The paper and orientation of `setup` into a printer's settings.
BOOL ApplyPaper(HGLOBAL devMode, const PageSetup& setup) {
    const CGlobalLock<DEVMODEW> mode(devMode);
    if (!mode)
        return FALSE;
    mode->dmPaperSize = static_cast<short>(setup.paper);
    mode->dmOrientation = setup.orientation == PageOrientation::Landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    // A paper given by number, not by a length and width of its own.
    mode->dmFields = (mode->dmFields | DM_PAPERSIZE | DM_ORIENTATION) & ~(DM_PAPERLENGTH | DM_PAPERWIDTH);
    return TRUE;
}

// `setup` with the paper and orientation of a printer's settings.
PageSetup ReadPaper(HGLOBAL devMode, const PageSetup& setup) {
    PageSetup chosen = setup;
    const CGlobalLock<DEVMODEW> mode(devMode);
    if (mode && (mode->dmFields & DM_PAPERSIZE) != 0 && mode->dmPaperSize >= 1)
        chosen.paper = mode->dmPaperSize;
    if (mode && (mode->dmFields & DM_ORIENTATION) != 0)
        chosen.orientation =
            mode->dmOrientation == DMORIENT_LANDSCAPE ? PageOrientation::Landscape : PageOrientation::Portrait;
    return chosen;
}

int MarginWithin(LONG hundredths) {
    return hundredths < 0 ? 0 : hundredths > kMarginMax ? kMarginMax : int(hundredths);
}

}  // namespace

BOOL CPrintDialog::SetPageSetup(const PageSetup& setup) {
    if (m_devMode.Get() == nullptr && !GetDefaults())
        return FALSE;
    return ApplyPaper(m_devMode.Get(), setup);
}

PageSetup CPrintDialog::GetPageSetup(const PageSetup& setup) const { return ReadPaper(m_devMode.Get(), setup); }

CPageSetupDialog::CPageSetupDialog(const PageSetup& setup, CWnd* parent) : m_setup(setup) {
    m_psd.lStructSize = sizeof m_psd;
    m_psd.hwndOwner = parent != nullptr ? ::GetAncestor(parent->GetSafeHwnd(), GA_ROOT) : nullptr;
}

BOOL CPageSetupDialog::Run() {
    m_psd.Flags = PSD_INHUNDREDTHSOFMILLIMETERS | PSD_MARGINS;
    m_psd.rtMargin = {m_setup.margins.left, m_setup.margins.top, m_setup.margins.right, m_setup.margins.bottom};
    return RunWithBlocks(::PageSetupDlgW, m_psd, m_devMode, m_devNames, m_dwError);
}

INT_PTR CPageSetupDialog::DoModal() {
    // The stored paper and orientation in the default printer's settings.
    if (m_devNames.Get() == nullptr) {
        m_dwError = DefaultPrinter(m_devMode, m_devNames);
        if (m_dwError != 0)
            return IDCANCEL;
        ApplyPaper(m_devMode.Get(), m_setup);
    }
    if (!Run())
        return IDCANCEL;
    m_setup = ReadPaper(m_devMode.Get(), m_setup);
    m_setup.margins = {MarginWithin(m_psd.rtMargin.left), MarginWithin(m_psd.rtMargin.top),
                       MarginWithin(m_psd.rtMargin.right), MarginWithin(m_psd.rtMargin.bottom)};
    return IDOK;
}

BOOL CPrintDialog::CreatePrinterDC(CPrinterDC& dc) const {
    const CString device = GetDeviceName();
    if (device.IsEmpty())
        return FALSE;
    const CGlobalLock<DEVMODEW> mode(m_devMode.Get());
    return dc.CreateDC(device, mode.Get());
}

CPrintJob::~CPrintJob() {
    if (m_state == State::Open)
        ::AbortDoc(m_hDC);
}

int CPrintJob::Check(int result, Step step) {
    if (result > 0)
        return result;
    m_dwError = ::GetLastError();
    m_failed = step;
    if (m_state == State::Open)
        ::AbortDoc(m_hDC);
    m_state = State::Failed;
    return result;
}

int CPrintJob::StartDoc(LPCSTR docName) {
    if (m_state != State::Ready)
        return SP_ERROR;
    const CWideText name(docName != nullptr ? docName : "");
    DOCINFOW info{};
    info.cbSize = sizeof info;
    info.lpszDocName = name;
    ::SetLastError(0);
    const int job = Check(::StartDocW(m_hDC, &info), Step::StartDoc);
    if (job > 0)
        m_state = State::Open;
    return job;
}

int CPrintJob::Call(int(WINAPI* call)(HDC), Step step) {
    if (m_state != State::Open)
        return SP_ERROR;
    ::SetLastError(0);
    return Check(call(m_hDC), step);
}

int CPrintJob::StartPage() { return Call(::StartPage, Step::StartPage); }

int CPrintJob::EndPage() { return Call(::EndPage, Step::EndPage); }

int CPrintJob::EndDoc() {
    const int result = Call(::EndDoc, Step::EndDoc);
    if (result > 0)
        m_state = State::Done;
    return result;
}

int CPrintJob::Abort() {
    if (m_state != State::Open)
        return SP_ERROR;
    const int result = ::AbortDoc(m_hDC);
    m_state = State::Failed;
    m_failed = Step::Aborted;
    return result;
}
