// The closing chain with a recording controller manager: which way WM_CLOSE
// goes, what OnDestroyBefore closes, the final close's order, its log texts
// and its exit code, and the exit for an update.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/tools/video_player_helper.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "ppt/controller/ppt_shared_state.h"
#include "platform/win/clock.h"
#include "tests/app/frame/frame_fixture.h"

namespace orva::test {
namespace {

class FrameCloseTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The logs have to be open before the frame is made, and after the base SetUp has prepared the
    // program folder that holds them.
    InitLogs();
    frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    g_bPPTEmbedded = false;
    // A minute back puts the close well outside the one-second window that would take the short
    // way out.
    g_dwLastNewTick = GetTickCount() - 60000;  // no document made just now
  }
  void TearDown() override {
    // Cleared before the base destroys the frame window, so that teardown meets no embedded host
    // and the flag does not leak into the next test.
    g_bPPTEmbedded = false;
    FrameTest::TearDown();
  }
  // SendMessage returns after the handler has run, so a close that needs no host has set exitCode
  // by then; one that waits for the host needs messages pumped afterwards.
  void Close() { frame->SendMessage(WM_CLOSE); }
  std::string LocalLog() {
    // Lines may still be buffered, so they are flushed before the files are read.
    FlushLogs();
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(Home() / "log" / "local")) {
      std::ifstream file(entry.path());
      text += std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return text;
  }
  // The texts appear in this order.
  void ExpectLogOrder(const std::vector<std::string>& texts) {
    const std::string log = LocalLog();
    size_t from = 0;
    for (const std::string& text : texts) {
      const size_t at = log.find(text, from);
      ASSERT_NE(at, std::string::npos) << text << "\n" << log;
      // The search goes on behind the last match, so other lines may stand between the texts, and
      // a text listed twice would have to be logged twice.
      from = at + text.size();
    }
  }
  bool Ran(const std::string& call) const { return services->log.Count(call) > 0; }

  CMainFrame* frame = nullptr;
};

TEST_F(FrameCloseTest, ACloseWithinASecondOfANewDocumentEndsTheProgramAtOnceWithCodeZero) {
  g_dwLastNewTick = GetTickCount();
  Close();
  // An empty optional does not equal 0, so this checks both that the process end was reached and
  // that its code was zero.
  ASSERT_EQ(exitCode, 0);
  EXPECT_FALSE(frame->m_bClosing);
  EXPECT_FALSE(Ran("ScreenInstrument.Close")) << "straight to the final close";
  const auto& log = services->log;
  EXPECT_LT(log.IndexOf("WANClients.SetExiting"), log.IndexOf("Update.SignalStop"));
  EXPECT_LT(log.IndexOf("Update.SignalStop"), log.IndexOf("CefIpc.SignalStop"));
  EXPECT_FALSE(Ran("Update.RunCoverUpdate"));
  EXPECT_EQ(CPPTControllerManager::GetInstance(), nullptr) << "the manager's threads were stopped";
  ExpectLogOrder({"OnClose -- Start", "OnClose -- CloseRelateApp", "OnClose -- Lib Exit",
                  "CPPTControllerManager -- Destroy", "OnClose -- DeletePowerPointBackupFile",
                  "OnClose -- Exit Process"});
}

