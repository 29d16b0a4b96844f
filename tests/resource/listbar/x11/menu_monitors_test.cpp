// The menu on a display with two monitors side by side, as the window
// manager's test display sets them up: opened near the projector's edges it
// flips there, and near the teacher screen's edge on that screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/display.h"
#include "platform/win/screen.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "resource/listbar/menu_ui.h"
#include "tests/support/program_folder.h"

namespace {

// Opens one menu window at chosen anchors on an x11 display and compares its rectangle with exact
// pixel values. SetUp picks the display and creates the menu; each OpenAt call then moves that
// same window, sets its two entries again and places it. TearDown also runs after a skip, and it
// sets the display choice to OffScreen.
class MenuMonitorsTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
    ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"zh_CN"));
    ASSERT_NE(m_menu.Create(nullptr, L"MenuUI", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW), nullptr);
  }
  void TearDown() override {
    // There is no window to destroy when SetUp skipped or failed before Create.
    if (m_menu.GetHWND()) DestroyWindow(m_menu.GetHWND());
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    ProgramFolderTest::TearDown();
  }
  RECT OpenAt(POINT anchor) {
    m_menu.SetPosition(anchor);
    m_menu.HideAllEntries();
    m_menu.ShowEntry(L"menu_import");
    m_menu.ShowEntry(L"menu_clearup");
    m_menu.PlaceMenu();
    RECT placed{};
    GetWindowRect(m_menu.GetHWND(), &placed);
    return placed;
  }
  CMenuUI m_menu;
};

std::vector<LONG> Corners(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

TEST_F(MenuMonitorsTest, TheMenuFlipsAtTheEdgesOfItsAnchorsMonitor) {
  ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  // The menu measures 140 by 69: its bottom sits on the anchor, so its top is 1050 - 69 = 981.
  EXPECT_EQ(Corners(OpenAt({1930, 1050})), (std::vector<LONG>{1930, 981, 2070, 1050}))
      << "on the projector only the bottom edge is near";
  EXPECT_EQ(Corners(OpenAt({3800, 100})), (std::vector<LONG>{3660, 100, 3800, 169}));
  // Unflipped it would reach 1850 + 140 = 1990, onto the projector, so it opens leftwards from
  // 1710.
  EXPECT_EQ(Corners(OpenAt({1850, 100})), (std::vector<LONG>{1710, 100, 1850, 169}));
}

}  // namespace
