// GetDC(NULL): a copy of the screen to read, on an X display and off-screen,
// whose drawing never reaches what shows.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gfx/window_dc.h"
#include "platform/win/display.h"
#include "platform/win/window.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace {

LRESULT PaintBlue(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  HBRUSH blue = CreateSolidBrush(RGB(10, 20, 230));
  RECT all{0, 0, 60, 40};
  FillRect(dc, &all, blue);
  DeleteObject(blue);
  EndPaint(window, &paint);
  return 0;
}

// The parameter picks the display: true for X11, false for off-screen.
class ScreenDcTest : public orva::test::ProgramFolderTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    if (GetParam()) {
      // A skip in SetUp leaves out the test body, but TearDown still runs.
      if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
      ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    }
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = PaintBlue;
    windowClass.lpszClassName = L"OrvaScreenPainted";
    RegisterClassEx(&windowClass);
  }
  void TearDown() override {
    // The chosen display outlives a test, so it is set back to off-screen for whatever runs next.
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    ProgramFolderTest::TearDown();
  }
  static COLORREF ScreenPixel(int x, int y) {
    // Takes a new context for each reading, because a context holds the screen as it was when
    // taken and would not follow later changes.
    HDC screen = GetDC(nullptr);
    const COLORREF pixel = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return pixel;
  }
};

TEST_P(ScreenDcTest, ScreenContextReadsWhatShowsAndDrawsNothingOnIt) {
  HWND window = CreateWindowEx(0, L"OrvaScreenPainted", L"", WS_POPUP | WS_VISIBLE, 300, 200, 60, 40, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  UpdateWindow(window);
  // A window may reach the X screen some time after it was painted, so the test pumps and rereads.
  // (330, 220) is the middle of the window, which spans 300 to 359 by 200 to 239.
  ASSERT_TRUE(orva::test::PumpMessagesUntil([] { return ScreenPixel(330, 220) == RGB(10, 20, 230); }));
  // One column left of the window, so the blue is the window's and not the whole screen's.
  EXPECT_NE(ScreenPixel(299, 220), RGB(10, 20, 230));

  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT over{300, 200, 360, 240};
  FillRect(screen, &over, red);
  EXPECT_EQ(GetPixel(screen, 330, 220), RGB(255, 0, 0));
  DeleteObject(red);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  orva::test::PumpWindowMessages();
  // A fresh copy still reads blue after the release, so the red stayed in the released context.
  EXPECT_EQ(ScreenPixel(330, 220), RGB(10, 20, 230));
  DestroyWindow(window);
}

INSTANTIATE_TEST_SUITE_P(Displays, ScreenDcTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "X11" : "OffScreen"; });

}  // namespace
