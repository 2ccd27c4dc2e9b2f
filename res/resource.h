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

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