// The video player a show started ends with the program.
TEST_F(FrameCloseTest, TheVideoPlayerTheProgramStartedEndsWithIt) {
  std::filesystem::create_directories(Home() / "bin" / "RAZIZAderar");
  CopyProgram(ToolsFolder() / "orva_recorder", Home() / "bin" / "RAZIZAderar" / "RAZIZAderar");
  // The recorder stays alive for a minute, so that it is still running at the close; one that
  // ended by itself would prove nothing.
  setenv("ORVASHOW_RECORDER_SLEEP_MS_RAZIZAderar", "60000", 1);
  CVideoPlayerHelper().Start();
  // One deadline of 30 seconds covers both the player's start and its end.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (RecordsOf("RAZIZAderar").empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(RecordsOf("RAZIZAderar").size(), 1u) << "the player did not start";
  const auto player = static_cast<pid_t>(RecordsOf("RAZIZAderar")[0]["pid"].asInt64());

  Close();
  ASSERT_EQ(exitCode, 0);
  // Gone, or a zombie the test reaps (the process layer may have reaped it already).
  const auto gone = [&] { return kill(player, 0) != 0 || waitpid(player, nullptr, WNOHANG) == player; };
  while (!gone() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Asking again is harmless after the process was reaped: kill then fails for the missing
  // process, which also counts as gone.
  const bool ended = gone();
  EXPECT_TRUE(ended) << "the player outlived the program";
  // A player that survived is killed here, so a failed test does not leave it running for the rest
  // of its minute.
  if (!ended) kill(player, SIGKILL);
  unsetenv("ORVASHOW_RECORDER_SLEEP_MS_RAZIZAderar");
}

TEST_F(FrameCloseTest, ACloseBeforeTheHostIsEmbeddedClosesEverythingBesideTheFrameThenEnds) {
  Close();
  ASSERT_EQ(exitCode, 0);
  const std::vector<std::string> order = {"ScreenInstrument.Close", "Panovue.Close", "CloudFile.CancelAllDownloads",
                                          "CloudFile.StopLocalQuestionServer", "KyrPlayer.UnInit",
                                          "WANClients.SetExiting", "Update.SignalStop", "CefIpc.SignalStop"};
  // Each step is compared with the one before it, which fixes the order of the whole list.
  for (size_t i = 1; i < order.size(); ++i) {
    EXPECT_LT(services->log.IndexOf(order[i - 1]), services->log.IndexOf(order[i])) << order[i];
  }
  ExpectLogOrder({"OnClose -- Start", "OnClose -- OnDestroyBefore", "OnDestroyBefore -- ClosePanomira",
                  "OnDestroyBefore -- Close3DAmination", "OnDestroyBefore -- ZVCloudDestroy",
                  "OnDestroyBefore -- KyrPlayerDestroy", "OnClose -- CloseRelateApp", "OnClose -- Exit Process"});
}

TEST_F(FrameCloseTest, AFullPageViewOfTheHostIsDismissedAndTheCloseCancelled) {
  g_bPPTEmbedded = true;
  WNDCLASSEX viewClass;
  viewClass.lpfnWndProc = &DefWindowProc;
  viewClass.lpszClassName = L"FullpageUIHost";
  RegisterClassEx(&viewClass);
  // The view has an empty title, so its class name and its place under the frame are what mark it
  // as the host's full-page view.
  HWND view = ::CreateWindowEx(0, L"FullpageUIHost", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100,
                               frame->GetSafeHwnd(), nullptr, nullptr, nullptr);
  ASSERT_NE(view, nullptr);
  Close();
  EXPECT_FALSE(exitCode.has_value());
  EXPECT_FALSE(frame->m_bClosing);
  // The close turned back before the auxiliary programs were touched, so the teacher can go on
  // working.
  EXPECT_FALSE(Ran("ScreenInstrument.Close"));
  ExpectLogOrder({"OnClose -- Start", "OnClose return -- OnApplicationClose"});
}

// Notes the first three numbers of each finished control command: its code, follow-up and selector.
// Stands in for the frame's own handler of the host's results, so that the
// test sees what the frame asked the host and the frame does not act on it.
class CSaveEvents {
 public:
  // The frame's handler is taken off before this one is added; with both subscribed the frame
  // would act on the result and move the close along.
  explicit CSaveEvents(CMainFrame* frame) : m_frame(frame) {
    CEventBus::GetInstance()->Unsubscribe(event_id::kControlCommandFinished, FrameDelegate());
    CEventBus::GetInstance()->Subscribe(event_id::kControlCommandFinished, Delegate());
  }
  // Uses the frame to put its handler back, so the object must go before the frame does; as a
  // local of the test body it is gone before TearDown runs.
  ~CSaveEvents() {
    CEventBus::GetInstance()->Unsubscribe(event_id::kControlCommandFinished, Delegate());
    CEventBus::GetInstance()->Subscribe(event_id::kControlCommandFinished, FrameDelegate());
  }
  // Takes ownership of the stream behind the record's first value and deletes it after reading, so
  // nothing may use that stream afterwards.
  bool OnEvent(SEventRecord* record) {
    auto* stream = reinterpret_cast<CByteStream*>(record->first);
    // Reading starts at the stream's position, which need not be at the beginning when the record
    // arrives.
    stream->position = 0;
    std::vector<int32_t> values;
    // Each number takes four bytes, and a short stream ends the loop early: with 10 bytes, the
    // reads at 0 and 4 fit and the one at 8 does not, which leaves two values.
    for (int i = 0; i < 3 && stream->position + 4 <= stream->size; ++i) values.push_back(stream->ReadInt());
    delete stream;
    events.push_back(values);
    return true;
  }
  std::vector<std::vector<int32_t>> events;

 private:
  // Built anew at each call, so unsubscribing depends on the bus matching a delegate by its object
  // and method and not by identity.
  CEventDelegate<CSaveEvents> Delegate() { return MakeEventDelegate(this, &CSaveEvents::OnEvent); }
  CEventDelegate<CControlResultRouter> FrameDelegate() {
    return MakeEventDelegate(&m_frame->m_controlResults, &CControlResultRouter::OnEventPPTControl);
  }
  CMainFrame* m_frame;
};

TEST_F(FrameCloseTest, WithTheHostEmbeddedTheCloseAsksTheHostToSaveWithFollowUpSeven) {
  CSaveEvents saves(frame);
  g_bPPTEmbedded = true;
  Close();
  EXPECT_TRUE(frame->m_bClosing) << "the close waits for the host's answer";
  ASSERT_TRUE(PumpMessagesUntil([&] { return !saves.events.empty(); }));
  EXPECT_EQ(saves.events[0], (std::vector<int32_t>{14, 7, 0})) << "the save-state command, follow-up 7, this presentation";
  EXPECT_FALSE(exitCode.has_value());
  // m_bClosing is still set from the first request, so this one must return before it logs a
  // start.
  Close();
  const std::string log = LocalLog();
  // The inner search finds the first start text and the outer one begins a character later, so
  // npos means that no second start was logged.
  EXPECT_EQ(log.find("OnClose -- Start", log.find("OnClose -- Start") + 1), std::string::npos)
      << "a close already under way is ignored";
}

TEST_F(FrameCloseTest, AnExitForUpdateWithTheHostEmbeddedAsksTheHostToSaveWithFollowUpThirty) {
  CSaveEvents saves(frame);
  g_bPPTEmbedded = true;
  // The first argument asks for the document to be reopened and ends up in m_bReopenAfterUpdate.
  CEventBus::GetInstance()->Dispatch(event_id::kCloseToRestart, 1, 0, 0);
  EXPECT_TRUE(frame->m_bClosing);
  EXPECT_EQ(frame->m_bReopenAfterUpdate, 1);
  ASSERT_TRUE(PumpMessagesUntil([&] { return !saves.events.empty(); }));
  // The command is the same 14 as for an ordinary close; the follow-up, 30 in place of 7, is what
  // tells the two apart when the host's answer comes.
  EXPECT_EQ(saves.events[0], (std::vector<int32_t>{14, 30, 0}));
  EXPECT_FALSE(Ran("Update.RunCoverUpdate")) << "the update starts once the host has answered";
  EXPECT_FALSE(exitCode.has_value());
}

TEST_F(FrameCloseTest, WithTheHostEmbeddedOnDestroyBeforeAsksTheHostToQuitAndWaits) {
  g_bPPTEmbedded = true;
  // Called directly, which passes over the question about saving. The 1 says that the host was
  // asked to quit and that the final close has to wait for it.
  EXPECT_EQ(frame->OnDestroyBefore(), 1);
  EXPECT_FALSE(exitCode.has_value()) << "the final close waits for the host's report";
  ASSERT_TRUE(PumpMessagesUntil([&] { return exitCode.has_value(); })) << "and follows it";
  const auto calls = factory->log->Calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "QuitApplication"), calls.end());
  EXPECT_EQ(exitCode, 0);
}

