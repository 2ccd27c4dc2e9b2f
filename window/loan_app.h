// The application object: runs the calculator dialog and ends with it.
#pragma once

#include "framework/win_app.h"

class CLoanApp : public CWinApp {
public:
    CLoanApp();
    ~CLoanApp() override;

    BOOL InitInstance() override;

protected:
    DECLARE_MESSAGE_MAP()
};
