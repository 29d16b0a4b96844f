// The manager as its callers see it: a command record in, the controller calls
// it caused and the finished-event record out; collapse, flush and shutdown.
#include "ppt/manager/ppt_controller_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/services/host_mode_word.h"
#include "app/settings/app_settings.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/core/ui_pump.h"
#include "tests/platform/win/scripted_window.h"
#include "tests/ppt/recording_controller.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

CByteStream* Command(const std::vector<int32_t>& values) {
  auto* stream = new CByteStream(256);
  for (int32_t value : values) stream->WriteInt(value);
  return stream;
}

// Subscriber of a finished-command event: keeps each record's ints and frees the stream.
struct CFinishedEvents {
  bool OnEvent(SEventRecord* record) {
    auto* stream = reinterpret_cast<CByteStream*>(record->first);
    std::vector<int32_t> values;
    stream->position = 0;
    while (stream->position + 4 <= stream->size) values.push_back(stream->ReadInt());
    delete stream;
    std::lock_guard<std::mutex> held(lock);
    records.push_back(values);
    return true;
  }
  size_t Count() {
    std::lock_guard<std::mutex> held(lock);
    return records.size();
  }
  std::mutex lock;
  std::vector<std::vector<int32_t>> records;
};

// The requester's side of a completion holder: the result each completion carried.
class CCompletions : public CEventDelegateBase {
 public:
  CCompletions() : CEventDelegateBase(this) {}
  CEventDelegateBase* Copy() const override { return new CForward(const_cast<CCompletions*>(this)); }
  bool Invoke(void*) override { return true; }
  std::unique_ptr<CEventDelegateList> Holder() {
    auto holder = std::make_unique<CEventDelegateList>();
    holder->Add(*this);
    return holder;
  }
  std::vector<int32_t> Results() {
    std::lock_guard<std::mutex> held(m_lock);
    return m_results;
  }

 private:
  class CForward : public CEventDelegateBase {
   public:
    explicit CForward(CCompletions* target) : CEventDelegateBase(target), m_target(target) {}
    CEventDelegateBase* Copy() const override { return new CForward(m_target); }
    bool Invoke(void* argument) override {
      auto* record = static_cast<SCompletionRecord*>(argument);
      std::lock_guard<std::mutex> held(m_target->m_lock);
      m_target->m_results.push_back(record->result->ReadInt());
      return true;
    }

   private:
    CCompletions* m_target;
  };
  std::mutex m_lock;
  std::vector<int32_t> m_results;
};

class ManagerTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    g_bPPTEmbedded = true;
    g_bPPTStartFailed = false;
    m_frame = std::make_unique<CFrameStandIn>();
    bus->SetMainWindow(m_frame->Window());
    for (int32_t id : {event_id::kControlCommandFinished, event_id::kInsertCommandFinished}) {
      bus->Subscribe(id, MakeEventDelegate(&finished, &CFinishedEvents::OnEvent));
    }
    manager = std::make_unique<CPPTControllerManager>(0, factory);
  }
  void TearDown() override {
    manager.reset();
    for (int32_t id : {event_id::kControlCommandFinished, event_id::kInsertCommandFinished}) {
      bus->Unsubscribe(id, MakeEventDelegate(&finished, &CFinishedEvents::OnEvent));
    }
    bus->SetMainWindow(nullptr);
    m_frame.reset();
    g_bPPTEmbedded = false;
    ProgramFolderTest::TearDown();
  }
  bool WaitForEvents(size_t count) {
    return PumpUntil([&] { return finished.Count() >= count; });
  }

  CEventBus* bus = CEventBus::GetInstance();
  std::shared_ptr<CRecordingFactory> factory = std::make_shared<CRecordingFactory>();
  CFinishedEvents finished;
  std::unique_ptr<CPPTControllerManager> manager;

 private:
  std::unique_ptr<CFrameStandIn> m_frame;
};

struct SCommandCase {
  const char* name;
  bool insert;
  std::vector<int32_t> command;
  std::vector<std::string> calls;
  std::vector<int32_t> event;
};

