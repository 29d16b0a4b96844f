// Windows on the X display: every window an X window (a child window an X
// child of its parent's) with its class and title, showing what it painted;
// pointer input injected through the X server arrives as hit-tested
// non-client and client messages; the screen comes from XRandR.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "platform/gfx/window_dc.h"
#include "platform/win/display.h"
#include "platform/win/message_queue.h"
#include "platform/win/pointer_input.h"
#include "platform/win/screen.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_icon.h"
#include "tests/platform/gfx/window_pixels.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

struct SSeen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

std::vector<SSeen>* g_seen = nullptr;

LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCALCSIZE:
      if (wParam) reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0].top += 30;
      return 0;
    case WM_NCPAINT: {
      HDC dc = GetWindowDC(window);
      HBRUSH green = CreateSolidBrush(RGB(0, 200, 0));
      RECT caption{0, 0, 400, 30};
      FillRect(dc, &caption, green);
      DeleteObject(green);
      ReleaseDC(window, dc);
      return 0;
    }
    case WM_NCHITTEST:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_MOUSEMOVE:
      if (g_seen && GetParent(window) == nullptr) g_seen->push_back({message, wParam, lParam});
      if (message == WM_NCLBUTTONDOWN) return 0;  // no move loop in this test
      break;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

int g_menuFocusLost = 0;

LRESULT MenuProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KILLFOCUS) ++g_menuFocusLost;
  return DefWindowProc(window, message, wParam, lParam);
}

class X11DisplayTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.lpszClassName = L"OrvaDisplayed";
    RegisterClassEx(&windowClass);
    windowClass.lpfnWndProc = MenuProcedure;
    windowClass.lpszClassName = L"OrvaDisplayedMenu";
    RegisterClassEx(&windowClass);
  }
  void TearDown() override {
    if (m_x) XCloseDisplay(m_x);
    g_seen = nullptr;
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    ProgramFolderTest::TearDown();
  }

  uint32_t ScreenPixel(int x, int y) {
    XImage* image = XGetImage(m_x, DefaultRootWindow(m_x), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    uint32_t pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }

  void Click(int x, int y) {
    XTestFakeMotionEvent(m_x, -1, x, y, 0);
    XTestFakeButtonEvent(m_x, 1, True, 0);
    XTestFakeButtonEvent(m_x, 1, False, 0);
    XFlush(m_x);
  }

  Display* m_x = nullptr;
};

TEST_F(X11DisplayTest, WindowsAreXWindowsWithClassTitleAndChildrenAndShowTheirNonClientArea) {
  HWND frame = CreateWindowEx(0, L"OrvaDisplayed", L"Orva Frame", WS_POPUP | WS_VISIBLE, 1400, 600, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
  HWND child = CreateWindowEx(0, L"OrvaDisplayed", L"", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, frame, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  auto xFrame = static_cast<Window>(orva::win::NativeWindowOf(frame));
  auto xChild = static_cast<Window>(orva::win::NativeWindowOf(child));
  ASSERT_NE(xFrame, 0u);
  ASSERT_NE(xChild, 0u);
  XWindowAttributes attributes{};
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] {
    XGetWindowAttributes(m_x, xFrame, &attributes);
    return attributes.map_state == IsViewable && ScreenPixel(1500, 610) == 0x00C800;
  }));
  EXPECT_EQ(attributes.width, 400);
  EXPECT_EQ(attributes.height, 300);
  XClassHint hint{};
  ASSERT_TRUE(XGetClassHint(m_x, xFrame, &hint));
  EXPECT_STREQ(hint.res_class, "OrvaDisplayed");
  XFree(hint.res_name);
  XFree(hint.res_class);
  char* name = nullptr;
  ASSERT_TRUE(XFetchName(m_x, xFrame, &name));
  EXPECT_STREQ(name, "Orva Frame");
  XFree(name);
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  ASSERT_TRUE(XQueryTree(m_x, xChild, &root, &parent, &children, &count));
  if (children) XFree(children);
  EXPECT_EQ(parent, xFrame);
  XGetWindowAttributes(m_x, xChild, &attributes);
  EXPECT_EQ(attributes.y, 40);  // in the parent's client area, below its 30-pixel caption
  DestroyWindow(frame);
  EXPECT_EQ(orva::win::NativeWindowOf(child), 0u);
}

