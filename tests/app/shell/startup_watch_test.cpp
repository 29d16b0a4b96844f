// The start-up watch: the plug-in's presence check, then the plug-in host
// asked until its components are unpacked, event 1045 raised once for a
// finished unpack that asks for notice, at most its number of asks, and an
// exit that never waits out a pause.
#include "app/shell/startup_watch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <utility>

#include "app/services/kyr_check.h"
#include "app/services/kyr_player.h"
#include "core/events/event_ids.h"
#include "tests/support/event_bus_frame.h"
#include "tests/support/event_catcher.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace orva::test {
namespace {

using namespace std::chrono_literals;

// Answers each ask with the next scripted (status, notice) pair, then "not ready".
struct SScriptedPlugin : kyr_player::SNoKyrPlayer {
  int GetUnzipStatus(bool& notice, bool) override {
    std::lock_guard<std::mutex> lock(mutex);
    ++asks;
    if (answers.empty()) return 2;
    const auto [status, wantsNotice] = answers.front();
    answers.pop_front();
    notice = wantsNotice;
    return status;
  }
  std::mutex mutex;
  std::deque<std::pair<int, bool>> answers;
  std::atomic<int> asks{0};
};

struct SCountingCheck : IKyrCheck {
  void Run() override { ++runs; }
  std::atomic<int> runs{0};
};

class StartupWatchTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    KyrPlayerSlot::Install(&plugin);
    KyrCheckSlot::Install(&check);
  }
  void TearDown() override {
    KyrCheckSlot::Install(nullptr);
    KyrPlayerSlot::Install(nullptr);
    ProgramFolderTest::TearDown();
  }
  CEventBusFrame frame;
  SScriptedPlugin plugin;
  SCountingCheck check;
};

TEST_F(StartupWatchTest, AFinishedUnpackThatAsksForNoticeRaisesTheEventOnceAndEndsTheWatch) {
  plugin.answers = {{2, true}, {4, false}, {4, true}, {4, true}};
  CEventCatcher finished(event_id::kUnzipFinished);
  CStartupWatch watch({1ms, 1ms, 200});
  watch.Start();
  ASSERT_TRUE(PumpMessagesUntil([&] { return !finished.seen.empty(); }));
  watch.Stop();
  PumpWindowMessages();
  EXPECT_EQ(finished.seen.size(), 1u);
  EXPECT_EQ(finished.seen[0].first, 0);
  EXPECT_EQ(finished.seen[0].second, 0);
  EXPECT_EQ(plugin.asks.load(), 3) << "a finish without notice is asked again, the one with notice ends it";
  EXPECT_EQ(check.runs.load(), 1);
}

TEST_F(StartupWatchTest, AnUnpackThatNeverFinishesIsAskedItsNumberOfTimesWithoutAnEvent) {
  CEventCatcher finished(event_id::kUnzipFinished);
  CStartupWatch watch({1ms, 1ms, 5});
  watch.Start();
  ASSERT_TRUE(PumpMessagesUntil([&] { return plugin.asks.load() == 5; }));
  watch.Stop();
  EXPECT_EQ(plugin.asks.load(), 5);
  EXPECT_TRUE(finished.seen.empty());
}

TEST_F(StartupWatchTest, StoppingAtExitEndsAPauseAtOnce) {
  CStartupWatch watch({60s, 60s, 200});
  watch.Start();
  ASSERT_TRUE(PumpMessagesUntil([&] { return check.runs.load() == 1; }));
  const auto stopping = std::chrono::steady_clock::now();
  watch.Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - stopping, 10s);
  EXPECT_EQ(plugin.asks.load(), 0);
}

}  // namespace
}  // namespace orva::test
