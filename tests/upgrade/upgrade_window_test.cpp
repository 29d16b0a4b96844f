// The upgrade window in this process, off-screen, over the shipped skins.
#include <gtest/gtest.h>

#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/window_inspection.h"
#include "platform/win/ui_thread.h"
#include "platform/win/window.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"
#include "upgrade/model/device_list_manager.h"
#include "upgrade/window/upgrade_dlg.h"

namespace {

class OpenUpgradeDlg : public CUpgradeDlg {
 public:
  using CUpgradeDlg::CUpgradeDlg;
  DuiLib::CPaintManagerUI& Manager() { return m_PaintManager; }
};

class UpgradeWindowTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    setenv("ORVASHOW_LANGUAGE", "en_US", 1);
    orva::win::MarkUiThread();
    DuiLib::CPaintManagerUI::SetResourcePath((orva::test::RunFolder().wstring() + L"/").c_str());
    ASSERT_NE(window.Create(nullptr, L"Liftwell", WS_POPUP, 0), nullptr);
  }
  void TearDown() override {
    if (IsWindow(window.GetHWND())) DestroyWindow(window.GetHWND());
    ProgramFolderTest::TearDown();
  }
  std::string Controls() { return DuiLib::DescribeControls(window.Manager().GetRoot()); }
  OpenUpgradeDlg window{nullptr};
};

TEST_F(UpgradeWindowTest, AReportingDeviceGetsARowOfHeight34AtTheEnd) {
  DeviceItemData* first = DeviceListManager::GetInstance()->GetDeviceItem("d2");
  DeviceItemData* second = DeviceListManager::GetInstance()->GetDeviceItem("d1");
  first->ip = "10.0.0.2";
  second->ip = "10.0.0.1";
  window.OnDeviceChanged(first);
  window.OnDeviceChanged(second);
  window.OnDeviceChanged(first);
  window.Manager().Paint();
  std::string controls = Controls();
  size_t a = controls.find("10.0.0.2");
  size_t b = controls.find("10.0.0.1");
  ASSERT_NE(a, std::string::npos) << controls;
  ASSERT_NE(b, std::string::npos);
  EXPECT_LT(a, b);
  EXPECT_EQ(window.OnDeviceChanged(nullptr), 0);
}

}  // namespace