// A close request while the host still saves (the teacher's Alt+F4 right after the save question): the program
// stays until the save is done, and only then asks the host to quit, so that the deck is stored first.
TEST_F(FrameCloseTest, ACloseDuringASaveEndsTheProgramOnlyOnceTheSaveIsDone) {
  g_bPPTEmbedded = true;
  CPPTControllerManager* manager = CPPTControllerManager::GetInstance();
  ASSERT_NE(manager, nullptr);
  // Gives the position of a call's first record, or the length of the list when it is missing. The
  // list is copied first, so both ends belong to one snapshot even if the controller adds to it
  // meanwhile.
  const auto called = [&](const std::string& call) {
    const auto calls = factory->log->Calls();
    return std::find(calls.begin(), calls.end(), call) - calls.begin();
  };
  // Holds the recording controller inside its save until Open is called, so the close requests are
  // sure to arrive in the middle of it.
  factory->log->HoldGoto();
  manager->SaveAndCloseByThread(FromFsPath(Home() / "deck.pptx"), 0, 0, 0, 4);
  // A position below the length means the call was recorded; from here on the save is known to be
  // under way.
  ASSERT_TRUE(PumpMessagesUntil([&] { return called("SaveAndClose begun") < std::ssize(factory->log->Calls()); }));
  // Asked twice, because a repeated request must not get past the running save either.
  Close();
  Close();
  EXPECT_FALSE(exitCode.has_value()) << "the program ended during the save";
  factory->log->Open();
  ASSERT_TRUE(PumpMessagesUntil([&] { return exitCode.has_value(); })) << "the program stayed after the save";
  EXPECT_EQ(exitCode, 0);
  EXPECT_LT(called("SaveAndClose"), called("QuitApplication")) << "the host quit before the save was done";
  // Needed beside the line above: a quit that was not recorded would give the list's length and
  // still count as later than the save.
  EXPECT_LT(called("QuitApplication"), std::ssize(factory->log->Calls()));
}

