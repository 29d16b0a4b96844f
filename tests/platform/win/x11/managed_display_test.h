// What the tests of the program's windows under a window manager stand on: a
// fresh program folder, the X display chosen for the program's windows, a
// connection of the test's own to ask the server what it made of them, and a
// window manager that has served a first request (one freshly started loses
// at times a window mapped before its loop runs). Without a display the test
// is skipped: a derived SetUp returns when IsSkipped() or HasFatalFailure().
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/win/display.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_manager_probe.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>

namespace orva::test {

class ManagedDisplayTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    ASSERT_TRUE(WindowManagerAnswers(m_x)) << "the window manager never served a request";
  }
  // After the test's own windows are gone.
  void TearDown() override {
    if (m_x) XCloseDisplay(m_x);
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    ProgramFolderTest::TearDown();
  }

  Display* m_x = nullptr;
};

}  // namespace orva::test
