// Windows with per-pixel alpha over another program's window (a tool bar over
// a slide show, a dimming shade over the frame) on a real X server under a
// window manager, with a compositing manager and without one: the screen shows
// what a compositing manager blends, never black, and follows what the window
// below draws; where the window is clear the window below takes the click,
// where it is faintly drawn the window takes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/win/display.h"
#include "platform/win/layered_window.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/support/child_process.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_manager_probe.h"
#include "tests/support/window_pump.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

constexpr int kColumnWidth = 100;
constexpr RECT kBar{400, 300, 1000, 500};
constexpr uint32_t kBelow = 0x208040;       // the other program's window, straight RGB
constexpr uint32_t kBelowLater = 0xC0C0F0;  // what it draws while the bar shows
// The bar's frame in columns, premultiplied BGRA as the toolkit paints.
constexpr uint32_t kColumns[] = {
    0x00000000,  // clear
    0x01000001,  // faint: a drawing panel's surface, there to take the pen
    0x64000000,  // a dialog's shade
    0xB3000000,  // the guide's shade
    0xC0906030,  // three quarters opaque
    0xFFFF0000,  // opaque red
};
constexpr int kClear = 0;
constexpr int kFaint = 1;

bool Await(const std::function<bool()>& done) { return orva::test::PumpMessagesUntil(done, 30000); }

bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) {
      return false;
    }
  }
  return true;
}

// Straight colour of the premultiplied pixel over `below`, as a compositing manager blends it.
uint32_t Blended(uint32_t pixel, uint32_t below) {
  const uint32_t alpha = pixel >> 24;
  uint32_t blended = 0;
  for (int shift : {0, 8, 16}) {
    const uint32_t value = ((pixel >> shift) & 0xFF) + ((below >> shift) & 0xFF) * (255 - alpha) / 255;
    blended |= std::min<uint32_t>(value, 255) << shift;
  }
  return blended;
}

