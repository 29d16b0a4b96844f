// The holiday icon on the main window, read back from the X server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/shell/pavlet_app.h"
#include "app/shell/startup_upkeep.h"
#include "core/helpers/lunar_calendar.h"
#include "platform/mfc/wnd.h"
#include "platform/win/display.h"
#include "platform/win/message_queue.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

// Last: the X headers define short macro names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace orva::test {
namespace {

// Opens its own connection to the X server, apart from the one the window layer uses, so the test
// sees the icon as another X client such as a window manager would.
class HolidayWindowIconTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // Skipping here leaves out the test body, but TearDown still runs. That is why m_x starts as
    // null and is checked before it is closed.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_STREQ(win::ChooseDisplay(win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    // The parent folder must exist first, because the copy below creates only the last folder of
    // its target.
    std::filesystem::create_directories(Home() / "Skins");
    std::filesystem::copy(RunFolder() / "Skins" / "HolidayIcon", Home() / "Skins" / "HolidayIcon");
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = L"OrvaHolidayFrame";
    RegisterClassEx(&windowClass);
  }
  void TearDown() override {
    if (m_x) XCloseDisplay(m_x);
    // The choice of display holds for the whole process, so it is put back for the tests that
    // follow.
    win::ChooseDisplay(win::DisplayChoice::OffScreen);
    ProgramFolderTest::TearDown();
  }

  // The first pixel of the X window's icon after its size, when it has one.
  std::optional<unsigned long> FirstIconPixel(unsigned long window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<unsigned long> pixel;
    // Asks for three 32-bit items from the start of the property: width, height and the first
    // pixel. A window without an icon gives fewer, and the result stays empty.
    if (XGetWindowProperty(m_x, window, XInternAtom(m_x, "_NET_WM_ICON", False), 0, 3, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) == Success && data) {
      // Xlib returns 32-bit items as an array of long, which is 64 bits wide on 64-bit Linux, so
      // the pixel is element 2 and the mask keeps its low 32 bits.
      if (count == 3) pixel = reinterpret_cast<unsigned long*>(data)[2] & 0xFFFFFFFFu;
      XFree(data);
    }
    return pixel;
  }

  Display* m_x = nullptr;
};

TEST_F(HolidayWindowIconTest, TheMainWindowShowsTheIconOfTheDay) {
  HWND window = CreateWindowEx(0, L"OrvaHolidayFrame", L"Orvashow", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
  CWnd frame;
  // The icon is set through the app's main window, which is a CWnd, so the plain window has to be
  // attached to one first.
  ASSERT_TRUE(frame.SubclassWindow(window));
  CPavletApp app;
  app.m_pMainWnd = &frame;
  const unsigned long x = win::NativeWindowOf(window);
  ASSERT_NE(x, 0u);
  LunarDate christmas;
  christmas.year = 2024;
  christmas.month = 12;
  christmas.day = 25;
  SetHolidayIconFor(&app, christmas);
  // The icon reaches the server through the message loop, so the test pumps messages until the
  // colour appears. The leading FF is the pixel's opaque alpha.
  EXPECT_TRUE(PumpMessagesUntil([&] { return FirstIconPixel(x) == 0xFF1B5E20u; })) << "the Christmas icon's green";
  LunarDate everyday = christmas;
  everyday.day = 26;
  // The very next day must replace the holiday icon, not merely leave it in place.
  SetHolidayIconFor(&app, everyday);
  EXPECT_TRUE(PumpMessagesUntil([&] { return FirstIconPixel(x) == 0xFF2E7DD2u; })) << "the everyday icon's blue";
  // The links are undone in reverse order: the app lets go of the frame, the frame of the window,
  // and only then is the window destroyed.
  app.m_pMainWnd = nullptr;
  frame.UnsubclassWindow();
  DestroyWindow(window);
}

}  // namespace
}  // namespace orva::test
