// What every window beside the calculator has alike: the program's icon on
// its caption and in the task bar, sizes given in its template's dialog
// units, and the least size it can be dragged to.
#pragma once

#include "framework/dialog.h"
#include "framework/types.h"

class CSideWindow : public CDialog {
protected:
    explicit CSideWindow(UINT templateId) : CDialog(templateId) {}
    ~CSideWindow() override;

    // Sets the program's icon, at the sizes the caption and the task bar ask
    // for; called from OnInitDialog. The window owns the icons.
    void ShowProgramIcon();
    // A rectangle of `right` x `bottom` dialog units in this window's pixels.
    CRect DialogUnits(int right, int bottom) const;

    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    DECLARE_MESSAGE_MAP()

    CSize m_minTrack;  // the least size while dragging; none while empty

private:
    HICON m_hIcon = nullptr;
    HICON m_hSmallIcon = nullptr;
};
