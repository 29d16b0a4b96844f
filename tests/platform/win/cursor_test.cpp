// The process's cursor: the standard shapes load by their numbers, setting one
// answers the one before it, and a wait cursor gives the previous one back at
// the end of its scope, also when the scope ends by an exception.
#include "platform/win/cursor.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(Cursor, TheWaitCursorStandsForItsScopeAndTheOneBeforeComesBack) {
  const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
  EXPECT_NE(LoadCursor(nullptr, IDC_SIZEALL), nullptr) << "the drag cursor";
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(wait, nullptr);
  EXPECT_NE(arrow, wait);
  EXPECT_EQ(LoadCursor(nullptr, reinterpret_cast<const wchar_t*>(1)), nullptr) << "no such shape";
  EXPECT_EQ(GetCursor(), arrow) << "the arrow to begin with";
  EXPECT_EQ(SetCursor(wait), arrow);
  EXPECT_EQ(SetCursor(arrow), wait);
  try {
    const CWaitCursor busy;
    EXPECT_EQ(GetCursor(), wait);
    throw std::runtime_error("the step failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(GetCursor(), arrow);
}

}  // namespace
