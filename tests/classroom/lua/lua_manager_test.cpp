/*
 * Follows Lua events through the manager in both directions. Received texts are queued as jobs,
 * run in the sandbox on the job thread and delivered by a message to the frame window, whose
 * procedure calls the subscriber on the UI thread. Raised events go out over the line link, which
 * here only records them. The fixture installs the manager before a test makes its receivers, and
 * those are gone again before TearDown stops it.
 */
#include "classroom/lua/lua_manager.h"

#include <gtest/gtest.h>

#include <thread>

#include "app/services/lua_wrapper.h"
#include "core/log/log.h"
#include "tests/classroom/lua/test_pacing.h"
#include "tests/support/procedure_window.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace {

using orva::test::PumpMessagesUntil;

// Keeps each command number with its text in sending order; clearing linked plays a lost
// connection.
struct SRecordingLink : ILuaLineLink {
  bool IsLinked() override { return linked; }
  void Send(ULONG_PTR command, const std::string& text) override { sent.emplace_back(command, text); }
  bool linked = true;
  std::vector<std::pair<ULONG_PTR, std::string>> sent;
};

class CReceiver : public CLua_Wrapper {
 public:
  explicit CReceiver(std::initializer_list<const char*> names) {
    for (const char* name : names) RegisterLuaEvent(name);
  }
  void OnLuaEvent(const std::string& name, const std::string& argument) override {
    events.push_back(name + "=" + argument);
    // Once false it stays false, so a single delivery on another thread is enough to fail the
    // check, however many correct ones follow.
    onThread = onThread && std::this_thread::get_id() == uiThread;
  }
  std::vector<std::string> events;
  bool onThread = true;
  std::thread::id uiThread = std::this_thread::get_id();
};

// The frame's handler of the delivery message: the source is run with the record.
LRESULT FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != CLua_Manager::kDeliverMessage) return DefWindowProc(window, message, wParam, lParam);
  // Both parameters carry pointers: the source to call in wParam and the event record in lParam. A
  // null source answers 0, the same as a source that did not handle the record.
  const auto* source = reinterpret_cast<const DuiLib::CEventSource*>(wParam);
  return source != nullptr && (*source)(reinterpret_cast<void*>(lParam)) ? 1 : 0;
}

class LuaManagerTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    InitLogs();
    // Built here and not with the members, since the program folder and the logs have to exist
    // first. The host functions and the main window follow before any job is queued.
    m_manager = std::make_unique<CLua_Manager>(m_link, m_pacing, SLuaSandboxLimits{});
    m_manager->RegisterHostFunctions();
    m_manager->SetMainWindow(m_frame.Window());
    LuaManagerSlot::Install(m_manager.get());
  }
  void TearDown() override {
    // The thread is stopped while the window, the link and the slot are all still there for a job
    // that is under way.
    m_manager->Stop();
    LuaManagerSlot::Install(nullptr);
    ProgramFolderTest::TearDown();
  }
  // Runs the received texts, then a closing job, and waits for the closing job's delivery.
  void ReceiveAndSettle(CReceiver& receiver, const std::vector<std::string>& events) {
    // Jobs run one after another, so once the closing job arrives every earlier one is finished,
    // including those that deliver nothing. The receiver must be subscribed to lua_BrushPanel, or
    // the wait fails. The closing event is then removed, which leaves the test only its own.
    for (const std::string& text : events) m_manager->HandleLuaCopyData(text);
    m_manager->HandleLuaCopyData(R"({"key":"lua_BrushPanel","value":"end"})");
    ASSERT_TRUE(PumpMessagesUntil([&] { return !receiver.events.empty() && receiver.events.back() == "lua_BrushPanel=end"; }));
    receiver.events.pop_back();
  }

  SRecordingLink m_link;
  orva::test::CTestLuaPacing m_pacing;
  orva::test::CProcedureWindow m_frame{L"LuaTestFrame", &FrameProcedure};
  // Last member, so it is destroyed before the link, the pacing and the frame it was given.
  std::unique_ptr<CLua_Manager> m_manager;
};

TEST_F(LuaManagerTest, AReceivedJobReachesTheLatestSubscriberOnTheUiThread) {
  CReceiver earlier({"lua_PlayChangePage"});
  CReceiver later({"lua_PlayChangePage", "lua_BrushPanel", "lua_ShowBlackBoard"});
  ReceiveAndSettle(later, {R"({"key":"lua_PlayChangePage","value":"7"})"});
  EXPECT_EQ(later.events, std::vector<std::string>{"lua_PlayChangePage=7"});
  EXPECT_TRUE(later.onThread);
  EXPECT_TRUE(earlier.events.empty());
}

