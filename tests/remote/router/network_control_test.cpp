#include "remote/router/network_control.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <condition_variable>
#include <mutex>

#include "app/settings/app_settings.h"
#include "net/http_task_manager.h"
#include "tests/support/cloudsim/router_module.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

using namespace std::chrono_literals;

AdapterSource OneAdapter(const std::string& address) {
  return [address] { return std::vector<SAdapterInfo>{{"eth0", kAdapterTypeEthernet, true, {1, 2}, address}}; };
}

Json::Value Parse(const std::string& text) {
  Json::Value value;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  reader->parse(text.data(), text.data() + text.size(), &value, nullptr);
  return value;
}

Json::Value Rule(const std::string& destination, const std::string& target) {
  Json::Value rule;
  rule["s"] = "any";
  rule["d"] = destination;
  rule["p"] = "all";
  rule["j"] = target;
  return rule;
}

class NetworkControlTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    engine.Initialize();
    router = &server.AddModule<cloudsim::RouterModule>();
    GetAppSettings()->WriteInt(setting::kRouterPort, server.Port());
  }
  // Each answer as the listeners are told of it.
  CNetworkControl::Listener Counter() {
    return [this](CNetworkControl&) {
      std::lock_guard lock(m_lock);
      ++m_answers;
      m_changed.notify_all();
    };
  }
  bool WaitForAnswers(int count) {
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, 20s, [&] { return m_answers >= count; });
  }
  void Rules(std::initializer_list<Json::Value> rules) {
    Json::Value list(Json::arrayValue);
    for (const auto& rule : rules) list.append(rule);
    router->SetRules(list);
  }

  cloudsim::CloudServer server;
  cloudsim::RouterModule* router = nullptr;
  std::mutex m_lock;
  std::condition_variable m_changed;
  int m_answers = 0;
  CNetworkControl control{&engine, OneAdapter("127.0.0.23")};
  // Last, so its workers end before anything their answers reach.
  CHttpTaskManager engine;
};

TEST_F(NetworkControlTest, TheRouterIsHostOneOfTheSubnetAndTheRuleSetNamesTheSubnetFirst) {
  CNetworkControl classroom(&engine, OneAdapter("192.168.5.23"));
  EXPECT_EQ(classroom.RouterAddress(), L"192.168.5.1");
  EXPECT_EQ(classroom.Subnet(), "192.168.5.0/24");
  const Json::Value body = Parse(classroom.RuleSetBody());
  ASSERT_EQ(body["rules"].size(), 7u);
  EXPECT_EQ(body["rules"][0]["d"].asString(), "192.168.5.0/24");
  EXPECT_EQ(body["rules"][0]["j"].asString(), "REJECT");
  EXPECT_EQ(body["rules"][0]["nd"].asString(), "True");
  for (Json::ArrayIndex i = 1; i < 7; ++i) EXPECT_EQ(body["rules"][i]["j"].asString(), "ACCEPT");
  EXPECT_EQ(CAppSettings(Home().wstring()).ReadString(setting::kRouterPort.section, setting::kRouterPort.key, L""),
            std::to_wstring(server.Port()));
  EXPECT_EQ(std::wstring(setting::kRouterPort.defaultValue), L"4100");
}

TEST_F(NetworkControlTest, QueryRestrictAndOpenFollowTheSubnetRule) {
  ASSERT_TRUE(control.QueryForwardRules(Counter()));
  ASSERT_TRUE(WaitForAnswers(1));
  EXPECT_EQ(control.State(), kNetStateUnknown);  // no subnet rule: the switch does nothing
  EXPECT_TRUE(control.OnRulesMessage());
  EXPECT_EQ(server.RequestsTo("/api/rules/forward").size(), 1u);

  Rules({Rule("127.0.0.0/24", "ACCEPT"), Rule("10.1.1.1", "ACCEPT")});
  ASSERT_TRUE(control.QueryForwardRules(nullptr));
  ASSERT_TRUE(WaitForAnswers(2));
  EXPECT_EQ(control.State(), kNetStateOpen);
  EXPECT_EQ(control.RuleCount(), 2);

  ASSERT_TRUE(control.OnRulesMessage());  // restrict
  ASSERT_TRUE(WaitForAnswers(3));
  EXPECT_EQ(control.State(), kNetStateRestricted);
  EXPECT_EQ(control.RuleCount(), 3);
  const auto posts = server.RequestsTo("/api/rules/forward");
  ASSERT_EQ(posts.back().method, "POST");
  EXPECT_EQ(posts.back().Header("Content-Type"), "application/json");
  EXPECT_EQ(router->Rules().size(), 9u);

  ASSERT_TRUE(control.OnRulesMessage());  // open
  ASSERT_TRUE(WaitForAnswers(4));
  EXPECT_EQ(control.State(), kNetStateOpen);
  EXPECT_EQ(server.RequestsTo("/api/rules/forward/del").size(), 1u);
  EXPECT_EQ(router->Rules().size(), 1u);  // the seeded subnet rule went with the set
}

TEST_F(NetworkControlTest, ALaterSubnetRuleWinsAndBadAnswersKeepTheState) {
  Rules({Rule("127.0.0.0/24", "ACCEPT"), Rule("127.0.0.0/24", "REJECT")});
  ASSERT_TRUE(control.QueryForwardRules(Counter()));
  ASSERT_TRUE(WaitForAnswers(1));
  EXPECT_EQ(control.State(), kNetStateRestricted);

  // Not JSON: ignored without telling anyone, the rules read before kept.
  server.Script("GET", "/api/rules/forward", cloudsim::Reply::Json("<html>"));
  server.Script("GET", "/api/rules/forward", cloudsim::Reply::Json(R"({"rules":[{"d":"127.0.0.0/24","j":"ACCEPT"}]})"));
  ASSERT_TRUE(control.QueryForwardRules(nullptr));
  ASSERT_TRUE(control.QueryForwardRules(nullptr));
  ASSERT_TRUE(WaitForAnswers(2));
  EXPECT_EQ(control.State(), kNetStateOpen);
}

TEST_F(NetworkControlTest, WithoutAnAdapterAddressNothingIsSent) {
  CNetworkControl offline(&engine, [] { return std::vector<SAdapterInfo>{}; });
  EXPECT_FALSE(offline.QueryForwardRules(Counter()));
  EXPECT_FALSE(offline.AddForwardRules());
  EXPECT_FALSE(offline.DeleteForwardRules());
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(NetworkControlTest, AnUnreachableRouterTellsTheQueryWithStateUnknown) {
  GetAppSettings()->WriteInt(setting::kRouterPort, 1);
  ASSERT_TRUE(control.QueryForwardRules(Counter()));
  ASSERT_TRUE(WaitForAnswers(1));
  EXPECT_EQ(control.State(), kNetStateUnknown);
}

}  // namespace
}  // namespace orva::test
