// The About box: the calculator's name, version and icons.
#pragma once

#include "framework/dialog.h"

class CAboutBox : public CDialog {
public:
    enum { IDD = 100 };

    CAboutBox();
    ~CAboutBox() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};
