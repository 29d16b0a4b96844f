// The plug-in's own tools as the phones see them: each reported state a 3/17
// packet to the phone and a tool state kept for late phones, each command
// result the bridge's answer, the tool catalogue's descriptions and the tool
// box count on the event bus.
#include "classroom/plugin/kyr_tool_states.h"
#include "classroom/plugin/kyr_callbacks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/events/event_bus.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/dui/language.h"
#include "remote/interact/mobile_interact_class.h"
#include "remote/users/mobile_oper_state.h"
#include "remote/users/mobile_user_registry.h"
#include "tests/core/ui_pump.h"
#include "tests/remote/packet/packet_test_support.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

std::string Words(std::initializer_list<int32_t> words) {
  std::vector<uint8_t> bytes(words.size() * 4);
  std::memcpy(bytes.data(), std::data(words), bytes.size());
  return Hex(bytes);
}

// 3/17/tool with the payload words, as the phone reads it.
std::string Packet(int32_t tool, std::initializer_list<int32_t> payload) {
  const auto size = int32_t(16 + payload.size() * 4);
  return Words({size, 3, 17, tool}) + " " + Words(payload);
}

struct SToolboxCounts {
  bool OnEvent(SEventRecord* record) {
    counts.push_back(record->first);
    return true;
  }
  std::vector<intptr_t> counts;
};

class KyrToolStatesTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    InitLogs();
    ASSERT_TRUE(CMobileUserRegistry::GetInstance()->Register(kPhone, kUser, kConnectionKindLan, L"Ann"));
    CMobileOperState::GetInstance()->Clear();
  }
  void TearDown() override {
    CMobileOperState::GetInstance()->Clear();
    CMobileUserRegistry::GetInstance()->Unregister(kUser);
    ProgramFolderTest::TearDown();
  }
  std::vector<std::string> Sent() {
    std::vector<std::string> hex;
    for (const auto& packet : lan.SentTo(kPhone)) hex.push_back(Hex(packet));
    lan.sent.clear();
    return hex;
  }
  // The log lines written since the last call.
  std::string NewLog() {
    FlushLogs();
    const std::string all = LogText();
    const std::string fresh = all.substr(std::min(m_logSeen, all.size()));
    m_logSeen = all.size();
    return fresh;
  }
  int ToolState() { return CMobileOperState::GetInstance()->GetOperState(); }

  static constexpr PhoneSocket kPhone = 61;
  static constexpr uint32_t kUser = 901;
  CRecordingTransport lan{kConnectionKindLan};
  CMobileInteractClass bridge;
  size_t m_logSeen = 0;
};

TEST_F(KyrToolStatesTest, EachReportedStateReachesThePhoneAndIsKeptForLatePhones) {
  const struct {
    const char* report;
    std::vector<std::string> packets;
    int state;  // kept after the report
  } steps[] = {
      {R"({"business_id": "responder", "state": "begin"})", {}, 0},
      {R"({"business_id": "responder", "state": "ongoing"})", {Packet(6, {3})}, 13},
      {R"({"business_id": "responder", "state": "end"})", {Packet(6, {4})}, 14},
      {R"({"business_id": "responder", "state": "close"})", {Packet(6, {2})}, 0},
      {R"({"business_id": "random_select", "state": "init"})", {Packet(8, {1})}, 5},
      {R"({"business_id": "random_select", "state": "ongoing"})", {Packet(8, {3})}, 6},
      {R"({"business_id": "random_select", "state": "init"})", {}, 5},
      {R"({"business_id": "random_select", "state": "close"})", {Packet(8, {2})}, 0},
      {R"({"business_id": "random_select", "state": "init"})", {Packet(8, {1})}, 5},
      {R"({"business_id": "send_task", "state": "begin", "extra": {"is_progress_show": true}})",
       {Packet(3, {3}), Packet(3, {6}), Packet(3, {9, 1})}, 2},
      {R"({"business_id": "send_task", "state": "begin", "extra": {"is_progress_show": false}})",
       {Packet(3, {9, 2})}, 3},
      {R"({"business_id": "send_task", "state": "end"})", {Packet(3, {4})}, 4},
      {R"({"business_id": "send_task", "state": "begin"})", {Packet(3, {3}), Packet(3, {6})}, 1},
      {R"({"business_id": "send_task", "state": "close"})", {Packet(3, {10})}, 0},
      {R"({"state": "close"})", {}, 0},
      {R"({"business_id": "responder", "state": "ongoing", )", {}, 0},
      {R"({"business_id": "recorder", "state": "ongoing"})", {}, 0},
  };
  for (const auto& step : steps) {
    NotifyKyrToolState(step.report, bridge);
    EXPECT_EQ(Sent(), step.packets) << step.report;
    EXPECT_EQ(ToolState(), step.state) << step.report;
  }
  EXPECT_FALSE(bridge.BeginSent()) << "the task's close forgets that its beginning was told";
  EXPECT_TRUE(bridge.RandomOpen());
  NotifyKyrToolState(nullptr, bridge);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(KyrToolStatesTest, TheRandomPicksStudentsGoToThePhonesOnlyWithItsItems) {
  NotifyKyrToolState(R"({"business_id": "random_select", "state": "end"})", bridge);
  NotifyKyrToolState(R"({"business_id": "random_select", "state": "end", "extra": {"items": null}})", bridge);
  EXPECT_TRUE(Sent().empty());
  EXPECT_NE(NewLog().find("random_select end, items is null"), std::string::npos);
  NotifyKyrToolState(R"({"business_id": "random_select", "state": "end", "extra": {"items": [
      {"uid": "u1", "nick_name": "Lin", "sex": "1", "head_photo": ""},
      {"uid": "u2", "nick_name": "Mo", "sex": 2}]}})",
                     bridge);
  const std::vector<std::vector<uint8_t>> packets = lan.SentTo(kPhone);
  ASSERT_FALSE(packets.empty());
  const std::string students(packets[0].begin(), packets[0].end());
  EXPECT_NE(students.find("\"nick_name\" : \"Lin\""), std::string::npos) << students;
  EXPECT_NE(students.find("\"uid\" : \"u2\""), std::string::npos) << students;
  EXPECT_NE(students.find("\"sex\" : \"\""), std::string::npos) << "a sex that is no text is empty: " << students;
  EXPECT_EQ(ToolState(), 7);
}