TEST_F(ManagerTest, EachCommandCallsItsOperationAndPublishesItsRecord) {
  const SCommandCase cases[] = {
      {"goto", false, {18, 3}, {"Goto(3)"}, {18, 1}},
      {"next reports the show state", false, {17}, {"Next"}, {17, 1, 1}},
      {"play from the first slide", false, {15}, {"Play(0)"}, {15, 1}},
      {"undo a count", false, {22, 2}, {"UndoUserActions(2)"}, {22, 1}},
      {"control code without action", false, {5}, {}, {5}},
      {"add slide", true, {1107}, {"AddSlide"}, {1107, 1}},
      {"unknown placeholder is left alone", true, {1099, 7, 8}, {}, {1099, 0}},
      {"unknown insert code", true, {1130}, {}, {1130}},
  };
  size_t seenCalls = 0;
  for (const SCommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = finished.Count();
    const int posted = c.insert ? manager->PostInsertCommand(Command(c.command))
                                : manager->PostControlCommand(Command(c.command), false);
    ASSERT_EQ(posted, 1);
    ASSERT_TRUE(WaitForEvents(before + 1));
    EXPECT_EQ(finished.records.back(), c.event);
    const std::vector<std::string> calls = factory->log->Calls();
    EXPECT_EQ(std::vector<std::string>(calls.begin() + seenCalls, calls.end()), c.calls);
    seenCalls = calls.size();
  }
}

TEST_F(ManagerTest, FiveNextSlidesQueuedBehindASlowCommandAdvanceOnceAndAllComplete) {
  CCompletions completions;
  factory->log->HoldGoto();
  manager->PostControlCommand(Command({18, 2}), false);
  for (int i = 0; i < 5; ++i) manager->PostControlCommand(Command({17}), false, completions.Holder());
  factory->log->Open();
  ASSERT_TRUE(WaitForEvents(2));
  ASSERT_TRUE(PumpUntil([&] { return completions.Results().size() == 5; }));
  EXPECT_EQ(factory->log->Calls(), (std::vector<std::string>{"Goto(2)", "Next"}));
  std::vector<int32_t> results = completions.Results();
  std::sort(results.begin(), results.end());
  EXPECT_EQ(results, (std::vector<int32_t>{0, 0, 0, 0, 1})) << "the collapsed four hear of their failure";
}

TEST_F(ManagerTest, ASaveAndCloseFlushesQueuedInsertsAndTheirRequestersHearOfIt) {
  CCompletions completions;
  factory->log->HoldGoto();
  manager->PostControlCommand(Command({18, 1}), false);  // keeps the flush pending while inserts arrive
  manager->PostControlCommand(Command({4}), false);
  for (int i = 0; i < 3; ++i) manager->PostInsertCommand(Command({1107}), completions.Holder());
  ASSERT_TRUE(PumpUntil([&] { return completions.Results().size() == 3; }));
  EXPECT_EQ(completions.Results(), (std::vector<int32_t>{0, 0, 0}));
  factory->log->Open();
  ASSERT_TRUE(WaitForEvents(2));
  manager->PostInsertCommand(Command({1107}));
  ASSERT_TRUE(WaitForEvents(3));
  EXPECT_EQ(finished.records.back(), (std::vector<int32_t>{1107, 1})) << "inserts after the save run again";
}

TEST_F(ManagerTest, CommandsDroppedByAHostCheckStillComplete) {
  CCompletions completions;
  g_bPPTEmbedded = false;
  manager->PostInsertCommand(Command({1107}), completions.Holder());
  manager->PostControlCommand(Command({15}), false, completions.Holder());
  ASSERT_TRUE(PumpUntil([&] { return completions.Results().size() == 2; }));
  EXPECT_EQ(completions.Results(), (std::vector<int32_t>{0, 0}));
  EXPECT_TRUE(factory->log->Calls().empty());
}

TEST_F(ManagerTest, AfterShutdownCommandsAreRefusedAndCompleted) {
  CCompletions completions;
  manager->StopThreads();
  EXPECT_EQ(manager->PostInsertCommand(Command({1107}), completions.Holder()), 0);
  EXPECT_EQ(manager->PostControlCommand(Command({15}), true, completions.Holder()), 0);
  EXPECT_EQ(completions.Results(), (std::vector<int32_t>{0, 0}));
  EXPECT_TRUE(factory->log->Calls().empty());
}

TEST_F(ManagerTest, EachThreadGetsItsOwnControllerAndKeepsIt) {
  CPPTController* mine = manager->GetPPTController();
  CPPTController* other = nullptr;
  std::thread([&] { other = manager->GetPPTController(); }).join();
  EXPECT_NE(mine, nullptr);
  EXPECT_NE(mine, other);
  EXPECT_EQ(manager->GetPPTController(), mine);
}

TEST_F(ManagerTest, SwitchingTheHostLetsEveryControllerGoAndMakesTheNewKind) {
  manager->GetPPTController();
  ASSERT_TRUE(PumpUntil([&] { return factory->Modes().size() == kInsertWorkerCount + 2; }));
  EXPECT_EQ(manager->ChangePPTMode(0), 0) << "already the mode";
  EXPECT_TRUE(factory->log->Calls().empty());

  EXPECT_EQ(manager->ChangePPTMode(1), 1);
  const std::vector<std::string> calls = factory->log->Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Close(other)"), kInsertWorkerCount + 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "QuitApplication"), kInsertWorkerCount + 2);
  EXPECT_FALSE(g_bPPTEmbedded.load());
  manager->GetPPTController();
  EXPECT_EQ(factory->Modes().back(), 1);
}