TEST_F(FrameCloseTest, ACloseDuringACoursePackIsIgnored) {
  // A running pack turns the close away before the first log line, which is why the log holds no
  // start text at all.
  frame->m_bPackBusy = 1;
  Close();
  EXPECT_FALSE(exitCode.has_value());
  EXPECT_EQ(LocalLog().find("OnClose -- Start"), std::string::npos);
}

TEST_F(FrameCloseTest, AnExitForUpdateWithoutAnEmbeddedHostStartsTheCoverUpdateWithAnEmptyPath) {
  // A document is open, so the empty path below comes from the 0 in the event and not from a lack
  // of anything to reopen.
  frame->m_strDocPath = L"D:\\lessons\\Deck.pptx";
  CEventBus::GetInstance()->Dispatch(event_id::kCloseToRestart, 0, 0, 0);
  ASSERT_EQ(exitCode, 0);
  EXPECT_EQ(services->update.coverPaths, std::vector<std::wstring>{L""});
  // The update replaces the program, so it is started after the helpers have been told to stop.
  EXPECT_GT(services->log.IndexOf("Update.RunCoverUpdate"), services->log.IndexOf("CefIpc.SignalStop"));
}

TEST_F(FrameCloseTest, AnExitForUpdateThatReopensHandsTheDocumentToTheCoverUpdate) {
  frame->m_strDocPath = L"D:\\lessons\\Deck.pptx";
  CEventBus::GetInstance()->Dispatch(event_id::kCloseToRestart, 1, 0, 0);
  ASSERT_EQ(exitCode, 0);
  // The path is handed over unchanged, and once.
  EXPECT_EQ(services->update.coverPaths, std::vector<std::wstring>{L"D:\\lessons\\Deck.pptx"});
}

}  // namespace
}  // namespace orva::test
