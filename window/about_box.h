// The About box: the calculator's name, version and icons.
#pragma once

#include "framework/dialog.h"
#include "res/resource.h"

class CAboutBox : public CDialog {
public:
    enum { IDD = IDD_ABOUTBOX };

    CAboutBox();
    ~CAboutBox() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};