// The parameter: whether a compositing manager runs.
class AlphaWindowTest : public orva::test::ProgramFolderTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    ASSERT_TRUE(orva::test::WindowManagerAnswers(m_x));
    if (GetParam()) {
      ASSERT_TRUE(StartCompositingManager()) << "no compositing manager took the screen";
    }
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    // Over the whole first monitor, where no window manager moves it, as a show is.
    XSetWindowAttributes unmanaged{};
    unmanaged.override_redirect = True;
    unmanaged.background_pixel = kBelow;
    m_below = XCreateWindow(m_x, DefaultRootWindow(m_x), 0, 0, 1920, 1080, 0, CopyFromParent, InputOutput,
                            CopyFromParent, CWOverrideRedirect | CWBackPixel, &unmanaged);
    XSelectInput(m_x, m_below, ButtonPressMask);
    XMapWindow(m_x, m_below);
    XSync(m_x, False);
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = L"OrvaAlphaBar";
    RegisterClassEx(&windowClass);
  }
  void TearDown() override {
    if (m_shade) DestroyWindow(m_shade);
    if (m_window) DestroyWindow(m_window);
    if (m_x) XCloseDisplay(m_x);
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    m_compositor.reset();
    ProgramFolderTest::TearDown();
  }

  bool StartCompositingManager() {
    m_compositor = std::make_unique<orva::test::CChildProcess>("/usr/bin/xcompmgr", std::vector<std::string>{"-n"});
    return Await([&] { return XGetSelectionOwner(m_x, CompositingSelection()) != None; });
  }
  Atom CompositingSelection() { return XInternAtom(m_x, "_NET_WM_CM_S0", False); }

  // The bar as the toolkit makes it: its alpha becomes its shape once it is created, then it shows and paints.
  Window ShowBar(bool asSeeThroughLayer = false) {
    m_window = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"OrvaAlphaBar", L"", WS_POPUP, kBar.left, kBar.top,
                              kBar.right - kBar.left, kBar.bottom - kBar.top, nullptr, nullptr, nullptr, nullptr);
    if (asSeeThroughLayer) {
      orva::win::SetSeeThroughWhereBlended(m_window);
    } else {
      orva::win::SetPerPixelAlpha(m_window, true);
    }
    ShowWindow(m_window, SW_SHOWNOACTIVATE);
    PresentBar();
    return AwaitViewable();
  }
  void PresentBar() {
    const SIZE size{kBar.right - kBar.left, kBar.bottom - kBar.top};
    m_frame.resize(static_cast<size_t>(size.cx) * size.cy);
    for (size_t i = 0; i < m_frame.size(); ++i) m_frame[i] = kColumns[(i % size.cx) / kColumnWidth];
    orva::win::CurrentDisplay().Present(m_window, m_frame.data(), size);
  }
  Window AwaitViewable() {
    const auto x = static_cast<Window>(orva::win::NativeWindowOf(m_window));
    EXPECT_TRUE(Await([&] {
      XWindowAttributes attributes{};
      return XGetWindowAttributes(m_x, x, &attributes) && attributes.map_state == IsViewable;
    }));
    return x;
  }

  int Depth(Window x) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_x, x, &attributes);
    return attributes.depth;
  }

  // The middle of a column of the bar, as the screen shows it.
  uint32_t ScreenAtColumn(int column) {
    XImage* image = XGetImage(m_x, DefaultRootWindow(m_x), kBar.left + column * kColumnWidth + kColumnWidth / 2,
                              kBar.top + 100, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xFFFFFFFF;
    const auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }

  // Every column shows as its pixel blended over `below`.
  void ExpectColumnsBlendedOver(uint32_t below) {
    for (int column = 0; column < static_cast<int>(std::size(kColumns)); ++column) {
      const uint32_t expected = Blended(kColumns[column], below);
      uint32_t shown = 0;
      EXPECT_TRUE(Await([&] { return Near(shown = ScreenAtColumn(column), expected, 3); }))
          << "column " << column << " shows " << std::hex << shown << ", not " << expected;
    }
  }

  // Whether a click in the column reaches the window below the bar.
  bool ClickReachesTheWindowBelow(int column) {
    XTestFakeMotionEvent(m_x, DefaultScreen(m_x), kBar.left + column * kColumnWidth + kColumnWidth / 2,
                         kBar.top + 100, CurrentTime);
    XTestFakeButtonEvent(m_x, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_x, 1, False, CurrentTime);
    XSync(m_x, False);
    bool reached = false;
    orva::test::PumpMessagesUntil(
        [&] {
          XEvent event;
          return reached = XCheckTypedWindowEvent(m_x, m_below, ButtonPress, &event) == True;
        },
        1000);
    return reached;
  }

  Display* m_x = nullptr;
  Window m_below = 0;
  HWND m_window = nullptr;
  HWND m_shade = nullptr;
  std::vector<uint32_t> m_frame;
  std::unique_ptr<orva::test::CChildProcess> m_compositor;
};

// A toolkit window learns it is see-through after its X window was made; it shows in the X window fit for that, not
// in one that its first frame then replaces under the teacher's eyes (and under a test that found it shown).
TEST_P(AlphaWindowTest, AWindowMadeSeeThroughAfterItsCreationShowsInTheXWindowItsFramesGoTo) {
  m_window = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"OrvaAlphaBar", L"", WS_POPUP, kBar.left, kBar.top,
                            kBar.right - kBar.left, kBar.bottom - kBar.top, nullptr, nullptr, nullptr, nullptr);
  orva::win::SetPerPixelAlpha(m_window, true);
  ShowWindow(m_window, SW_SHOWNOACTIVATE);
  const auto shownIn = orva::win::NativeWindowOf(m_window);
  PresentBar();
  EXPECT_EQ(orva::win::NativeWindowOf(m_window), shownIn) << "its first frame replaced the X window it showed in";
  const Window x = AwaitViewable();
  ExpectColumnsBlendedOver(kBelow);
  EXPECT_EQ(x, shownIn);
}

