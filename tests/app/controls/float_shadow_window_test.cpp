// The side panel's shadow strip: 10 pixels wide along the panel's left edge,
// from below the caption to just above the main window's bottom, a soft
// shadow over what lies beside the panel on a screen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/controls/float_shadow_window_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/display.h"
#include "platform/win/window_placement.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

class FloatShadowWindowTest : public orva::test::ProgramFolderTest {
 protected:
  void MakeMainWindow() {
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = L"OrvaMainStandIn";
    RegisterClassEx(&windowClass);
    m_main = CreateWindowEx(0, L"OrvaMainStandIn", L"Main", WS_POPUP | WS_VISIBLE, 100, 50, 1200, 800, nullptr,
                            nullptr, nullptr, nullptr);
    m_pane = CreateWindowEx(0, L"OrvaMainStandIn", L"", WS_CHILD | WS_VISIBLE, 946, 50, 254, 750, m_main, nullptr,
                            nullptr, nullptr);
  }
  HWND m_main = nullptr;
  HWND m_pane = nullptr;
};

TEST_F(FloatShadowWindowTest, TheStripRunsAlongThePanelBelowTheCaptionAndHidesWithTheMainWindow) {
  orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
  MakeMainWindow();
  HWND main = m_main;
  HWND pane = m_pane;
  CFloatShadowWindowUI::AdjustShadow();  // nothing to place yet
  CFloatShadowWindowUI::SetMainWindow(main);
  CFloatShadowWindowUI::SetDockPane(pane);
  CFloatShadowWindowUI::Create(main);
  ASSERT_NE(CFloatShadowWindowUI::GetInstance(), nullptr);
  HWND strip = CFloatShadowWindowUI::GetInstance()->GetHWND();
  ASSERT_NE(strip, nullptr);
  RECT rect{};
  GetWindowRect(strip, &rect);
  EXPECT_EQ(rect.left, 1300 - 254 - 14);
  EXPECT_EQ(rect.top, 50 + 50);
  EXPECT_EQ(rect.right - rect.left, 10);
  EXPECT_EQ(rect.bottom - rect.top, 747);
  ShowWindow(main, SW_MINIMIZE);
  CFloatShadowWindowUI::AdjustShadow();
  EXPECT_FALSE(IsWindowVisible(strip));
  DestroyWindow(main);
}

// Whatever lies beside the panel shows through the strip's shadow, darkest at its outer edge, on a screen
// without a compositing manager too.
TEST_F(FloatShadowWindowTest, WhatLiesBesideThePanelShowsThroughTheStripDarkened) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
  Display* x = XOpenDisplay(nullptr);
  ASSERT_NE(x, nullptr);
  MakeMainWindow();
  constexpr uint32_t kBeside = 0xE0E0E0;  // the office's view beside the panel
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = kBeside;
  const Window beside = XCreateWindow(x, DefaultRootWindow(x), 900, 50, 300, 800, 0, CopyFromParent, InputOutput,
                                      CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapWindow(x, beside);
  XSync(x, False);
  CFloatShadowWindowUI::SetMainWindow(m_main);
  CFloatShadowWindowUI::SetDockPane(m_pane);
  CFloatShadowWindowUI::Create(m_main);
  ASSERT_NE(CFloatShadowWindowUI::GetInstance(), nullptr);
  RECT strip{};
  GetWindowRect(CFloatShadowWindowUI::GetInstance()->GetHWND(), &strip);
  const auto screenAt = [&](int column) {
    XImage* image = XGetImage(x, DefaultRootWindow(x), strip.left + column, strip.top + 300, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xFFFFFFFFu;
    const auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  };
  // The shadow's picture is black at alpha 0x3C at its outer edge, 0x06 at its inner one.
  const auto darkened = [&](uint32_t alpha) { return (kBeside & 0xFF) * (255 - alpha) / 255; };
  uint32_t outer = 0;
  uint32_t inner = 0;
  EXPECT_TRUE(orva::test::PumpMessagesUntil([&] {
    outer = screenAt(0);
    inner = screenAt(9);
    return std::abs(static_cast<int>(outer & 0xFF) - static_cast<int>(darkened(0x3C))) <= 3 &&
           std::abs(static_cast<int>(inner & 0xFF) - static_cast<int>(darkened(0x06))) <= 3;
  })) << "the strip shows " << std::hex << outer << " to " << inner;
  XDestroyWindow(x, beside);
  XCloseDisplay(x);
  DestroyWindow(m_main);
  orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
}

}  // namespace
