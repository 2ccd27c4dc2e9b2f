// Printing: the system's print dialog, a printer's device context and the
// document and pages of a print job, over the wide functions.
#pragma once

#include "framework/platform.h"

#include <commdlg.h>
#include "framework/gdi.h"
#include "framework/global_memory.h"
#include "framework/page_setup.h"
#include "framework/string.h"
#include "framework/wnd.h"

// A printer's device context, made by CreateDC and deleted with the object.
class CPrinterDC : public CDC {
public:
    CPrinterDC() = default;
    ~CPrinterDC() override { DeleteDC(); }

    // CreateDCW of the printer `device` (GBK) with its driver's settings
    // `devMode` (null: the printer's own defaults); FALSE when the DC is
    // already made or the printer cannot be opened.
    BOOL CreateDC(LPCSTR device, const DEVMODEW* devMode);
};

// The common print dialog (PrintDlgW): printer, properties, page range and
// copies. It owns the DEVMODE and DEVNAMES of the printer chosen, which stay
// with it for the next call (the dialog opens on them) until it goes.
//
// Without any printer installed the dialog is not shown: DoModal and
// GetDefaults fail and NoPrinter() tells the caller, who says so.
class CPrintDialog {
public:
    // PD_USEDEVMODECOPIESANDCOLLATE is always added: the driver makes the
    // copies, so the program prints each page once. The dialog's owner is
    // `parent`'s top-level window.
    explicit CPrintDialog(DWORD flags = PD_ALLPAGES | PD_NOSELECTION, CWnd* parent = nullptr);
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;

    // IDOK when the user chose to print; IDCANCEL when the user cancelled or
    // the dialog failed (GetError tells, 0 after a cancel).
    INT_PTR DoModal();
    // The default printer without a dialog (PD_RETURNDEFAULT): TRUE when
    // there is one.
    BOOL GetDefaults();

    // CommDlgExtendedError of the last DoModal or GetDefaults.
    DWORD GetError() const { return m_dwError; }
    // The last call found no printer (PDERR_NODEFAULTPRN or PDERR_NODEVICES).
    bool NoPrinter() const { return m_dwError == PDERR_NODEFAULTPRN || m_dwError == PDERR_NODEVICES; }

    // The pages the document has, so that the user may choose among them
    // (the dialog offers 页码范围 from `minPage` to `maxPage`).
    void SetPageRange(int minPage, int maxPage);
    // After DoModal: the user chose pages (not all of them); which.
    bool PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : m_pd.nMinPage; }
    int GetToPage() const { return PrintRange() ? m_pd.nToPage : m_pd.nMaxPage; }
    // The copies the driver makes (from the DEVMODE); 1 without one.
    int GetCopies() const;

    // The printer chosen (GBK); empty before a printer is known.
    CString GetDeviceName() const;

    // The paper and orientation in the printer's settings, to open the
    // dialog on or print with (the margins are not the driver's: they stay
    // the caller's). FALSE without a printer; a paper the printer does not
    // have is left to the driver.
    BOOL SetPageSetup(const PageSetup& setup);
    // The paper and orientation the user left in the settings; the margins
    // come from `setup`.
    PageSetup GetPageSetup(const PageSetup& setup) const;

    // A DC of the printer chosen, with its settings; FALSE without a printer.
    BOOL CreatePrinterDC(CPrinterDC& dc) const;

private:
    BOOL Run(DWORD extraFlags);

    PRINTDLGW m_pd{};
    CGlobalMemory m_devMode;
    CGlobalMemory m_devNames;
    DWORD m_dwError = 0;
};

// The common page setup dialog (PageSetupDlgW): paper, orientation and
// margins (in 0.01 mm) on the default printer, opened on a stored setup.
// Without any printer it is not shown, as the print dialog is not.
class CPageSetupDialog {
public:
    explicit CPageSetupDialog(const PageSetup& setup, CWnd* parent = nullptr);
    CPageSetupDialog(const CPageSetupDialog&) = delete;
    CPageSetupDialog& operator=(const CPageSetupDialog&) = delete;

    // IDOK when the user took a setup; IDCANCEL as for CPrintDialog.
    INT_PTR DoModal();
    // The setup chosen (after IDOK; the one given before), margins kept
    // within kMarginMax.
    PageSetup GetPageSetup() const { return m_setup; }

    DWORD GetError() const { return m_dwError; }
    bool NoPrinter() const { return m_dwError == PDERR_NODEFAULTPRN || m_dwError == PDERR_NODEVICES; }

private:
    BOOL Run();

    PAGESETUPDLGW m_psd{};
    CGlobalMemory m_devMode;
    CGlobalMemory m_devNames;
    PageSetup m_setup;
    DWORD m_dwError = 0;
};

// One print job on a printer's DC: the document, then its pages. A call that
// fails ends the job with AbortDoc, so that a failed document never reaches
// the queue as done, and the job remembers which step failed and its error;
// later calls fail without reaching the printer. A job still open when the
// object goes (an early return) is aborted too. Each call returns what Win32
// returns: above 0 for success.
class CPrintJob {
public:
    enum class Step { None, StartDoc, StartPage, EndPage, EndDoc, Aborted };

    explicit CPrintJob(HDC dc) : m_hDC(dc) {}
    ~CPrintJob();
    CPrintJob(const CPrintJob&) = delete;
    CPrintJob& operator=(const CPrintJob&) = delete;

    // StartDocW with the document's name (GBK), shown in the queue; the job's
    // id (> 0) or 0 and below.
    int StartDoc(LPCSTR docName);
    int StartPage();
    int EndPage();
    // The job handed to the spooler as done.
    int EndDoc();
    // Ends the job unprinted (the user cancelled); FailedStep() is Aborted.
    int Abort();

    // Between a successful StartDoc and EndDoc or a failure.
    bool IsOpen() const { return m_state == State::Open; }
    Step FailedStep() const { return m_failed; }
    // GetLastError right after the call that failed.
    DWORD FailedError() const { return m_dwError; }

private:
    enum class State { Ready, Open, Done, Failed };
    // A call of the open job, checked.
    int Call(int(WINAPI* call)(HDC), Step step);
    int Check(int result, Step step);

    HDC m_hDC;
    State m_state = State::Ready;
    Step m_failed = Step::None;
    DWORD m_dwError = 0;
};
