// The main of every test program: gtest's own, with each test held to the program's bound.
#include <gtest/gtest.h>

#include "tests/support/test_watchdog.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  orva::test::BoundEveryTest();
  return RUN_ALL_TESTS();
}