TEST_P(AlphaWindowTest, TheBarShowsBlendedOverTheWindowBelowWhichTakesTheClickWhereTheBarIsClear) {
  const Window x = ShowBar();
  EXPECT_EQ(Depth(x), GetParam() ? 32 : DefaultDepth(m_x, DefaultScreen(m_x)));
  ExpectColumnsBlendedOver(kBelow);
  EXPECT_TRUE(ClickReachesTheWindowBelow(kClear));
  EXPECT_FALSE(ClickReachesTheWindowBelow(kFaint)) << "a faintly drawn pixel is the bar's";
}

// A slide that turns under a drawing panel, a frame repainted under a shade.
TEST_P(AlphaWindowTest, WhatTheWindowBelowDrawsShowsThroughTheBarAsItDraws) {
  ShowBar();
  ExpectColumnsBlendedOver(kBelow);
  XSetWindowBackground(m_x, m_below, kBelowLater);
  XClearWindow(m_x, m_below);
  XSync(m_x, False);
  ExpectColumnsBlendedOver(kBelowLater);
  // A window inside the one below (a show's view in its frame) draws too.
  const Window inside = XCreateSimpleWindow(m_x, m_below, 0, 0, 1920, 1080, 0, 0, kBelow);
  XMapWindow(m_x, inside);
  XSync(m_x, False);
  ExpectColumnsBlendedOver(kBelow);
}

// A small window between the show and the bar (the pager over the slide) covers only part of the bar: each part of
// the bar shows the window under that part, and follows the one of them that draws.
TEST_P(AlphaWindowTest, EachPartOfTheBarShowsTheWindowUnderItAsThatWindowDraws) {
  constexpr int kCoveredColumns = 3;
  XSetWindowAttributes unmanaged{};
  unmanaged.override_redirect = True;
  unmanaged.background_pixel = kBelowLater;
  const Window pager = XCreateWindow(m_x, DefaultRootWindow(m_x), kBar.left - 50, kBar.top - 50,
                                     kCoveredColumns * kColumnWidth + 50, kBar.bottom - kBar.top + 100, 0,
                                     CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel,
                                     &unmanaged);
  XMapWindow(m_x, pager);
  XSync(m_x, False);
  ShowBar();
  const auto expectColumnsOver = [&](uint32_t underThePager) {
    for (int column = 0; column < static_cast<int>(std::size(kColumns)); ++column) {
      const uint32_t expected = Blended(kColumns[column], column < kCoveredColumns ? underThePager : kBelow);
      uint32_t shown = 0;
      EXPECT_TRUE(Await([&] { return Near(shown = ScreenAtColumn(column), expected, 3); }))
          << "column " << column << " shows " << std::hex << shown << ", not " << expected;
    }
  };
  expectColumnsOver(kBelowLater);
  constexpr uint32_t kPagerLater = 0x7050A0;
  XSetWindowBackground(m_x, pager, kPagerLater);
  XClearWindow(m_x, pager);
  XSync(m_x, False);
  expectColumnsOver(kPagerLater);
  XDestroyWindow(m_x, pager);
  XSync(m_x, False);
  ExpectColumnsBlendedOver(kBelow);
}