TEST_F(X11DisplayTest, ABurstOfPlacementsIsNotTakenBackByItsOwnEchoes) {
  HWND frame = CreateWindowEx(0, L"OrvaDisplayed", L"Orva Frame", WS_POPUP | WS_VISIBLE, 100, 100, 100, 100, nullptr,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(frame, nullptr);
  for (int step = 1; step <= 20; ++step) {
    SetWindowPos(frame, nullptr, 0, 0, 100 + step * 10, 100 + step * 5, SWP_NOMOVE | SWP_NOZORDER);
  }
  const auto xFrame = static_cast<Window>(orva::win::NativeWindowOf(frame));
  XWindowAttributes attributes{};
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] {
    XGetWindowAttributes(m_x, xFrame, &attributes);
    return attributes.width == 300 && attributes.height == 200;
  }));
  // The echoes come after the server has made the last size; none may undo it.
  orva::test::PumpMessagesUntil([] { return false; }, 500);
  RECT rect{};
  GetWindowRect(frame, &rect);
  EXPECT_EQ(rect.right - rect.left, 300);
  EXPECT_EQ(rect.bottom - rect.top, 200);
  DestroyWindow(frame);
}

TEST_F(X11DisplayTest, ABigIconIsTheXWindowsIconInStraightArgb) {
  HWND frame = CreateWindowEx(0, L"OrvaDisplayed", L"Iconic", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr,
                              nullptr, nullptr, nullptr);
  auto xFrame = static_cast<Window>(orva::win::NativeWindowOf(frame));
  ASSERT_NE(xFrame, 0u);
  BITMAPINFO info{};
  info.bmiHeader.biWidth = 2;
  info.bmiHeader.biHeight = -1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP color = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  static_cast<uint32_t*>(bits)[0] = 0xFFFF0000u;  // opaque red
  static_cast<uint32_t*>(bits)[1] = 0x80800000u;  // half-transparent red, premultiplied
  ICONINFO iconInfo;
  iconInfo.hbmColor = color;
  HICON icon = CreateIconIndirect(&iconInfo);
  ASSERT_NE(icon, nullptr);

  SendMessage(frame, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  const Atom netIcon = XInternAtom(m_x, "_NET_WM_ICON", False);
  auto iconProperty = [&] {
    std::vector<unsigned long> values;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_x, xFrame, netIcon, 0, 1024, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success && data) {
      // Xlib hands 32-bit items over as longs, sign-extended.
      for (unsigned long i = 0; i < count; ++i) values.push_back(reinterpret_cast<unsigned long*>(data)[i] & 0xFFFFFFFFu);
      XFree(data);
    }
    return values;
  };
  EXPECT_TRUE(iconProperty().empty()) << "only the big icon is the window's icon";
  SendMessage(frame, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  std::vector<unsigned long> expected{2, 1, 0xFFFF0000u, 0x80FF0000u};
  EXPECT_TRUE(orva::test::PumpMessagesUntil([&] { return iconProperty() == expected; }));
  DestroyIcon(icon);
  DeleteObject(color);
  DestroyWindow(frame);
}

TEST_F(X11DisplayTest, InjectedClicksAreHitTestedIntoNonClientAndClientMessages) {
  std::vector<SSeen> seen;
  g_seen = &seen;
  HWND frame = CreateWindowEx(0, L"OrvaDisplayed", L"Clicked", WS_POPUP | WS_VISIBLE, 1400, 600, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
  XWindowAttributes attributes{};
  auto xFrame = static_cast<Window>(orva::win::NativeWindowOf(frame));
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] {
    XGetWindowAttributes(m_x, xFrame, &attributes);
    return attributes.map_state == IsViewable;
  }));
  Click(1500, 610);  // caption
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] {
    return std::any_of(seen.begin(), seen.end(), [](const SSeen& s) { return s.message == WM_NCLBUTTONUP; });
  }));
  auto down = std::find_if(seen.begin(), seen.end(), [](const SSeen& s) { return s.message == WM_NCLBUTTONDOWN; });
  ASSERT_NE(down, seen.end());
  EXPECT_EQ(down->wParam, static_cast<WPARAM>(HTCAPTION));
  EXPECT_EQ((down - 1)->message, WM_NCHITTEST);  // each pointer message is hit-tested first
  EXPECT_EQ(LOWORD(down->lParam), 1500);
  seen.clear();
  XTestFakeMotionEvent(m_x, -1, 1450, 700, 0);
  XFlush(m_x);
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] {
    return std::any_of(seen.begin(), seen.end(), [](const SSeen& s) { return s.message == WM_MOUSEMOVE; });
  }));
  auto move = std::find_if(seen.begin(), seen.end(), [](const SSeen& s) { return s.message == WM_MOUSEMOVE; });
  EXPECT_EQ(LOWORD(move->lParam), 50);  // client coordinates
  EXPECT_EQ(HIWORD(move->lParam), 70);
  POINT cursor{};
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 1450);
  DestroyWindow(frame);
}

