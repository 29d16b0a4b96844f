// With a display, the same skin window shows as an X window and real input
// injected through the X server reaches Notify.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/dui/window_backend.h"
#include "platform/dui/x11_backend.h"
#include "platform/win/window_placement.h"
#include "tests/platform/dui/skin_window.h"
#include "tests/support/program_folder.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

// An empty fixture that gives the test its own suite name and the set-up of ProgramFolderTest.
class X11WindowTest : public orva::test::ProgramFolderTest {};

TEST_F(X11WindowTest, TheWindowIsAnXWindowOfItsSizeAndAnInjectedClickReachesNotify) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  auto& backend = DuiLib::ChooseWindowBackend(DuiLib::BackendChoice::DisplayIfPresent);
  ASSERT_STREQ(backend.Name(), L"x11");
  orva::test::CSkinWindow window;
  ASSERT_NE(window.Open(30, 40), nullptr);
  window.ShowWindow(true);
  window.GetPaintManager().Paint();

  auto xWindow = static_cast<Window>(static_cast<DuiLib::CX11Backend&>(backend).XWindowOf(window));
  ASSERT_NE(xWindow, 0u);
  // This is the test's own connection, apart from the backend's. Window ids belong to the server,
  // so xWindow can be used here too.
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  XWindowAttributes attributes{};
  // Mapping is asynchronous, so the state is asked for again until the window is viewable. The
  // last reply stays in attributes and supplies the size checked next.
  ASSERT_TRUE(orva::test::PumpUntil([&] {
    XGetWindowAttributes(display, xWindow, &attributes);
    return attributes.map_state == IsViewable;
  }));
  EXPECT_EQ(attributes.width, 400);
  EXPECT_EQ(attributes.height, 300);

  DuiLib::CControlUI* ok = window.Find(L"okBtn");
  RECT rc = ok->GetPos();
  int rootX = 0;
  int rootY = 0;
  Window child = 0;
  // The injected pointer moves in screen coordinates, so the button's middle is translated from
  // the window to the root.
  XTranslateCoordinates(display, xWindow, DefaultRootWindow(display), static_cast<int>((rc.left + rc.right) / 2),
                        static_cast<int>((rc.top + rc.bottom) / 2), &rootX, &rootY, &child);
  XTestFakeMotionEvent(display, -1, rootX, rootY, 0);
  XTestFakeButtonEvent(display, 1, True, 0);
  XTestFakeButtonEvent(display, 1, False, 0);
  // Xlib buffers requests, and the wait below makes no call on this connection, so without the
  // flush the click could stay unsent.
  XFlush(display);
  EXPECT_TRUE(orva::test::PumpUntil([&] {
    for (const auto& notice : window.notices) {
      if (notice.type == L"click" && notice.sender == ok) return true;
    }
    return false;
  }));

  // A resize on the display reaches the window and its layout.
  XResizeWindow(display, xWindow, 300, 200);
  XFlush(display);
  EXPECT_TRUE(orva::test::PumpUntil([&] {
    RECT client{};
    GetClientRect(window, &client);
    return client.right == 300 && client.bottom == 200;
  }));
  window.GetPaintManager().Paint();
  EXPECT_EQ(window.Find(L"root")->GetPos().right, 300);
  XCloseDisplay(display);
  // The window goes while the backend it was opened under is still the chosen one; then the choice
  // returns to off-screen.
  DestroyWindow(window);
  DuiLib::ChooseWindowBackend(DuiLib::BackendChoice::OffScreen);
}

}  // namespace