// A part of the bar drawn, cleared, and drawn again after the slide turned under it (the pager's number put away
// and shown again): it shows over the slide of now, not the one it was drawn over first.
TEST_P(AlphaWindowTest, WhereTheBarDrawsAgainItShowsOverWhatLiesBelowByThen) {
  constexpr uint32_t kDrawnLater = 0x64000000;
  const SIZE size{kBar.right - kBar.left, kBar.bottom - kBar.top};
  const auto presentClearColumnAs = [&](uint32_t pixel) {
    for (size_t i = 0; i < m_frame.size(); ++i) {
      if (static_cast<int>(i % size.cx) / kColumnWidth == kClear) m_frame[i] = pixel;
    }
    orva::win::CurrentDisplay().Present(m_window, m_frame.data(), size);
  };
  const auto expectClearColumn = [&](uint32_t expected) {
    uint32_t shown = 0;
    EXPECT_TRUE(Await([&] { return Near(shown = ScreenAtColumn(kClear), expected, 3); }))
        << "shows " << std::hex << shown << ", not " << expected;
  };
  ShowBar();
  presentClearColumnAs(kDrawnLater);
  expectClearColumn(Blended(kDrawnLater, kBelow));
  presentClearColumnAs(kColumns[kClear]);
  expectClearColumn(kBelow);
  XSetWindowBackground(m_x, m_below, kBelowLater);
  XClearWindow(m_x, m_below);
  XSync(m_x, False);
  ASSERT_TRUE(Await([&] { return Near(ScreenAtColumn(kFaint), Blended(kColumns[kFaint], kBelowLater), 3); }));
  presentClearColumnAs(kDrawnLater);
  expectClearColumn(Blended(kDrawnLater, kBelowLater));
}

// A panel put away and taken out again after the slide turned under it.
TEST_P(AlphaWindowTest, ABarShownAgainShowsWhatTheWindowBelowDrewWhileItWasHidden) {
  ShowBar();
  ExpectColumnsBlendedOver(kBelow);
  ShowWindow(m_window, SW_HIDE);
  XSetWindowBackground(m_x, m_below, kBelowLater);
  XClearWindow(m_x, m_below);
  XSync(m_x, False);
  ASSERT_TRUE(Await([&] { return Near(ScreenAtColumn(kFaint), kBelowLater, 3); }));
  ShowWindow(m_window, SW_SHOWNOACTIVATE);
  AwaitViewable();
  ExpectColumnsBlendedOver(kBelowLater);
}

// A drawing panel takes the pen over the whole slide, which shows through it.
TEST_P(AlphaWindowTest, ASeeThroughLayerShowsTheWindowBelowAndTakesThePointerWhereItIsFaintlyDrawn) {
  ShowBar(true);
  ExpectColumnsBlendedOver(kBelow);
  EXPECT_FALSE(ClickReachesTheWindowBelow(kFaint));
  EXPECT_TRUE(ClickReachesTheWindowBelow(kClear));
}

// A loading shade over a drawing panel over the show: each see-through window shows over what the screen shows
// beneath it, the windows below it composed over what lies below them, never over their own clear pixels.
TEST_P(AlphaWindowTest, AShadeOverTheBarShowsOverTheBarBlendedOverTheWindowBelow) {
  ShowBar();
  ExpectColumnsBlendedOver(kBelow);
  constexpr uint32_t kShade = 0x64000000;
  const SIZE size{kBar.right - kBar.left, kBar.bottom - kBar.top};
  m_shade = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"OrvaAlphaBar", L"", WS_POPUP, kBar.left, kBar.top,
                           size.cx, size.cy, nullptr, nullptr, nullptr, nullptr);
  orva::win::SetPerPixelAlpha(m_shade, true);
  ShowWindow(m_shade, SW_SHOWNOACTIVATE);
  const std::vector<uint32_t> shade(static_cast<size_t>(size.cx) * size.cy, kShade);
  orva::win::CurrentDisplay().Present(m_shade, shade.data(), size);
  for (int column = 0; column < static_cast<int>(std::size(kColumns)); ++column) {
    const uint32_t expected = Blended(kShade, Blended(kColumns[column], kBelow));
    uint32_t shown = 0;
    EXPECT_TRUE(Await([&] { return Near(shown = ScreenAtColumn(column), expected, 3); }))
        << "under the shade column " << column << " shows " << std::hex << shown << ", not " << expected;
  }
}

