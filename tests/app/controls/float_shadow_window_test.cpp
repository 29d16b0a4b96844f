// The side panel's shadow strip: 10 pixels wide along the panel's left edge,
// from below the caption to just above the main window's bottom.
#include <gtest/gtest.h>

#include "app/controls/float_shadow_window_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/display.h"
#include "platform/win/window_placement.h"
#include "tests/support/program_folder.h"

namespace {

class FloatShadowWindowTest : public orva::test::ProgramFolderTest {};

TEST_F(FloatShadowWindowTest, TheStripRunsAlongThePanelBelowTheCaptionAndHidesWithTheMainWindow) {
  orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
  DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = L"OrvaMainStandIn";
  RegisterClassEx(&windowClass);
  HWND main = CreateWindowEx(0, L"OrvaMainStandIn", L"Main", WS_POPUP | WS_VISIBLE, 100, 50, 1200, 800, nullptr,
                             nullptr, nullptr, nullptr);
  HWND pane = CreateWindowEx(0, L"OrvaMainStandIn", L"", WS_CHILD | WS_VISIBLE, 946, 50, 254, 750, main, nullptr,
                             nullptr, nullptr);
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

}  // namespace
