// The classroom tools' members of the frame's command services, as the frame
// reaches them through its forwarder once start-up installed them: the 3D
// presentation tool counts only while its window shows.
#include <gtest/gtest.h>

#include "app/services/ui_command_services.h"
#include "classroom/tools/classroom_tool_owner.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

class ClassroomToolOwnerTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallClassroomToolServices(); }
  void TearDown() override { UninstallClassroomToolServices(); }
  static IUICommandServices& Ui() { return UICommandServicesSlot::Get(); }
};

TEST_F(ClassroomToolOwnerTest, TheThreeDToolCountsOnlyWhileItsWindowShows) {
  EXPECT_FALSE(Ui().IsCubeshowVisible()) << "no window";
  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = L"OrvaCubeshow";
  RegisterClassEx(&windowClass);
  HWND player = CreateWindowEx(0, L"OrvaCubeshow", L"Cubeshow", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(Ui().IsCubeshowVisible()) << "hidden";
  ShowWindow(player, SW_SHOW);
  EXPECT_TRUE(Ui().IsCubeshowVisible());
  DestroyWindow(player);
}

}  // namespace