// A toolkit window fading in or out.
TEST_P(AlphaWindowTest, AWindowAtHalfOpacityShowsHalfOverTheWindowBelow) {
  m_window = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED, L"OrvaAlphaBar", L"", WS_POPUP,
                            kBar.left, kBar.top, kBar.right - kBar.left, kBar.bottom - kBar.top, nullptr, nullptr,
                            nullptr, nullptr);
  ShowWindow(m_window, SW_SHOWNOACTIVATE);
  const SIZE size{kBar.right - kBar.left, kBar.bottom - kBar.top};
  std::vector<uint32_t> white(static_cast<size_t>(size.cx) * size.cy, 0xFFFFFFFF);
  orva::win::CurrentDisplay().Present(m_window, white.data(), size);
  AwaitViewable();
  ASSERT_TRUE(SetLayeredWindowAttributes(m_window, 0, 0x80, LWA_ALPHA));
  const uint32_t expected = Blended(0x80808080, kBelow);
  uint32_t shown = 0;
  EXPECT_TRUE(Await([&] { return Near(shown = ScreenAtColumn(kClear), expected, 3); }))
      << "shows " << std::hex << shown << ", not " << expected;
}

INSTANTIATE_TEST_SUITE_P(Screens, AlphaWindowTest, ::testing::Values(false, true), [](const auto& info) {
  return info.param ? "UnderACompositingManager" : "WithoutACompositingManager";
});

// A desktop whose compositing manager starts or stops while the bar shows: the bar takes the visual that fits
// as it presents again, and shows blended all along.
class CompositingChangeTest : public AlphaWindowTest {};

TEST_P(CompositingChangeTest, TheBarFollowsACompositingManagerThatStartsAndStops) {
  const Window first = ShowBar();
  ExpectColumnsBlendedOver(kBelow);
  ASSERT_TRUE(StartCompositingManager());
  Window x = first;
  EXPECT_TRUE(Await([&] {
    PresentBar();
    x = static_cast<Window>(orva::win::NativeWindowOf(m_window));
    return Depth(x) == 32;
  })) << "the bar stayed a window of the screen's own visual";
  AwaitViewable();
  ExpectColumnsBlendedOver(kBelow);
  m_compositor.reset();
  ASSERT_TRUE(Await([&] { return XGetSelectionOwner(m_x, CompositingSelection()) == None; }));
  EXPECT_TRUE(Await([&] {
    PresentBar();
    x = static_cast<Window>(orva::win::NativeWindowOf(m_window));
    return Depth(x) == DefaultDepth(m_x, DefaultScreen(m_x));
  })) << "the bar stayed an alpha window with nothing to blend it";
  AwaitViewable();
  ExpectColumnsBlendedOver(kBelow);
}

INSTANTIATE_TEST_SUITE_P(Screens, CompositingChangeTest, ::testing::Values(false),
                         [](const auto&) { return "StartingWithout"; });

// A window with a child window in it cannot take another visual once it has per-pixel alpha; under a
// compositing manager it stays of the screen's own visual, and shows what lies below all the same.
class CompositedWithAChildTest : public AlphaWindowTest {};

TEST_P(CompositedWithAChildTest, ABarThatKeepsTheScreensVisualShowsBlendedOverTheWindowBelow) {
  m_window = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"OrvaAlphaBar", L"", WS_POPUP, kBar.left, kBar.top,
                            kBar.right - kBar.left, kBar.bottom - kBar.top, nullptr, nullptr, nullptr, nullptr);
  CreateWindowEx(0, L"OrvaAlphaBar", L"", WS_CHILD | WS_VISIBLE, 0, 190, 10, 10, m_window, nullptr, nullptr, nullptr);
  orva::win::SetPerPixelAlpha(m_window, true);
  ShowWindow(m_window, SW_SHOWNOACTIVATE);
  PresentBar();
  const Window x = AwaitViewable();
  EXPECT_EQ(Depth(x), DefaultDepth(m_x, DefaultScreen(m_x)));
  ExpectColumnsBlendedOver(kBelow);
}

INSTANTIATE_TEST_SUITE_P(Screens, CompositedWithAChildTest, ::testing::Values(true),
                         [](const auto&) { return "UnderACompositingManager"; });

}  // namespace
