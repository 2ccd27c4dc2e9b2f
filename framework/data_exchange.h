// Dialog data exchange: what CWnd::UpdateData hands to DoDataExchange, and the
// DDX_ functions (dialog.h) are given.
#pragma once

#include "framework/platform.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlgWnd) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
};
