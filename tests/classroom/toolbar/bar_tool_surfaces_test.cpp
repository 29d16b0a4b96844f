// The bar's modes on the real drawing panel over a window standing for the
// show, on an X server with a window manager: which of the two a teacher's
// press meets decides whether she draws or turns the slide.
#include "classroom/toolbar/bar_tool_surfaces.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "classroom/panels/extern_panel_manager.h"
#include "classroom/panels/panel_window_ui.h"
#include "platform/dui/window_backend.h"
#include "platform/win/display.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/platform/win/scripted_window.h"
#include "tests/support/program_folder.h"
#include "tests/support/recording_frame_services.h"
#include "tests/support/window_pump.h"

// Last: the X headers define short macro names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

class BarToolSurfacesTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ProgramFolderTest::SetUp();
    orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent);
    DuiLib::ChooseWindowBackend(DuiLib::BackendChoice::DisplayIfPresent);
    ASSERT_TRUE(orva::test::UseShippedResources());
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    m_handler = [this](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message == WM_LBUTTONDOWN) ++m_showPresses;
      return std::nullopt;
    };
    m_show = orva::test::CreateScriptedWindow(&m_handler, L"OrvaTestShow", L"", WS_POPUP | WS_VISIBLE);
    SetWindowPos(m_show, HWND_TOP, 0, 0, 1920, 1080, SWP_SHOWWINDOW);
    g_hSlideShowWnd = m_show;
  }
  void TearDown() override {
    CExternPanelManager::GetInstance().ClosePanel();
    orva::test::PumpMessagesUntil([] { return CPanelWindowUI::Current() == nullptr; });
    g_hSlideShowWnd = nullptr;
    if (m_show) DestroyWindow(m_show);
    orva::test::PumpWindowMessages();
    if (m_x) XCloseDisplay(m_x);
    ProgramFolderTest::TearDown();
  }
  // A short stroke as a teacher's hand makes it, in the middle of the screen.
  void Stroke() {
    XTestFakeMotionEvent(m_x, -1, 700, 500, 0);
    XTestFakeButtonEvent(m_x, 1, True, 0);
    for (int x = 720; x <= 900; x += 20) XTestFakeMotionEvent(m_x, -1, x, 520, 0);
    XTestFakeButtonEvent(m_x, 1, False, 0);
    XFlush(m_x);
  }
  size_t Strokes() {
    CPanelWindowUI* panel = CExternPanelManager::GetInstance().Panel();
    return panel && panel->GetPanelView() ? panel->GetPanelView()->ShapeCount() : 0;
  }

  orva::test::CRecordingFrameServices m_services;
  Display* m_x = nullptr;
  orva::test::WindowHandler m_handler;
  HWND m_show = nullptr;
  std::atomic<int> m_showPresses{0};
  CBarToolSurfaces m_surfaces;
};

}  // namespace

// Under load the panel's repaint comes late; a stroke right after the pen is chosen again over a panel left clear
// by the arrow went through it to the show, which took the press as a click and turned the slide.
TEST_F(BarToolSurfacesTest, APenChosenAgainOverThePanelTheArrowLeftClearTakesTheVeryNextStroke) {
  ASSERT_TRUE(m_surfaces.ApplyToPanel(RuleOf(EToolMode::kPen), true));
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return CExternPanelManager::GetInstance().Panel() != nullptr; }));
  ASSERT_TRUE(m_surfaces.ApplyToPanel(RuleOf(EToolMode::kPointer), false));
  // The arrow's clear panel lets the show take the pointer.
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] {
    XTestFakeMotionEvent(m_x, -1, 960, 300, 0);
    XTestFakeButtonEvent(m_x, 1, True, 0);
    XTestFakeButtonEvent(m_x, 1, False, 0);
    XFlush(m_x);
    return orva::test::PumpMessagesUntil([&] { return m_showPresses > 0; }, 300);
  }));
  const int pressesBefore = m_showPresses;

  ASSERT_TRUE(m_surfaces.ApplyToPanel(RuleOf(EToolMode::kPen), false));
  Stroke();
  EXPECT_TRUE(orva::test::PumpMessagesUntil([&] { return Strokes() == 1; })) << "the stroke drew nothing";
  orva::test::PumpMessagesUntil([] { return false; }, 300);
  EXPECT_EQ(m_showPresses, pressesBefore) << "the stroke's press reached the show";
}
