// What every window beside the calculator has alike: the program's icon on
// its caption and in the task bar, sizes given in its template's dialog
// units, its children arranged again whenever its size changes, and the least
// size it can be dragged to.
#pragma once

#include "controls/plan_chart/plan_geometry.h"
#include "framework/dialog.h"
#include "framework/types.h"

// A window's children moved together: each Place is deferred, and the end of
// the placement moves them all at once and repaints the window and its
// children once.
class CChildPlacement {
public:
    CChildPlacement(HWND parent, int count) : m_parent(parent), m_defer(::BeginDeferWindowPos(count)) {}
    ~CChildPlacement();
    CChildPlacement(const CChildPlacement&) = delete;
    CChildPlacement& operator=(const CChildPlacement&) = delete;

    // Puts `child` (ignored when null) at `r`, shown or hidden.
    void Place(HWND child, const LayoutRect& r, bool shown);

private:
    HWND m_parent;
    HDWP m_defer;
};

class CSideWindow : public CDialog {
protected:
    explicit CSideWindow(UINT templateId) : CDialog(templateId) {}
    ~CSideWindow() override;

    // Sets the program's icon, at the sizes the caption and the task bar ask
    // for; called from OnInitDialog. The window owns the icons.
    void ShowProgramIcon();
    // A rectangle of `right` x `bottom` dialog units in this window's pixels.
    CRect DialogUnits(int right, int bottom) const;

    // Puts the children where the window's layout has them for its size.
    virtual void Arrange() = 0;

    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CSize m_minTrack;  // the least size while dragging; none while empty

private:
    HICON m_hIcon = nullptr;
    HICON m_hSmallIcon = nullptr;
};
