// On a real X server: a stroke injected through XTest on the brush panel
// brings the overlay exactly over the view, shows ink while the pointer
// moves, lands on the view at release, and the overlay goes after the repaint.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "classroom/ink/panel_case_wnd.h"
#include "classroom/panels/panel_window_ui.h"
#include "platform/dui/window_backend.h"
#include "platform/gfx/window_dc.h"
#include "platform/win/display.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "tests/support/frame_png.h"
#include "tests/support/recording_frame_services.h"
#include "tests/support/window_pump.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

// The screen's pixel as the X server shows it, 0x00RRGGBB.
uint32_t ScreenPixel(Display* display, int x, int y) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0xFFFFFFFF;
  const auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

// Where ORVA_TEST_SHOTS names a folder, the screen is kept there for a person to look at.
void KeepScreen(Display* display, const char* name) {
  const char* folder = std::getenv("ORVA_TEST_SHOTS");
  if (!folder) return;
  const int width = DisplayWidth(display, DefaultScreen(display));
  const int height = DisplayHeight(display, DefaultScreen(display));
  XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, width, height, AllPlanes, ZPixmap);
  if (!image) return;
  orva::win::SFrame frame{SIZE{width, height}, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) frame.pixels.push_back(0xFF000000 | (XGetPixel(image, x, y) & 0xFFFFFF));
  }
  XDestroyImage(image);
  orva::test::SaveFramePng(frame, std::filesystem::path(folder) / name);
}

}  // namespace

TEST(X11OverlayTest, AnInjectedStrokeShowsLiveOnTheOverlayAndLandsOnTheView) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent);
  DuiLib::ChooseWindowBackend(DuiLib::BackendChoice::DisplayIfPresent);
  DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
  orva::test::CRecordingFrameServices services;
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);

  // What the panel lies over: a white window covering the screen, as a slide show would.
  WNDCLASSEX description;
  description.lpfnWndProc = &DefWindowProc;
  description.lpszClassName = L"OrvaTestShow";
  RegisterClassEx(&description);
  HWND below = CreateWindowEx(0, L"OrvaTestShow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(below, nullptr);
  HDC dc = GetDC(below);
  RECT all{0, 0, 1920, 1080};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &all, white);
  DeleteObject(white);
  ReleaseDC(below, dc);
  auto* panel = new CPanelWindowUI();
  panel->Show(below, true);
  panel->SetPenColor(0x4437EA);
  CPanelViewUI* view = panel->GetPanelView();
  ASSERT_NE(view, nullptr);
  // Shown once its grey close strip shows over the white window.
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] {
    const uint32_t pixel = ScreenPixel(display, 50, 30);
    return pixel != 0 && pixel != 0xFFFFFF;
  }));
  const uint32_t untouched = ScreenPixel(display, 900, 700);
  const uint32_t strip = ScreenPixel(display, 50, 30);

  XTestFakeMotionEvent(display, -1, 400, 500, 0);
  XTestFakeButtonEvent(display, 1, True, 0);
  XFlush(display);
  CPanelCaseWnd& overlay = CPanelCaseWnd::GetInstance();
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return overlay.GetHwnd() != nullptr; }));
  RECT covered{};
  GetWindowRect(overlay.GetHwnd(), &covered);
  EXPECT_EQ(covered.left, 0);
  EXPECT_EQ(covered.top, 0);
  EXPECT_EQ(covered.right, view->GetWidth());
  EXPECT_EQ(covered.bottom, view->GetHeight());

  for (int x = 420; x <= 800; x += 20) {
    XTestFakeMotionEvent(display, -1, x, 500, 0);
    XFlush(display);
    orva::test::PumpWindowMessages();
  }
  // Ink during the drag, before the view has the stroke.
  EXPECT_TRUE(orva::test::PumpMessagesUntil([&] { return ScreenPixel(display, 600, 500) == 0xEA3744; }));
  EXPECT_EQ(view->ShapeCount(), 0u);
  // The overlay shows the screen as it was under it.
  EXPECT_EQ(ScreenPixel(display, 900, 700), untouched);
  EXPECT_EQ(ScreenPixel(display, 50, 30), strip);
  KeepScreen(display, "overlay-drawing.png");

  XTestFakeButtonEvent(display, 1, False, 0);
  XFlush(display);
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return view->ShapeCount() == 1; }));
  EXPECT_TRUE(orva::test::PumpMessagesUntil([&] { return overlay.GetHwnd() == nullptr; }));
  EXPECT_TRUE(orva::test::PumpMessagesUntil([&] { return ScreenPixel(display, 600, 500) == 0xEA3744; }));
  KeepScreen(display, "overlay-landed.png");

  DestroyWindow(panel->GetHWND());
  DestroyWindow(below);
  orva::test::PumpWindowMessages();
  XCloseDisplay(display);
}