// The frame's thread stops the manager while a worker sends it a completion: the stop serves it as it waits.
TEST_F(ManagerTest, StoppingOnTheFramesThreadServesACompletionAWorkerIsSendingIt) {
  CCompletions completions;
  WindowHandler frame = [](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != kCompletionMessage) return std::nullopt;
    reinterpret_cast<CEventDelegateList*>(wParam)->Fire(reinterpret_cast<void*>(lParam));
    return 1;
  };
  manager->SetNotifyWindow(CreateScriptedWindow(&frame, L"OrvaStoppingFrame"));
  ASSERT_EQ(manager->PostControlCommand(Command({18, 2}), false, completions.Holder()), 1);
  // Without pumping this thread's messages: the worker runs the command and sends its completion here.
  const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (factory->log->Calls().empty() && std::chrono::steady_clock::now() < bound) std::this_thread::yield();
  ASSERT_EQ(factory->log->Calls(), std::vector<std::string>{"Goto(2)"});
  manager->StopThreads();
  EXPECT_EQ(completions.Results(), std::vector<int32_t>{1}) << "the worker's own completion, not a dropped one";
}

TEST_F(ManagerTest, ThePackTipIsOfferedOnceAfterAnInsertOfPackedMaterialUnlessDeclined) {
  int tips = 0;
  WindowHandler frame = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == 10029) ++tips;
    return std::nullopt;
  };
  manager->SetNotifyWindow(CreateScriptedWindow(&frame, L"OrvaPackTipFrame"));
  const struct {
    const char* what;
    const wchar_t* declined;
    bool pending;  // as the frame leaves it before the insert
    int code;
    int tips;      // offered so far
  } steps[] = {
      {"declined", L"true", true, 1102, 0},
      {"not packed material", L"", true, 1107, 0},
      {"offered", L"false", true, 1121, 1},
      {"only once", L"", false, 1103, 1},
      {"offered again when the frame asks", L"", true, 1110, 2},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_TRUE(GetAppSettings()->WriteString(setting::kNotPackTip, step.declined));
    if (step.pending) manager->SetPackTipPending(true);
    const size_t before = finished.Count();
    ASSERT_EQ(manager->PostInsertCommand(Command({step.code})), 1);
    ASSERT_TRUE(WaitForEvents(before + 1));
    PumpUntil([] { return true; });  // the tip is posted before the event is sent
    EXPECT_EQ(tips, step.tips);
  }
}

TEST_F(ManagerTest, TheProgramsManagerTakesTheStoredHostModeAndIsGoneForGoodAfterShutdown) {
  ASSERT_TRUE(GetAppSettings()->WriteInt(setting::kPPTMode, 2));
  CPPTControllerManager::SetDefaultFactory(factory);
  ASSERT_NE(CPPTControllerManager::GetInstance(), nullptr);
  EXPECT_NE(CPPTControllerManager::GetCurrentPPTController(), nullptr);
  EXPECT_EQ(factory->Modes().back(), 2) << "the host the frame chose, as stored";
  CPPTControllerManager::Shutdown();
  EXPECT_EQ(CPPTControllerManager::GetInstance(), nullptr);
  EXPECT_EQ(CPPTControllerManager::GetCurrentPPTController(), nullptr);
}

TEST_F(ManagerTest, TheProgramsManagerTakesTheFramesChoiceOverTheStoredMode) {
  // The frame may choose another host than the stored one (the office suite
  // when automation is unusable) without writing it back.
  ASSERT_TRUE(GetAppSettings()->WriteInt(setting::kPPTMode, 0));
  SetHostMode(1);
  CPPTControllerManager::SetDefaultFactory(factory);
  ASSERT_NE(CPPTControllerManager::GetInstance(), nullptr);
  EXPECT_NE(CPPTControllerManager::GetCurrentPPTController(), nullptr);
  EXPECT_EQ(factory->Modes().back(), 1);
  CPPTControllerManager::Shutdown();
  SetHostMode(-1);
}

TEST_F(ManagerTest, SlideShowFlagLagsItsChangeThenFollowsTheShowWindow) {
  DWORD now = 1000;
  manager->SetTickSource([&] { return now; });
  manager->SetSlideShowRunning(1);
  const struct {
    DWORD after;
    int running;
  } steps[] = {{200, 0}, {500, 1}, {1000, 0}};
  for (const auto& step : steps) {
    now = 1000 + step.after;
    EXPECT_EQ(manager->IsSlideShowRunning(), step.running) << step.after << " ms";
  }
}

}  // namespace
}  // namespace orva::test
