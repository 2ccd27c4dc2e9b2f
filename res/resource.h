// Resource ids of the calculator: dialogs, strings, icons, bitmap and controls.
// Shared by the resource script and the program's sources.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_LOANCALC_DIALOG 102
#define IDR_MAINFRAME 128
#define IDB_HOUSE 129
#define IDI_HOUSE_LARGE 131
// The house picture drawn at 150 % and 200 %, for displays at those scales.
#define IDB_HOUSE_150 132
#define IDB_HOUSE_200 133

// Calculator dialog controls.
#define IDC_HOUSE_PRICE 1000
#define IDC_HOUSE_AREA 1001
#define IDC_DOWN_PAYMENT 1002
#define IDC_RATE 1003
#define IDC_TERM 1004
#define IDC_SUMMARY 1005
#define IDC_RADIO_INSTALLMENT 1006
#define IDC_RADIO_PRINCIPAL 1007
#define IDC_COMPARE_LIST 1008
#define IDC_PICTURE_BUTTON 1010
#define IDC_CHECK_BASEMENT 1011
#define IDC_COMBO_PAYMENT 1012
#define IDC_BASEMENT_PRICE 1015
#define IDC_BASEMENT_AREA 1016

// System menu command of the About entry.
#define IDM_ABOUTBOX 0x0010

// The repayment plan window, its system menu entry (below About) and the
// comparison table's context menu entry.
#define IDD_PLAN_DIALOG 110
#define IDS_PLANBOX 111
#define IDM_PLANBOX 0x0020
#define ID_PLAN_FOR_ROW 0x8001
#define IDC_PLAN_HEADING 1100
#define IDC_PLAN_LIST 1101
#define IDC_PLAN_CHART 1102
#define IDC_PLAN_EXPORT 1103
#define IDC_PLAN_COPY 1104
// Its scenario section: the provident-fund part, the LPR pricing, the events.
#define IDC_PLAN_FUND_AMOUNT 1110
#define IDC_PLAN_FUND_RATE 1111
#define IDC_PLAN_LPR_ON 1112
#define IDC_PLAN_LPR 1113
#define IDC_PLAN_SPREAD 1114
#define IDC_PLAN_REPRICE 1115
#define IDC_PLAN_EVENTS 1116
#define IDC_PLAN_EVENT_KIND 1117
#define IDC_PLAN_EVENT_MONTH 1118
#define IDC_PLAN_EVENT_VALUE 1119
#define IDC_PLAN_EVENT_UNIT 1120
#define IDC_PLAN_EVENT_WAY 1121
#define IDC_PLAN_EVENT_PART 1122
#define IDC_PLAN_EVENT_ADD 1123
#define IDC_PLAN_EVENT_CHANGE 1124
#define IDC_PLAN_EVENT_REMOVE 1125
// Beside the editor: why an event was refused, or that stored events were dropped.
#define IDC_PLAN_EVENT_NOTE 1126
// Back to the calculator's own term, for a plan opened from a comparison row.
#define IDC_PLAN_FOLLOW 1127
// The plan on the calendar: the first payment date, the loan date, the
// LPR's repricing day, and the list by year instead of by month.
#define IDC_PLAN_FIRST_PAYMENT 1140
#define IDC_PLAN_LOAN_DATE 1141
#define IDC_PLAN_REPRICING 1142
#define IDC_PLAN_YEAR_VIEW 1143

// Printing: the calculator's system menu entry (below the plan's), the plan
// window's print and page setup buttons.
#define IDS_PRINTBOX 115
#define IDM_PRINTBOX 0x0030
#define IDC_PLAN_PRINT 1150
#define IDC_PLAN_PAGE_SETUP 1151

// Saved plans (方案): the plan window's 方案 button, its menu and the menu's
// commands, and the small dialog that asks for a plan's name and note before
// it is saved.
#define IDC_PLAN_FILES 1145
#define IDR_PLAN_MENU 112
#define ID_PLAN_OPEN_FILE 0x8010
#define ID_PLAN_SAVE_FILE 0x8011
#define ID_PLAN_COMPARE 0x8012
#define IDD_PLAN_SAVE_DIALOG 113
#define IDC_PLAN_SAVE_NAME 1160
#define IDC_PLAN_SAVE_NOTE 1161
#define IDC_PLAN_SAVE_PROBLEM 1162

// The comparison window (方案对比), its system menu entry (below the plan
// window's) and its controls; the variants menu's first command.
#define IDD_COMPARE_DIALOG 120
#define IDS_COMPAREBOX 121
#define IDM_COMPAREBOX 0x0040
#define IDC_COMPARE_PLANS_LABEL 1200
#define IDC_COMPARE_PLANS 1201
#define IDC_COMPARE_ADD_CURRENT 1202
#define IDC_COMPARE_ADD_FILE 1203
#define IDC_COMPARE_ADD_VARIANT 1204
#define IDC_COMPARE_REMOVE 1205
#define IDC_COMPARE_FIRST 1206
#define IDC_COMPARE_NOTE 1207
#define IDC_COMPARE_TABLE 1208
#define IDC_COMPARE_CHART 1209
#define IDC_COMPARE_EXPORT 1210
#define IDC_COMPARE_COPY 1211
#define ID_COMPARE_VARIANT 0x8020

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
