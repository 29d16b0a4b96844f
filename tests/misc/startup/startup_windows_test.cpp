// The splash and the loading shade as the frame uses them: where a window
// laid over the frame goes, the modal splash ended from the frame's start-up
// worker, and the shade's text wrapped at 600 pixels with its row fitted.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/controls/gif_anim_ui.h"
#include "misc/startup/shade_window.h"
#include "misc/startup/startup_window.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/resource_misses.h"
#include "platform/win/display.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"
#include "tests/misc/run_folder_skins.h"
#include "tests/support/event_bus_frame.h"
#include "tests/support/frame_png.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

std::array<LONG, 4> Corners(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

TEST(OverMainFrameTest, KeepsTheTopOnTheScreenAndStepsInFromTheLeft) {
  EXPECT_EQ(Corners(OverMainFrameRect({-8, -8, 1928, 1048}, true)), (std::array<LONG, 4>{-2, 0, 1928, 1045}));
  EXPECT_EQ(Corners(OverMainFrameRect({100, 50, 900, 650}, false)), (std::array<LONG, 4>{103, 50, 897, 647}));
}

class StartupWindowsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(UseTheRunFoldersSkins());
    DuiLib::CResourceMisses::Clear();
    MoveWindow(bus.Window(), 100, 50, 800, 600, TRUE);
  }
  void TearDown() override {
    CloseShadeWindow();
    PumpWindowMessages();
    ProgramFolderTest::TearDown();
  }
  static std::wstring Misses() {
    std::wstring misses;
    for (const std::wstring& miss : DuiLib::CResourceMisses::List()) misses += miss + L"\n";
    return misses;
  }

  CEventBusFrame bus;
};

TEST_F(StartupWindowsTest, TheSplashIsMadeOnlyToBeShownAndThenLiesOverTheFrame) {
  CStartupWindow& splash = *CStartupWindow::GetInstance();
  splash.ShowOverMainFrame(bus.Window(), false);
  EXPECT_EQ(splash.GetHWND(), nullptr) << "hiding a splash never made makes none";
  splash.ShowOverMainFrame(bus.Window(), true);
  ASSERT_NE(splash.GetHWND(), nullptr);
  RECT placed{};
  GetWindowRect(splash.GetHWND(), &placed);
  EXPECT_EQ(Corners(placed), (std::array<LONG, 4>{103, 50, 897, 647}));
  splash.ShowOverMainFrame(bus.Window(), false);
  EXPECT_FALSE(IsWindowVisible(splash.GetHWND()));
  EXPECT_TRUE(Misses().empty()) << fs::path(Misses()).string();
  DestroyWindow(splash.GetHWND());
}

// The frame's start-up worker ends the splash from its own thread once the host is up.
TEST_F(StartupWindowsTest, TheModalSplashEndsWhenTheWorkerClosesIt) {
  CStartupWindow& splash = *CStartupWindow::GetInstance();
  std::atomic<bool> closed{false};
  std::thread worker([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(splash.GetHWND() != nullptr && IsWindowVisible(splash.GetHWND())) &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
    splash.Close();
    closed = true;
  });
  splash.ShowModal(bus.Window());
  worker.join();
  EXPECT_TRUE(closed);
  EXPECT_EQ(splash.GetHWND(), nullptr) << "the modal loop ended with the window";
}

TEST_F(StartupWindowsTest, TheShadeWrapsALongTextAtSixHundredPixelsAndFitsItsRow) {
  CloseShadeWindow();
  EXPECT_EQ(CShadeWindow::Existing(), nullptr) << "a close without a show makes nothing";
  ShowShadeWindow(bus.Window(), L"Opening", true);
  CShadeWindow* shade = CShadeWindow::Existing();
  ASSERT_NE(shade, nullptr);
  std::wstring text;
  for (int i = 0; i < 12; ++i) text += L"Opening the presentation, please wait. ";
  ShowShadeWindow(bus.Window(), text, true);
  EXPECT_EQ(CShadeWindow::Existing(), shade) << "a second show reuses the shade";
  DuiLib::CPaintManagerUI& manager = shade->GetPaintManager();
  auto* tip = static_cast<DuiLib::CLabelUI*>(manager.FindControl(L"loading_tip"));
  auto* loading = manager.FindControl(L"loading");
  EXPECT_LE(tip->GetFixedWidth(), CShadeWindow::kTextWrapWidth);
  EXPECT_GT(tip->GetFixedWidth(), CShadeWindow::kTextWrapWidth - 100);
  EXPECT_GT(tip->GetFixedHeight(), 30) << "several lines";
  EXPECT_EQ(manager.FindControl(L"content")->GetFixedWidth(),
            tip->GetFixedWidth() + tip->GetPadding().left + tip->GetPadding().right + loading->GetPadding().left +
                loading->GetPadding().right + loading->GetFixedWidth());
  RECT placed{};
  GetWindowRect(shade->GetHWND(), &placed);
  EXPECT_EQ(Corners(placed), (std::array<LONG, 4>{100, 50, 900, 650})) << "over the whole frame";
  UpdateWindow(shade->GetHWND());
  PumpWindowMessages();
  EXPECT_TRUE(SaveFramePng(orva::win::CaptureWindow(shade->GetHWND()),
                           ToolsFolder() / "captures" / "misc-startup" / "shade.png"));
  EXPECT_TRUE(Misses().empty()) << fs::path(Misses()).string();
  CloseShadeWindow();
  PumpWindowMessages();
  EXPECT_EQ(CShadeWindow::Existing(), nullptr) << "the shade goes with its window";
}

TEST_F(StartupWindowsTest, TheShadeHandsTheKeyboardBackToTheFrameAsItGoes) {
  ShowShadeWindow(bus.Window(), L"Opening", true);
  const HWND shade = CShadeWindow::Existing()->GetHWND();
  // A window manager gives the shown shade the keyboard; this display has none.
  SetFocus(shade);
  CloseShadeWindow();
  EXPECT_EQ(GetFocus(), bus.Window()) << "the frame's next click would first have to win the keyboard back";
  PumpWindowMessages();
  EXPECT_FALSE(IsWindow(shade));
}

}  // namespace
}  // namespace orva::test
