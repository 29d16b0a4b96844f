// The skinned frame on the test display: an X window of its size with its
// class, its caption and system buttons in the picture it shows, and real
// pointer input injected through the X server: hover notices, the system
// menu, maximising by double click and closing by the close button.
#include <gtest/gtest.h>

#include <memory>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "platform/win/display.h"
#include "platform/win/menu.h"
#include "platform/win/utf8.h"
#include "platform/win/window_placement.h"
#include "tests/app/skin/skin_frame_support.h"
#include "tests/support/program_folder.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using orva::test::CRecordingSkinFrame;
using orva::test::PumpMessagesUntil;

class SkinFrameDisplayTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    // The frame takes its images when it is made: the cache must know the skin folder first.
    SkinImageCache::DestroyInstance();
    SkinImageCache::GetInstance()->SetFolder(std::wstring(L"" ORVA_SKINS_DIR) + L"Title\\");
    holder = std::make_unique<CRecordingSkinFrame>();
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
  }
  void TearDown() override {
    if (holder && holder->GetSafeHwnd()) holder->DestroyWindow();
    holder.reset();
    if (m_x) XCloseDisplay(m_x);
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    ProgramFolderTest::TearDown();
  }
  // Moves the pointer to a point of the frame (window coordinates).
  void MoveTo(int x, int y) {
    RECT rect{};
    GetWindowRect(Frame().GetSafeHwnd(), &rect);
    XTestFakeMotionEvent(m_x, -1, rect.left + x, rect.top + y, 0);
    XFlush(m_x);
  }
  void Button(unsigned button, int times = 1) {
    for (int i = 0; i < times; ++i) {
      XTestFakeButtonEvent(m_x, button, True, 0);
      XTestFakeButtonEvent(m_x, button, False, 0);
    }
    XFlush(m_x);
  }

  // Whether the X server puts the frame's own window under a point of the
  // frame: a window our layer has destroyed (a closed menu) may still be on the
  // server for a moment, and would take clicks meant for the frame.
  bool FrameIsUnder(int x, int y) {
    RECT rect{};
    GetWindowRect(Frame().GetSafeHwnd(), &rect);
    Window root = DefaultRootWindow(m_x);
    Window child = 0;
    int atX = 0, atY = 0;
    XTranslateCoordinates(m_x, root, root, rect.left + x, rect.top + y, &atX, &atY, &child);
    return child != 0 && child == static_cast<Window>(orva::win::NativeWindowOf(Frame().GetSafeHwnd()));
  }

  CRecordingSkinFrame& Frame() { return *holder; }
  std::unique_ptr<CRecordingSkinFrame> holder;
  Display* m_x = nullptr;
};

TEST_F(SkinFrameDisplayTest, TheFrameShowsItsCaptionAndAnswersHoverMenuDoubleClickAndClose) {
  ASSERT_TRUE(Frame().Open(300, 120, 1200, 800));
  HWND window = Frame().GetSafeHwnd();
  auto xWindow = static_cast<Window>(orva::win::NativeWindowOf(window));
  ASSERT_NE(xWindow, 0u);
  XWindowAttributes attributes{};
  ASSERT_TRUE(PumpMessagesUntil([&] {
    XGetWindowAttributes(m_x, xWindow, &attributes);
    return attributes.map_state == IsViewable;
  }));
  EXPECT_EQ(attributes.width, 1200);
  EXPECT_EQ(attributes.height, 800);
  XClassHint hint{};
  ASSERT_TRUE(XGetClassHint(m_x, xWindow, &hint));
  wchar_t className[64] = {};
  GetClassName(window, className, 64);
  EXPECT_EQ(orva::win::FromUtf8(hint.res_class), className);
  XFree(hint.res_name);
  XFree(hint.res_class);

  // The caption background and the system buttons' glyphs, where their rectangles say.
  orva::win::SFrame shot;
  ASSERT_TRUE(PumpMessagesUntil([&] {
    shot = orva::win::CaptureWindow(window);
    return !shot.pixels.empty() && shot.pixels[5 * 1200 + 600] != 0;
  }));
  auto at = [&](int x, int y) { return shot.pixels[static_cast<size_t>(y) * 1200 + x]; };
  EXPECT_EQ(at(600, 5), 0xFF2A79E1u);              // window_bg.png, row 5
  EXPECT_EQ(at(1200 - 43 + 15, 10 + 15), 0xFFFFFFFFu);  // the close cross, at 110's rectangle
  EXPECT_EQ(at(1200 - 117 + 15, 10 + 15), 0xFFFFFFFFu);  // the minimise bar, at 112's rectangle
  EXPECT_EQ(at(1200 - 80 + 8, 10 + 15), 0xFFFFFFFFu);    // the maximise frame, at 111's rectangle
  EXPECT_EQ(at(0, 400), 0u);  // outside the window region: the left border

  // Hovering the close button: entered, moved over, left.
  MoveTo(1200 - 28, 25);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Frame().HasNotice(110, 1); }));
  MoveTo(1200 - 27, 26);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Frame().HasNotice(110, 2); }));
  MoveTo(600, 400);
  ASSERT_TRUE(PumpMessagesUntil([&] { return Frame().HasNotice(110, 3); }));

  // A right click on the caption shows the system menu; Escape closes it.
  std::atomic<bool> menuShown = false;
  std::thread closer([&] {
    Display* keys = XOpenDisplay(nullptr);
    for (int i = 0; i < 2000 && !menuShown; ++i) {
      HWND menu = FindWindow(orva::win::kPopupMenuClass, nullptr);
      if (menu && IsWindowVisible(menu) && orva::win::NativeWindowOf(menu)) menuShown = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    XTestFakeKeyEvent(keys, XKeysymToKeycode(keys, XK_Escape), True, 0);
    XTestFakeKeyEvent(keys, XKeysymToKeycode(keys, XK_Escape), False, 0);
    XFlush(keys);
    XCloseDisplay(keys);
  });
  MoveTo(500, 25);
  Button(3);
  bool menuClosed = PumpMessagesUntil([&] {
    HWND menu = FindWindow(orva::win::kPopupMenuClass, nullptr);
    return menuShown && !menu;
  });
  closer.join();
  EXPECT_TRUE(menuShown);
  EXPECT_TRUE(menuClosed);

  // A double click on the caption maximises; another restores.
  ASSERT_TRUE(PumpMessagesUntil([&] { return FrameIsUnder(500, 25); }));
  MoveTo(500, 25);
  Button(1, 2);
  ASSERT_TRUE(PumpMessagesUntil([&] { return IsZoomed(window) != FALSE; }));
  MoveTo(500, 25);
  Button(1, 2);
  ASSERT_TRUE(PumpMessagesUntil([&] { return IsZoomed(window) == FALSE; }));

  // The close button closes the Frame().
  MoveTo(1200 - 28, 25);
  Button(1);
  ASSERT_TRUE(PumpMessagesUntil([&] { return !IsWindow(window); }));
  EXPECT_EQ(Frame().closeCommands, 1);
}

}  // namespace