TEST_F(KyrToolStatesTest, EachCommandResultGivesTheBridgeItsOperationToolAndResult) {
  const struct {
    const char* result;
    const char* answered;  // the bridge's line, null: none
  } cases[] = {
      {R"({"is_success": false, "business_id": "send_task", "cmd_id": "get_answering", "reason": "timeout"})",
       "InteractToolOperResponse, tool:6, Oper:18, nResult:7"},
      {R"({"is_success": true, "business_id": "push_screen", "cmd_id": "click"})",
       "InteractToolOperResponse, tool:5, Oper:1, nResult:1"},
      {R"({"is_success": true, "business_id": "quiz_tool", "cmd_id": "open"})",
       "InteractToolOperResponse, tool:5, Oper:3, nResult:1"},
      {R"({"is_success": false, "business_id": "random_select", "cmd_id": "start", "reason": "student_insufficient"})",
       "InteractToolOperResponse, tool:11, Oper:3, nResult:9"},
      {R"({"is_success": false, "business_id": "push_screen", "cmd_id": "start", "reason": "none_online_student"})",
       "InteractToolOperResponse, tool:5, Oper:3, nResult:3"},
      {R"({"is_success": false, "business_id": "push_screen", "cmd_id": "start", "reason": "not_exam"})", nullptr},
      {R"({"is_success": false, "business_id": "push_screen", "cmd_id": "start"})", nullptr},
      {R"({"is_success": true, "business_id": "send_task", "cmd_id": "tag_student", "value": {"uid": "u1"}})", nullptr},
      {R"({"business_id": "push_screen", "cmd_id": "start"})", nullptr},
  };
  for (const auto& c : cases) {
    NotifyKyrCommandResult(c.result, bridge);
    const std::string log = NewLog();
    if (c.answered != nullptr) {
      EXPECT_NE(log.find(c.answered), std::string::npos) << c.result << "\n" << log;
    } else {
      EXPECT_EQ(log.find("InteractToolOperResponse, tool:"), std::string::npos) << c.result << "\n" << log;
    }
    EXPECT_NE(log.find("BusinessNotifyCmdState start"), std::string::npos) << c.result;
  }
  // The tagging's result goes on as its value, before any line of the result.
  NotifyKyrCommandResult(R"({"is_success": true, "business_id": "send_task", "cmd_id": "tag_student"})", bridge);
  const std::string tagged = NewLog();
  EXPECT_NE(tagged.find("NotifyTagStudentResultToMobile, result:Failed"), std::string::npos) << tagged;
  EXPECT_EQ(tagged.find("BusinessNotifyState, json"), std::string::npos) << tagged;
  EXPECT_EQ(tagged.find("BusinessNotifyCmdState end"), std::string::npos) << tagged;
  // A failure without a reason: the start, the result's text and the end only.
  NotifyKyrCommandResult(R"({"is_success": false, "business_id": "push_screen"})", bridge);
  const std::string bare = NewLog();
  EXPECT_NE(bare.find("BusinessNotifyState, json"), std::string::npos);
  EXPECT_EQ(bare.find("InteractToolOperResponse 3"), std::string::npos);
  EXPECT_NE(bare.find("BusinessNotifyCmdState end"), std::string::npos);
}

