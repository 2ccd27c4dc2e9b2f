// Resource ids of picture_test.rc.
#pragma once

#define IDB_TEST_IN 701
#define IDB_TEST_OUT 702
#define IDM_TEST_DROP 710
#define IDC_TEST_OPEN 601
#define IDC_TEST_DEEP 602
