// Resource ids of picture_test.rc.
#pragma once

#define IDB_TEST_IN 701
#define IDB_TEST_OUT 702