TEST_F(KyrToolStatesTest, TheCatalogueAnswersEveryToolOfAKeyInItsOrderAndIsReadOnce) {
  const fs::path file = Root() / "tool.json";
  std::ofstream(file) << R"([{"toolKey": "timer", "icon": "img/timer.png", "n": 1}, 7,
      {"toolKey": "pick", "n": 2}, {"toolKey": "timer", "n": 3}, {"n": 4}])";
  CKyrToolCatalogue catalogue(FromFsPath(file));
  Json::Value answer;
  ASSERT_TRUE(Json::Reader().parse(catalogue.Information(R"({"tool_key": ["timer", 5, "pick"]})"), answer));
  // A key that is no text counts as empty, which the element without a key has.
  ASSERT_EQ(answer["tool"].size(), 4u) << answer;
  EXPECT_EQ(answer["tool"][0]["n"].asInt(), 1);
  EXPECT_EQ(answer["tool"][1]["n"].asInt(), 3);
  EXPECT_EQ(answer["tool"][2]["n"].asInt(), 4);
  EXPECT_EQ(answer["tool"][3]["n"].asInt(), 2);
  EXPECT_EQ(answer["tool"][0]["icon"].asString(), WideToUtf8(JoinPath(GetPlayerConfigDirectory(), L"img/timer.png")));
  EXPECT_EQ(catalogue.Information(R"({"tool_key": ["clock"]})"), "null\n");
  EXPECT_EQ(catalogue.Information(R"({"tool_key": "timer"})"), "null\n");
  EXPECT_EQ(catalogue.Information("not json"), "null\n");

  CKyrToolCatalogue missing(FromFsPath(Root() / "later.json"));
  EXPECT_FALSE(missing.Load());
  std::ofstream(Root() / "later.json") << R"([{"toolKey": "timer"}])";
  EXPECT_FALSE(missing.Load()) << "not tried again in the same run";
  EXPECT_EQ(missing.Information(R"({"tool_key": ["timer"]})"), "null\n");
}

TEST_F(KyrToolStatesTest, TheToolBoxCountIsBroadcastOnlyAsAnInteger) {
  CFrameStandIn frame;
  CEventBus* bus = CEventBus::GetInstance();
  bus->SetMainWindow(frame.Window());
  SToolboxCounts heard;
  bus->Subscribe(1039, MakeEventDelegate(&heard, &SToolboxCounts::OnEvent));
  for (const char* report : {R"({"enable_toolbox_num": 4})", R"({"enable_toolbox_num": "4"})",
                             R"({"enable_toolbox_num": 2.5})", R"({})", R"({"enable_toolbox_num": -1})"}) {
    NotifyKyrToolboxChange(report);
  }
  bus->Unsubscribe(1039, MakeEventDelegate(&heard, &SToolboxCounts::OnEvent));
  bus->SetMainWindow(nullptr);
  EXPECT_EQ(heard.counts, (std::vector<intptr_t>{4, -1}));
}

// The plug-in's host methods by name reach the same handling, and answer nothing but the descriptions.
TEST_F(KyrToolStatesTest, TheHostMethodsByNameReachTheToolsHandling) {
  EXPECT_EQ(AnswerKyrMethod("notify_state", R"({"business_id": "responder", "state": "ongoing"})"), std::nullopt);
  EXPECT_EQ(Sent(), std::vector<std::string>{Packet(6, {3})});
  EXPECT_EQ(ToolState(), 13);
  EXPECT_EQ(AnswerKyrMethod("notify_cmd_execution_result",
                            R"({"is_success": true, "business_id": "push_screen", "cmd_id": "click"})"),
            std::nullopt);
  EXPECT_EQ(Sent(), std::vector<std::string>{Packet(2, {6})});
  EXPECT_EQ(AnswerKyrMethod("get_tool_information", R"({"tool_key": ["none"]})"), std::optional<std::string>("null\n"));
  CMobileInteractClass::GetInstance()->ClearShowFlags();
}

}  // namespace
}  // namespace orva::test
