// The main of every test program: gtest's own, with each test held to the program's bound, a crash telling
// where it happened, and the program's windows and named objects kept apart from other tests'.
#include <gtest/gtest.h>

#include "tests/support/crash_stacks.h"
#include "tests/support/private_runtime_folder.h"
#include "tests/support/test_watchdog.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  orva::test::UsePrivateRuntimeFolder();
  orva::test::BoundEveryTest();
  orva::test::PrintStacksOnCrash();
  return RUN_ALL_TESTS();
}
