// The main of every test program: gtest's own, with each test held to the program's bound and a crash telling
// where it happened.
#include <gtest/gtest.h>

#include "tests/support/crash_stacks.h"
#include "tests/support/test_watchdog.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  orva::test::BoundEveryTest();
  orva::test::PrintStacksOnCrash();
  return RUN_ALL_TESTS();
}