// A window activated between the teacher's press and the layer's answer to it (a menu whose map notice came late)
// holds the keyboard as of a later moment than the press: the click still takes the keyboard to its window, and the
// menu hears that it lost it.
TEST_F(X11DisplayTest, AClickTakesTheKeyboardEvenFromAWindowActivatedAfterThePressWasMade) {
  HWND clicked = CreateWindowEx(0, L"OrvaDisplayed", L"Clicked", WS_POPUP | WS_VISIBLE, 1400, 600, 400, 300, nullptr,
                                nullptr, nullptr, nullptr);
  HWND menu = CreateWindowEx(0, L"OrvaDisplayed", L"Menu", WS_POPUP | WS_VISIBLE, 1000, 200, 200, 100, nullptr,
                             nullptr, nullptr, nullptr);
  const auto xClicked = static_cast<Window>(orva::win::NativeWindowOf(clicked));
  const auto xMenu = static_cast<Window>(orva::win::NativeWindowOf(menu));
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] {
    XWindowAttributes clickedAttributes{};
    XWindowAttributes menuAttributes{};
    XGetWindowAttributes(m_x, xClicked, &clickedAttributes);
    XGetWindowAttributes(m_x, xMenu, &menuAttributes);
    return clickedAttributes.map_state == IsViewable && menuAttributes.map_state == IsViewable;
  }));
  // While this connection holds the server, the press is made, and the menu is given the keyboard a moment later,
  // before the layer can answer the press.
  XGrabServer(m_x);
  XTestFakeMotionEvent(m_x, -1, 1500, 700, 0);
  XTestFakeButtonEvent(m_x, 1, True, 0);
  XSync(m_x, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  XSetInputFocus(m_x, xMenu, RevertToParent, CurrentTime);
  XTestFakeButtonEvent(m_x, 1, False, 0);
  XUngrabServer(m_x);
  XSync(m_x, False);
  EXPECT_TRUE(orva::test::PumpMessagesUntil([&] {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_x, &focus, &revert);
    return focus == xClicked;
  }, 3000)) << "the keyboard stayed with the window activated after the press";
  DestroyWindow(menu);
  DestroyWindow(clicked);
}

