// Resource ids of the framework tests.
#pragma once

#define IDS_MENU_ENTRY 101
#define IDS_LONG_TEXT 102
#define IDD_TEST 200
#define IDD_INNER 201
#define IDC_EDIT 1000
#define IDC_BUTTON 1001
#define IDD_MODELESS 202
#define IDC_EDIT2 1002
