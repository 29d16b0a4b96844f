// Windows with per-pixel alpha over another program's window (a tool bar over
// a slide show) on a real X server under a window manager: where the window
// is clear or faint the window below shows and takes the click, never black;
// a compositing manager blends the translucent parts, and without one the
// drawn pixels show in their own colour.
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

constexpr RECT kBar{400, 300, 800, 500};
constexpr uint32_t kBelow = 0x208040;  // the other program's window, straight RGB
// The bar's frame: four columns of 100 pixels, premultiplied BGRA as the toolkit paints.
struct SColumn {
  uint32_t pixel;  // what the window presents
  uint32_t drawn;  // what shows without a compositing manager (0: the window below)
};
constexpr SColumn kColumns[] = {
    {0x00000000, 0},         // clear
    {0x20101010, 0},         // faint: a soft edge, no part of the drawn bar
    {0xC0906030, 0xBF7F3F},  // three quarters opaque: its own colour, not darkened
    {0xFFFF0000, 0xFF0000},  // opaque red
};

bool Await(const std::function<bool()>& done) { return orva::test::PumpMessagesUntil(done, 30000); }

class AlphaWindowTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    ASSERT_TRUE(orva::test::WindowManagerAnswers(m_x));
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
    if (m_window) DestroyWindow(m_window);
    if (m_x) XCloseDisplay(m_x);
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    m_compositor.reset();
    ProgramFolderTest::TearDown();
  }

  bool StartCompositingManager() {
    m_compositor = std::make_unique<orva::test::CChildProcess>("/usr/bin/xcompmgr", std::vector<std::string>{"-n"});
    const Atom selection = XInternAtom(m_x, "_NET_WM_CM_S0", False);
    return Await([&] { return XGetSelectionOwner(m_x, selection) != None; });
  }

  // The bar as the toolkit makes it: its alpha becomes its shape once it is created, then it shows and paints.
  Window ShowBar(bool onlyWhereBlended = false) {
    m_window = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"OrvaAlphaBar", L"", WS_POPUP, kBar.left, kBar.top,
                              kBar.right - kBar.left, kBar.bottom - kBar.top, nullptr, nullptr, nullptr, nullptr);
    if (onlyWhereBlended) {
      orva::win::SetSeeThroughWhereBlended(m_window);
    } else {
      orva::win::SetPerPixelAlpha(m_window, true);
    }
    ShowWindow(m_window, SW_SHOWNOACTIVATE);
    const SIZE size{kBar.right - kBar.left, kBar.bottom - kBar.top};
    std::vector<uint32_t> frame(static_cast<size_t>(size.cx) * size.cy);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = kColumns[(i % size.cx) / 100].pixel;
    orva::win::CurrentDisplay().Present(m_window, frame.data(), size);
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
    XImage* image = XGetImage(m_x, DefaultRootWindow(m_x), kBar.left + column * 100 + 50, kBar.top + 100, 1, 1,
                              AllPlanes, ZPixmap);
    if (!image) return 0xFFFFFFFF;
    const auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }

  static bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16}) {
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) {
        return false;
      }
    }
    return true;
  }

  // Straight colour of the premultiplied pixel over the window below, as a compositor blends it.
  static uint32_t Blended(uint32_t pixel) {
    const uint32_t alpha = pixel >> 24;
    uint32_t blended = 0;
    for (int shift : {0, 8, 16}) {
      const uint32_t value = ((pixel >> shift) & 0xFF) + ((kBelow >> shift) & 0xFF) * (255 - alpha) / 255;
      blended |= std::min<uint32_t>(value, 255) << shift;
    }
    return blended;
  }

  // A click where the bar is clear reaches the window below it.
  bool ClickReachesTheWindowBelow() {
    XTestFakeMotionEvent(m_x, DefaultScreen(m_x), kBar.left + 50, kBar.top + 100, CurrentTime);
    XTestFakeButtonEvent(m_x, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_x, 1, False, CurrentTime);
    XFlush(m_x);
    return Await([&] {
      XEvent event;
      return XCheckTypedWindowEvent(m_x, m_below, ButtonPress, &event) == True;
    });
  }

  Display* m_x = nullptr;
  Window m_below = 0;
  HWND m_window = nullptr;
  std::unique_ptr<orva::test::CChildProcess> m_compositor;
};

TEST_F(AlphaWindowTest, WithoutACompositingManagerOnlyTheDrawnPixelsShowInTheirOwnColour) {
  const Window x = ShowBar();
  EXPECT_EQ(Depth(x), DefaultDepth(m_x, DefaultScreen(m_x)));
  for (int column = 0; column < 4; ++column) {
    const uint32_t expected = kColumns[column].drawn ? kColumns[column].drawn : kBelow;
    uint32_t shown = 0;
    EXPECT_TRUE(Await([&] { return Near(shown = ScreenAtColumn(column), expected, 2); }))
        << "column " << column << " shows " << std::hex << shown << ", not " << expected;
  }
  EXPECT_TRUE(ClickReachesTheWindowBelow());
}

TEST_F(AlphaWindowTest, UnderACompositingManagerTheBarIsAnAlphaWindowBlendedOverTheWindowBelow) {
  ASSERT_TRUE(StartCompositingManager()) << "no compositing manager took the screen";
  const Window x = ShowBar();
  EXPECT_EQ(Depth(x), 32);
  for (int column = 0; column < 4; ++column) {
    const uint32_t expected = Blended(kColumns[column].pixel);
    uint32_t shown = 0;
    EXPECT_TRUE(Await([&] { return Near(shown = ScreenAtColumn(column), expected, 3); }))
        << "column " << column << " shows " << std::hex << shown << ", not " << expected;
  }
  EXPECT_TRUE(ClickReachesTheWindowBelow());
}

// A see-through layer that must take the pointer everywhere it is faintly drawn (a drawing panel) is one
// only where the screen blends; elsewhere it stays a plain window, every pixel its own.
TEST_F(AlphaWindowTest, ASeeThroughLayerIsAnAlphaWindowOnlyWhereTheScreenBlends) {
  const Window plain = ShowBar(true);
  EXPECT_EQ(Depth(plain), DefaultDepth(m_x, DefaultScreen(m_x)));
  EXPECT_TRUE(Await([&] { return Near(ScreenAtColumn(0), 0, 2); })) << "a clear pixel shows as the window's own";
  DestroyWindow(m_window);
  m_window = nullptr;
  ASSERT_TRUE(StartCompositingManager()) << "no compositing manager took the screen";
  const Window blended = ShowBar(true);
  EXPECT_EQ(Depth(blended), 32);
  EXPECT_TRUE(Await([&] { return Near(ScreenAtColumn(0), kBelow, 3); })) << "the window below shows through";
}

}  // namespace
