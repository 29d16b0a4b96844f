// The main frame on the test display: an X window of class "Orvashow",
// maximised as start-up shows it, with the side panel 104 wide at its right.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/win/screen.h"
#include "platform/win/utf8.h"
#include "platform/win/window_placement.h"
#include "tests/app/frame/frame_fixture.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace orva::test {
namespace {

class MainFrameDisplayTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
  }
  void TearDown() override {
    FrameTest::TearDown();
    if (m_x) XCloseDisplay(m_x);
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
  }
  Display* m_x = nullptr;
};

TEST_F(MainFrameDisplayTest, TheFrameIsAMaximisedOrvashowXWindowWithThePaneAtItsRight) {
  CMainFrame* frame = MakeFrame();
  ASSERT_NE(frame, nullptr);
  const HWND window = frame->GetSafeHwnd();
  frame->ShowWindow(SW_SHOWMAXIMIZED);  // as start-up shows the main window
  const auto xWindow = static_cast<Window>(orva::win::NativeWindowOf(window));
  ASSERT_NE(xWindow, 0u);
  XWindowAttributes attributes{};
  ASSERT_TRUE(PumpMessagesUntil([&] {
    XGetWindowAttributes(m_x, xWindow, &attributes);
    return attributes.map_state == IsViewable;
  }));
  XClassHint hint{};
  ASSERT_TRUE(XGetClassHint(m_x, xWindow, &hint));
  EXPECT_EQ(orva::win::FromUtf8(hint.res_class), L"Orvashow");
  XFree(hint.res_name);
  XFree(hint.res_class);

  EXPECT_TRUE(::IsZoomed(window));
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  RECT rect{};
  frame->GetWindowRect(&rect);
  EXPECT_GE(rect.right - rect.left, work.right - work.left) << "it covers the work area's width";

  RECT pane{}, client{};
  frame->m_wndMainPane.GetWindowRect(&pane);
  frame->GetClientRect(&client);
  frame->ScreenToClient(&pane);
  EXPECT_EQ(pane.right - pane.left, 104);
  EXPECT_EQ(pane.right, client.right);
  EXPECT_TRUE(frame->m_wndMainPane.IsWindowVisible());
}

}  // namespace
}  // namespace orva::test
