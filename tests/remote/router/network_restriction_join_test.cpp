// The options dialog's network row driven by the forward-rule client against
// the classroom router of the loopback cloud, the two joined by the adapter
// the program installs.
#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <thread>

#include "app/settings/app_settings.h"
#include "net/http_task_manager.h"
#include "remote/router/network_restriction_adapter.h"
#include "tests/account/options/options_dialog_fixture.h"
#include "tests/support/cloudsim/router_module.h"

namespace orva::test {
namespace {

using namespace std::chrono_literals;

class NetworkRestrictionJoinTest : public OptionsDialogTest {
 protected:
  void SetUp() override {
    OptionsDialogTest::SetUp();
    engine.Initialize();
    router = &server.AddModule<cloudsim::RouterModule>();
    GetAppSettings()->WriteInt(setting::kRouterPort, server.Port());
    SetNetworkRestriction(&restriction);
  }
  void TearDown() override {
    SetNetworkRestriction(nullptr);
    OptionsDialogTest::TearDown();
  }
  void SubnetRule(const char* target) {
    Json::Value rule;
    rule["d"] = "127.0.0.0/24";
    rule["j"] = target;
    Json::Value rules(Json::arrayValue);
    rules.append(rule);
    router->SetRules(rules);
  }
  // Serves the window's messages, the client's answers among them, until the button says the text.
  bool ButtonSays(const std::wstring& text) {
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (In(L"btnNetControl")->GetText().Str() != text) {
      if (std::chrono::steady_clock::now() > end) return false;
      if (!ServeOneMessage()) std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  cloudsim::CloudServer server;
  cloudsim::RouterModule* router = nullptr;
  CNetworkControl control{&engine, [] {
                            return std::vector<SAdapterInfo>{{"eth0", kAdapterTypeEthernet, true, {1, 2}, "127.0.0.23"}};
                          }};
  CNetworkRestrictionAdapter restriction{control};
  // Last, so its workers end before anything their answers reach.
  CHttpTaskManager engine;
};

TEST_F(NetworkRestrictionJoinTest, TheButtonRestrictsAndOpensTheClassroomNetworkThroughTheRouter) {
  SubnetRule("ACCEPT");
  Open();
  ASSERT_TRUE(ButtonSays(L"Restrict the classroom network"));
  EXPECT_TRUE(In(L"btnNetControl")->IsVisible());
  EXPECT_TRUE(In(L"NetControlLayout")->IsVisible());

  Click(L"btnNetControl");
  ASSERT_TRUE(ButtonSays(L"Open the classroom network"));
  EXPECT_EQ(router->Rules().size(), 8u) << "the seeded rule and the seven of the rule set";
  EXPECT_EQ(router->Rules()[1u]["d"].asString(), "127.0.0.0/24");
  EXPECT_EQ(router->Rules()[1u]["j"].asString(), "REJECT");

  Click(L"btnNetControl");
  ASSERT_TRUE(ButtonSays(L"Restrict the classroom network"));
  EXPECT_EQ(server.RequestsTo("/api/rules/forward/del").size(), 1u);
}

TEST_F(NetworkRestrictionJoinTest, AReopenedDialogShowsTheRestrictionTheRouterHolds) {
  SubnetRule("REJECT");
  Open();
  ASSERT_TRUE(ButtonSays(L"Open the classroom network"));
  PostMessage(m_dialogWindow, WM_CLOSE, 0, 0);
  ServePending();
  ASSERT_FALSE(IsWindow(m_dialogWindow));

  SubnetRule("ACCEPT");
  Open();
  ASSERT_TRUE(ButtonSays(L"Restrict the classroom network"));
  EXPECT_EQ(server.RequestsTo("/api/rules/forward").size(), 2u) << "one query per opening";
}

TEST_F(NetworkRestrictionJoinTest, AnUnreachableRouterKeepsTheRowHidden) {
  GetAppSettings()->WriteInt(setting::kRouterPort, 1);
  Open();
  ASSERT_TRUE(ButtonSays(L"The classroom network cannot be reached"));
  EXPECT_FALSE(In(L"btnNetControl")->IsVisible());
  EXPECT_FALSE(In(L"NetControlLayout")->IsVisible());
}

}  // namespace
}  // namespace orva::test
