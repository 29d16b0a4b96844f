#include <gtest/gtest.h>

#include "tests/support/program_folder.h"
#include "upgrade/model/data_view_map.h"
#include "upgrade/model/device_list_manager.h"
#include "upgrade/package/upgrade_package_info.h"

namespace {

class CountingView : public IRefreshView {
 public:
  void Refresh(IData*) override { ++refreshes; }
  int refreshes = 0;
};

class DeviceListTest : public orva::test::ProgramFolderTest {
 protected:
  DeviceItemData* Row(const std::string& id, int32_t state, int32_t progress = 0) {
    DeviceItemData* item = list->GetDeviceItem(id);
    item->state = state;
    item->progress = progress;
    return item;
  }
  DeviceListManager* list = DeviceListManager::GetInstance();
};

TEST_F(DeviceListTest, RowsAreMadeOncePerIdAndNeverForAnEmptyOne) {
  EXPECT_EQ(list->GetDeviceItem(""), nullptr);
  EXPECT_TRUE(list->devices.empty());
  DeviceItemData* first = list->GetDeviceItem("d1");
  EXPECT_EQ(list->GetDeviceItem("d1"), first);
  EXPECT_EQ(first->owner, list);
  EXPECT_EQ(first->state, kStateWaiting);
  EXPECT_TRUE(first->online);
}

TEST_F(DeviceListTest, TheListStopsGrowingAtItsBound) {
  for (size_t i = 0; i < DeviceListManager::kMaxDevices; ++i) {
    ASSERT_NE(list->GetDeviceItem("d" + std::to_string(i)), nullptr);
  }
  EXPECT_EQ(list->GetDeviceItem("one-too-many"), nullptr);
  EXPECT_NE(list->GetDeviceItem("d7"), nullptr);
}

TEST_F(DeviceListTest, CountsAverageAndRemainingTime) {
  Row("a", kStateReceiving, 30);
  Row("b", kStateReceiving, 61);
  Row("c", kStateReceived, 10);
  Row("d", kStateUpgrading);
  Row("e", kStateSucceeded);
  Row("f", kStateWaiting);
  EXPECT_EQ(list->GetAverageProgress(), 45);
  EXPECT_EQ(list->CountByState(kMaskInProgress), 4);
  EXPECT_EQ(list->CountByState(kMaskDispatchCandidates), 3);
  EXPECT_EQ(list->GetRemainingSeconds(), 0);  // no package

  std::filesystem::create_directories(Home());
  UpgradePackageInfo package((Home() / "none.exe").wstring());
  package.size = 10485760;
  list->package = &package;
  Row("a", kStateReceiving, 50);
  Row("b", kStateReceiving, 80);
  EXPECT_EQ(list->GetRemainingSeconds(), 10);
  Row("a", kStateReceiving, 100);
  Row("b", kStateReceiving, 100);
  EXPECT_EQ(list->GetAverageProgress(), 0);
  EXPECT_EQ(list->GetRemainingSeconds(), 0);
  list->package = nullptr;
}

TEST_F(DeviceListTest, NotifyingReachesTheBoundViewOnly) {
  list->NotifyChange(nullptr);  // nothing bound yet: nothing happens
  auto* view = new CountingView();
  DataViewMap::GetInstance()->Bind(list, view);
  list->NotifyChange(nullptr);
  EXPECT_EQ(view->refreshes, 1);
  Row("a", kStateWaiting);
  list->RefreshAllItems();  // rows without views are skipped
  EXPECT_EQ(view->refreshes, 1);
}

}  // namespace
