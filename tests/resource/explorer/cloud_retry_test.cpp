// The panel's first cloud list as the program asks for it at start-up: with
// the cloud out of reach the panel says so, and its retry, once the cloud is
// back, fills it.
#include <gtest/gtest.h>

#include "app/controls/more_button_layouts.h"
#include "platform/dui/language.h"
#include "resource/explorer/cloud_category_loader.h"
#include "tests/core/ui_pump.h"
#include "tests/resource/explorer/cloud_explorer_fixture.h"
#include "tests/support/cloudsim/resource_lists_module.h"

namespace orva::test {
namespace {

using CloudRetryTest = CloudExplorerTest;

TEST_F(CloudRetryTest, TheRetryOfAnUnreachableListAsksAgainAndFillsThePanelOnceTheCloudIsBack) {
  m_server.Add(std::make_unique<cloudsim::ResourceListsModule>());
  // Nothing listens on port 1 of the loopback: the request fails at once.
  PlatformHosts().lcHost = L"127.0.0.1:1";
  Group().ResetCategory();
  ASSERT_TRUE(CCloudCategoryLoader::GetInstance().Open(kCoursewareCategory));
  ASSERT_TRUE(PumpUntil([&] { return Group().IsNetless(); })) << "the panel did not say the cloud is out of reach";
  EXPECT_TRUE(InGroup(L"netless")->IsVisible());
  // The header names what failed, and no count of a list it does not have.
  const std::wstring courseware = DuiLib::CLanguage::GetText(177004).Str();
  EXPECT_EQ(InGroup(L"type_name")->GetText().Str(), courseware);
  EXPECT_TRUE(InGroup(L"type_count")->GetText().IsEmpty()) << InGroup(L"type_count")->GetText().Str();

  PointAtTheCloud();
  Click(L"refresh");
  ASSERT_TRUE(PumpUntil([&] { return Group().Content()->GetItemCount() > 0; })) << "the retry brought no list";
  EXPECT_FALSE(Group().IsNetless());
  EXPECT_FALSE(InGroup(L"netless")->IsVisible());
  EXPECT_FALSE(m_server.RequestsTo("/v0.6/coursewares/actions/query").empty());
  EXPECT_EQ(InGroup(L"type_name")->GetText().Str(), courseware) << "a count stands beside no name";
  EXPECT_EQ(InGroup(L"type_count")->GetText().Str(), std::to_wstring(Group().Content()->GetItemCount()));
}

}  // namespace
}  // namespace orva::test
