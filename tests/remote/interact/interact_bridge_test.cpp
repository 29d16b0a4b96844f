// The phone's interactive-classroom operations, as the tool bar hands them on
// from message 4044, become clicks on the plug-in's tools and JSON commands
// through its method entry.
#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "core/text/string_convert.h"
#include "remote/interact/mobile_interact_class.h"
#include "remote/users/mobile_oper_state.h"
#include "tests/remote/interact/recording_kyr_player.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

using StreamValue = std::variant<int32_t, std::wstring>;

// As the packet processor posts it: a new stream, its cursor after the writes.
LPARAM PostedStream(const std::vector<StreamValue>& values) {
  auto* stream = new CByteStream(128);
  for (const auto& value : values) {
    if (auto word = std::get_if<int32_t>(&value)) stream->WriteInt(*word);
    if (auto text = std::get_if<std::wstring>(&value)) stream->WriteWString(*text);
  }
  return reinterpret_cast<LPARAM>(stream);
}

Json::Value Command(const char* business, const char* command) {
  Json::Value root;
  root["business_id"] = business;
  root["cmd_id"] = command;
  return root;
}

Json::Value Command(const char* business, const char* command, const std::string& value) {
  Json::Value root = Command(business, command);
  Json::Reader().parse(value, root["value"]);
  return root;
}

class InteractBridgeTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    KyrPlayerHost::Install(plugin);
    CMobileOperState::GetInstance()->Clear();
  }
  void TearDown() override {
    KyrPlayerHost::Install(nullptr);
    CMobileOperState::GetInstance()->Clear();
    ProgramFolderTest::TearDown();
  }
  // The plug-in commands sent, parsed; a click shows as {"click": index}.
  std::vector<Json::Value> Calls() {
    std::vector<Json::Value> calls;
    for (const SKyrCall& call : plugin->calls) {
      Json::Value parsed;
      if (call.method == "Start") {
        parsed["click"] = call.toolIndex;
      } else {
        EXPECT_EQ(call.method, "handle_phone_remote_cmd");
        EXPECT_NE(call.argument.find("\n   "), std::string::npos) << "styled JSON: " << call.argument;
        EXPECT_TRUE(Json::Reader().parse(call.argument, parsed)) << call.argument;
      }
      calls.push_back(parsed);
    }
    plugin->calls.clear();
    return calls;
  }
  std::shared_ptr<SRecordingKyrPlayer> plugin = std::make_shared<SRecordingKyrPlayer>();
  CMobileInteractClass bridge;
};

TEST_F(InteractBridgeTest, NetworkIdsAndOperationsBecomePluginClicksAndCommands) {
  auto click = [](int index) {
    Json::Value call;
    call["click"] = index;
    return call;
  };
  struct SCase {
    WPARAM networkId;
    LPARAM operation;
    std::vector<Json::Value> calls;
  };
  // Each row after the ones before it: the random selection starts before it stops.
  const std::vector<SCase> cases = {
      {1, 1, {click(1)}},
      {5, 1, {click(5)}},
      {6, 1, {click(7)}},
      {7, 1, {click(8)}},
      {8, 1, {click(9)}},
      {6, 2, {Command("responder", "stop")}},
      {3, 2, {}},
      {3, 4, {Command("send_task", "end")}},
      {3, 10, {Command("send_task", "exit")}},
      {3, 16, {Command("send_task", "get_quiz_progress")}},
      {3, PostedStream({9, 1}), {Command("send_task", "show_exam_progress")}},
      {3, PostedStream({9, 2}), {Command("send_task", "hide_exam_progress")}},
      {3, PostedStream({9}), {Command("send_task", "show_exam_progress")}},
      {3, PostedStream({17, L"{\"sid\":\"s1\",\"tag\":2}"}),
       {Command("send_task", "tag_student", "{\"sid\":\"s1\",\"tag\":2}")}},
      {3, PostedStream({18, L"{\"sid\":\"s1\"}"}), {Command("send_task", "get_answering", "{\"sid\":\"s1\"}")}},
      {3, PostedStream({17, L"[1, 2]"}), {}},
      {3, PostedStream({17, L"{not json"}), {}},
      {3, PostedStream({18, L""}), {}},
      {3, PostedStream({17, L"{\"a\":\"" + std::wstring(70000, L'x') + L"\"}"}), {}},
      {8, 4, {}},  // the end of a selection that never began
      {8, PostedStream({3, 4}), {Command("random_select", "start", "{\"num\":4}")}},
      {8, 4, {Command("random_select", "stop")}},
      {8, 13, {Command("random_select", "restart")}},
      {8, 2, {Command("random_select", "exit")}},
      {2, 4, {}},
      {0, 1, {}},
      {9, 1, {}},
      {0, PostedStream({9, 1}), {}},
      {9, PostedStream({3, 4}), {}},
      {3, 3, {}},  // no operation goes bare as 3
      {3, 0, {}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    bridge.OnInteractClassOper(cases[i].networkId, cases[i].operation);
    EXPECT_EQ(Calls(), cases[i].calls) << "row " << i;
  }
}

TEST_F(InteractBridgeTest, TheRandomToolsFlagsFollowThePhone) {
  bridge.OnInteractClassOper(8, 1);
  EXPECT_TRUE(bridge.RandomOpen()) << "opened before the plug-in clicks it";
  bridge.OnInteractClassOper(8, PostedStream({3, 2}));
  EXPECT_TRUE(bridge.RandomStarted());
  bridge.OnInteractClassOper(8, 4);
  EXPECT_FALSE(bridge.RandomStarted());
  CMobileOperState::GetInstance()->SetOperState(kRandomRunning);
  bridge.OnInteractClassOper(8, 2);
  EXPECT_FALSE(bridge.RandomOpen());
  EXPECT_EQ(CMobileOperState::GetInstance()->GetOperState(), kInteractIdle) << "a closed tool shows nothing running";
  bridge.OnInteractClassOper(3, PostedStream({9, 1}));
  EXPECT_TRUE(bridge.BeginSent());
}

TEST(InteractIdsTest, NetworkIdsMapToButtonsAndPluginButtonsBack) {
  for (int id = -1; id <= 10; ++id) {
    const std::optional<int> button = CMobileInteractClass::NetworkID2ButtonID(id);
    EXPECT_EQ(button, id >= 1 && id <= 8 ? std::optional(id + 3) : std::nullopt) << id;
  }
  const std::vector<std::pair<int, std::optional<int>>> plugin = {
      {0, 0}, {1, 1}, {5, 5}, {6, std::nullopt}, {7, 6}, {8, std::nullopt}, {9, 8}, {10, std::nullopt}};
  for (const auto& [button, networkId] : plugin) EXPECT_EQ(CMobileInteractClass::ButtonID2NetworkID(button), networkId);
}

}  // namespace
}  // namespace orva::test
