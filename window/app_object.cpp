// The one application object of loancalc.exe; the framework's entry runs it.
#include "window/loan_app.h"

CLoanApp theApp;