TEST_F(LuaManagerTest, ReceivedEventMessagesDeliverOnlyWhatAHostFunctionTakes) {
  // 1023 bytes is the longest argument taken; the case with one b added makes 1024 and is refused.
  const std::string longest(1023, 'a');
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> delivered;
  } kCases[] = {
      {"an argument", R"({"key":"lua_PlaySubjectTool","value":"ruler"})", {"lua_PlaySubjectTool=ruler"}},
      {"an event without argument", R"({"key":"lua_PlayNextPage","value":"ignored"})", {"lua_PlayNextPage="}},
      {"an empty argument", R"({"key":"lua_PlayChangePage","value":""})", {}},
      {"1023 bytes", R"({"key":"lua_ShowPanel","value":")" + longest + R"("})", {"lua_ShowPanel=" + longest}},
      {"1024 bytes", R"({"key":"lua_ShowPanel","value":")" + longest + R"(b"})", {}},
      {"a file loader", R"({"key":"dofile","value":"/etc/passwd"})", {}},
      {"a library table", R"({"key":"os","value":"x"})", {}},
      {"no value", R"({"key":"lua_PlayChangePage"})", {}},
      {"a value that is no text", R"({"key":"lua_PlayChangePage","value":{"a":1}})", {}},
      {"no JSON", "lua_PlayChangePage 3", {}},
      {"no object", R"(["lua_PlayChangePage","3"])", {}},
  };
  // Subscribed to each host function in the table, so an empty result means that the event was
  // refused, not that nobody listened.
  CReceiver receiver({"lua_PlaySubjectTool", "lua_PlayNextPage", "lua_PlayChangePage", "lua_ShowPanel", "lua_BrushPanel"});
  for (const auto& received : kCases) {
    ReceiveAndSettle(receiver, {received.text});
    EXPECT_EQ(receiver.events, received.delivered) << received.what;
    receiver.events.clear();
  }
  EXPECT_NE(LogText().find("event refused: argument of 1024 bytes"), std::string::npos);
}

TEST_F(LuaManagerTest, AStateMessageRunsTheMembersItHoldsThenItsOwnEventAndKeepsItsId) {
  CReceiver receiver({"lua_PlaySubjectTool", "lua_ShowPanel", "lua_PlayChangePage", "lua_BrushPanel"});
  // Level 3 means members 0 to 2, run by number whatever their order in the text. Member 0 gives
  // the pen, member 1 has a value but no key and is skipped, member 2 gives lua_ShowPanel=2, and
  // member 3 lies beyond the level. The message's own event, lua_PlayChangePage=4, comes last.
  m_manager->HandleLuaCopyDataCommand(
      R"({"id":9,"key":"lua_PlayChangePage","value":"4","level":3,"level_key2":"lua_ShowPanel","level_Value2":"2",)"
      R"("level_Value1":"x","level_key0":"lua_PlaySubjectTool","level_Value0":"pen","level_key3":"lua_ShowPanel","level_Value3":"3"})");
  // A level of two billion without a single member must still finish and run its own event.
  m_manager->HandleLuaCopyDataCommand(R"({"id":10,"key":"lua_ShowPanel","value":"5","level":2000000000})");
  // Neither an empty text nor broken JSON runs anything or changes the stored id, which stays at
  // 10.
  m_manager->HandleLuaCopyDataCommand("");
  m_manager->HandleLuaCopyDataCommand("{broken");
  ReceiveAndSettle(receiver, {});
  EXPECT_EQ(receiver.events, (std::vector<std::string>{"lua_PlaySubjectTool=pen", "lua_ShowPanel=2",
                                                       "lua_PlayChangePage=4", "lua_ShowPanel=5"}));
  EXPECT_EQ(m_manager->ReceivedSyncId(), 10);
}