// A menu over the frame takes no activation: the server's keyboard stays with the frame while the menu holds the
// layer's focus. When the keyboard goes to another program, by a click into the office's view inside the frame or
// to a window of its own (a file dialog), the menu hears that it lost the focus, as it closes then.
TEST_F(X11DisplayTest, AWindowWithoutActivationLosesTheFocusWhenTheKeyboardGoesToAnotherProgram) {
  HWND frame = CreateWindowEx(0, L"OrvaDisplayed", L"Frame", WS_POPUP | WS_VISIBLE, 1400, 600, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
  const auto xFrame = static_cast<Window>(orva::win::NativeWindowOf(frame));
  const Window office = XCreateSimpleWindow(m_x, xFrame, 100, 100, 200, 150, 0, 0, 0xFFFFFF);
  const Window dialog = XCreateSimpleWindow(m_x, DefaultRootWindow(m_x), 200, 200, 200, 150, 0, 0, 0xFFFFFF);
  XMapWindow(m_x, office);
  XMapWindow(m_x, dialog);
  XSync(m_x, False);
  const auto focusIs = [&](Window wanted) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_x, &focus, &revert);
    return focus == wanted;
  };
  const struct {
    const char* to;
    std::function<void()> takeKeyboard;
  } cases[] = {
      {"the office's view in the frame", [&] { Click(1550, 750); }},
      {"another program's window", [&] {
         XSetInputFocus(m_x, dialog, RevertToParent, CurrentTime);
         XFlush(m_x);
       }},
  };
  for (const auto& step : cases) {
    SetForegroundWindow(frame);
    ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return focusIs(xFrame); })) << step.to;
    HWND menu = CreateWindowEx(WS_EX_NOACTIVATE | WS_EX_TOPMOST, L"OrvaDisplayedMenu", L"Menu", WS_POPUP | WS_VISIBLE,
                               1000, 200, 200, 100, nullptr, nullptr, nullptr, nullptr);
    SetFocus(menu);
    // The server's own notices of the menu's showing settle before the keyboard moves.
    orva::test::PumpMessagesUntil([] { return false; }, 200);
    g_menuFocusLost = 0;
    step.takeKeyboard();
    EXPECT_TRUE(orva::test::PumpMessagesUntil([] { return g_menuFocusLost > 0; }, 3000))
        << "the menu did not hear that the keyboard went to " << step.to;
    DestroyWindow(menu);
  }
  XDestroyWindow(m_x, dialog);
  XSync(m_x, False);
  DestroyWindow(frame);
}

// Only the pixels a context drew on go to the server, so what shows must stay
// the window's pixels: the drawn ones arrive, the others keep what they showed,
// and a frame from another buffer in between is sent whole.
TEST_F(X11DisplayTest, WhatAContextDrewArrivesAndTheRestOfTheWindowStaysAsShown) {
  constexpr int kLeft = 1500, kTop = 700, kWidth = 200, kHeight = 100;
  HWND frame = CreateWindowEx(0, L"OrvaDisplayed", L"", WS_POPUP | WS_VISIBLE, kLeft, kTop, kWidth, kHeight, nullptr,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(frame, nullptr);
  auto canvas = [&] { return orva::test::WindowPixels(frame, SIZE{kWidth, kHeight}); };
  auto screen = [&] {
    std::vector<COLORREF> pixels;
    XImage* image = XGetImage(m_x, DefaultRootWindow(m_x), kLeft, kTop, kWidth, kHeight, AllPlanes, ZPixmap);
    if (!image) return pixels;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y);
        pixels.push_back(RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF));
      }
    }
    XDestroyImage(image);
    return pixels;
  };
  auto draw = [&](COLORREF colour, POINT from, POINT to, int width) {
    HDC dc = GetDC(frame);
    orva::test::DrawPenLine(dc, from, to, width, colour);
    ReleaseDC(frame, dc);
  };
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return ScreenPixel(kLeft + 100, kTop + 10) == 0x00C800; }));
  HDC dc = GetDC(frame);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT client{0, 0, kWidth, kHeight - 30};
  FillRect(dc, &client, red);
  DeleteObject(red);
  ReleaseDC(frame, dc);
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return screen() == canvas(); })) << "the first picture";
  draw(RGB(0, 0, 255), {10, 10}, {120, 50}, 5);
  EXPECT_TRUE(orva::test::PumpMessagesUntil([&] { return screen() == canvas(); })) << "a line over it";
  std::vector<uint32_t> yellow(static_cast<size_t>(kWidth) * kHeight, 0xFFFFFF00u);
  orva::win::CurrentDisplay().Present(frame, yellow.data(), SIZE{kWidth, kHeight});
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return ScreenPixel(kLeft + 100, kTop + 10) == 0xFFFF00; }));
  draw(RGB(0, 255, 255), {150, 20}, {180, 60}, 3);
  EXPECT_TRUE(orva::test::PumpMessagesUntil([&] { return screen() == canvas(); })) << "a line after another buffer";
  DestroyWindow(frame);
}

TEST_F(X11DisplayTest, TheScreenComesFromTheDisplaysOutputs) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), DisplayWidth(m_x, DefaultScreen(m_x)));
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), DisplayHeight(m_x, DefaultScreen(m_x)));
  MONITORINFO info;
  ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONULL), &info));
  EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
}

}  // namespace
