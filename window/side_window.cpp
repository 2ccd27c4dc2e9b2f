/*
 * Keeps a side window's size handling and icons in one place: a size change leads to the derived
 * window's Arrange, and a drag is limited by m_minTrack. CChildPlacement gathers child moves into
 * one deferred batch, which its destructor applies.
 */
#include "window/side_window.h"

#include "framework/module.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CSideWindow, CDialog)
ON_WM_GETMINMAXINFO()
ON_WM_SIZE()
END_MESSAGE_MAP()

CSideWindow::~CSideWindow() {
    for (HICON icon : {m_hIcon, m_hSmallIcon}) {
        if (icon != nullptr) {
            ::DestroyIcon(icon);
        }
    }
}

void CSideWindow::ShowProgramIcon() {
    const HINSTANCE resources = AfxFindResourceHandle(MAKEINTRESOURCEA(IDR_MAINFRAME), RT_GROUP_ICON);
    const auto load = [resources](int cx, int cy) {
        return static_cast<HICON>(::LoadImageW(resources, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON,
                                               ::GetSystemMetrics(cx), ::GetSystemMetrics(cy), 0));
    };
    // Loads only while no large icon is held, so a repeated call sets the same handles again.
    // LR_SHARED is not passed, so the destructor has to destroy them.
    if (m_hIcon == nullptr) {
        m_hIcon = load(SM_CXICON, SM_CYICON);
        m_hSmallIcon = load(SM_CXSMICON, SM_CYSMICON);
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hSmallIcon, FALSE);
}

CRect CSideWindow::DialogUnits(int right, int bottom) const {
    CRect r(0, 0, right, bottom);
    ::MapDialogRect(m_hWnd, &r);
    return r;
}

void CSideWindow::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (m_minTrack.cx > 0) {
        info->ptMinTrackSize.x = m_minTrack.cx;
        info->ptMinTrackSize.y = m_minTrack.cy;
    }
}

void CSideWindow::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    // A minimized window has no client area to lay children out in, so the arrangement waits until
    // it is restored.
    if (nType != SIZE_MINIMIZED) {
        Arrange();
    }
}

CChildPlacement::~CChildPlacement() {
    if (m_defer != nullptr) {
        ::EndDeferWindowPos(m_defer);
    }
    ::RedrawWindow(m_parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CChildPlacement::Place(HWND child, const LayoutRect& r, bool shown) {
    if (child != nullptr && m_defer != nullptr) {
        // The returned handle replaces the old one because the batch may move in memory. Null
        // means the batch failed, and later calls and the destructor then leave it alone.
        m_defer = ::DeferWindowPos(m_defer, child, nullptr, r.left, r.top, r.Width(), r.Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }
}
