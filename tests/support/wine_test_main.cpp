// The main of every windows test program (cmake/testing.cmake links it in
// place of GoogleTest's): GoogleTest's own, with the tests' windows on a Wine
// desktop named after the program, made before the first test.
#include <gtest/gtest.h>

#include "tests/support/own_desktop.h"

namespace {

class OwnDesktop : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(UseDesktopOfItsOwn(ProgramName())) << "a Wine desktop of the program's own"; }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new OwnDesktop);
    return RUN_ALL_TESTS();
}
