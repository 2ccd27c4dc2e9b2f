/*
 * Holds the store's amount grouping to the core's, odd texts included.
 */
#include "settings/reg_store.h"

#include <gtest/gtest.h>

namespace {

TEST(RegStoreGroupAmount, GroupsLikeTheCore) {
    const CRegStore store;
    for (const char* text : {"2098.43", "12345.67", "-1234.56", " 123456789.00", "10000.00 元", "abc"}) {
        EXPECT_EQ(store.GroupAmount(text), loan::GroupAmount(text)) << text;
    }
    // A fixed result, since the loop compares only the two: four digits per group, 1,2345.
    EXPECT_EQ(store.GroupAmount("12345.67"), "1,2345.67");
}

}  // namespace