TEST_F(LuaManagerTest, RaisedEventsGoToTheAudioProgramWithTheDistinctEarlierOnes) {
  CReceiver frame({"lua_PlayPPT", "lua_PlayChangePage"});
  // Each raise sends two texts: the event alone under command 1, then a state under 100 that
  // carries a running id and the events raised before it.
  m_manager->CallLuaEvent("lua_PlayPPT", "");
  m_manager->CallLuaEvent("lua_PlayChangePage", "3");
  m_manager->CallLuaEvent("lua_ShowPanel", "9");
  // Three events came earlier, so the level is 3, but member 1 has this event's own name and is
  // left out. The numbers are not closed up: members 0 and 2 remain.
  m_manager->CallLuaEvent("lua_PlayChangePage", "4");
  // The course start sends an empty state text and still uses up id 5, so the show end below gets
  // 6. The show end has no level and clears the history.
  m_manager->CallLuaEvent("lua_StartSyncCourse", R"({"dentry_id":"d"})");
  m_manager->CallLuaEvent("lua_OverPlayPPT", "");
  m_manager->SendLineCommand("");
  // From here nothing is sent: the one 1002 in the list comes from the linked call, and the raise
  // without a link does not enter the history either.
  m_link.linked = false;
  m_manager->CallLuaEvent("lua_PlayPPT", "");
  m_manager->SendLineCommand("");
  const std::vector<std::pair<ULONG_PTR, std::string>> expected{
      {1, "{\"key\":\"lua_PlayPPT\",\"value\":\"\"}\n"},
      {100, "{\"id\":1,\"key\":\"lua_PlayPPT\",\"level\":0,\"value\":\"\"}\n"},
      {1, "{\"key\":\"lua_PlayChangePage\",\"value\":\"3\"}\n"},
      {100, "{\"id\":2,\"key\":\"lua_PlayChangePage\",\"level\":1,\"level_Value0\":\"\",\"level_key0\":\"lua_PlayPPT\","
            "\"value\":\"3\"}\n"},
      {1, "{\"key\":\"lua_ShowPanel\",\"value\":\"9\"}\n"},
      {100, "{\"id\":3,\"key\":\"lua_ShowPanel\",\"level\":2,\"level_Value0\":\"\",\"level_Value1\":\"3\","
            "\"level_key0\":\"lua_PlayPPT\",\"level_key1\":\"lua_PlayChangePage\",\"value\":\"9\"}\n"},
      {1, "{\"key\":\"lua_PlayChangePage\",\"value\":\"4\"}\n"},
      {100, "{\"id\":4,\"key\":\"lua_PlayChangePage\",\"level\":3,\"level_Value0\":\"\",\"level_Value2\":\"9\","
            "\"level_key0\":\"lua_PlayPPT\",\"level_key2\":\"lua_ShowPanel\",\"value\":\"4\"}\n"},
      {1, "{\"key\":\"lua_StartSyncCourse\",\"value\":\"{\\\"dentry_id\\\":\\\"d\\\"}\"}\n"},
      {100, ""},
      {1, "{\"key\":\"lua_OverPlayPPT\",\"value\":\"\"}\n"},
      {100, "{\"id\":6,\"key\":\"lua_OverPlayPPT\",\"value\":\"\"}\n"},
      {1002, ""},
  };
  EXPECT_EQ(m_link.sent, expected);
  EXPECT_TRUE(m_manager->History().empty());
  EXPECT_TRUE(frame.events.empty()) << "a raise is this program's own: only the peer acts on it";
}

TEST_F(LuaManagerTest, ADestroyedWrapperLeavesEverySourceAndCutsTheHistoryAtItsNames) {
  CReceiver frame({"lua_PlayPPT"});
  auto panels = std::make_unique<CReceiver>(std::initializer_list<const char*>{"lua_ShowPanel", "lua_ClosePanel", "lua_ClearPanel"});
  for (const char* name : {"lua_PlayPPT", "lua_PlayChangePage", "lua_ClosePanel", "lua_PlayNextPage"}) {
    m_manager->CallLuaEvent(name, "");
  }
  // The history is cut at lua_ClosePanel, a name of the destroyed wrapper, and everything after it
  // goes too. So lua_PlayNextPage is lost although the wrapper never registered it, and two
  // entries stay.
  panels.reset();
  EXPECT_EQ(m_manager->History(), (LuaEventHistory{{L"lua_PlayPPT", L""}, {L"lua_PlayChangePage", L""}}));
  CReceiver closing({"lua_BrushPanel"});
  // lua_ClosePanel has no subscriber left, so it must deliver nothing and not reach the destroyed
  // object, while lua_PlayPPT still finds its receiver.
  ReceiveAndSettle(closing, {R"({"key":"lua_ClosePanel","value":""})", R"({"key":"lua_PlayPPT","value":""})"});
  EXPECT_EQ(frame.events, std::vector<std::string>{"lua_PlayPPT="});
}

TEST_F(LuaManagerTest, WithoutAMainWindowAJobDeliversNothingAndTheNextStillRuns) {
  CReceiver receiver({"lua_PlayChangePage", "lua_BrushPanel"});
  m_manager->SetMainWindow(nullptr);
  m_manager->HandleLuaCopyData(R"({"key":"lua_PlayChangePage","value":"2"})");
  m_manager->HandleLuaCopyData(R"({"key":"lua_PlayChangePage","value":"3"})");
  // With no window there is no delivery to wait for, so the log line of the second job is the sign
  // that the first did not hold up the thread.
  EXPECT_TRUE(PumpMessagesUntil([&] { return LogText().find("key:lua_PlayChangePage,value:3") != std::string::npos; }));
  // Stopped before the check, so no job can still be running when the list is read.
  m_manager->Stop();
  EXPECT_TRUE(receiver.events.empty());
}

}  // namespace
