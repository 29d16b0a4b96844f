/*
 * Checks the order in which the job thread runs its queue, the waits it takes on the way and how
 * Stop ends it. Jobs go in through Enqueue on the test thread, run on the job thread and land in a
 * CRanJobs list, while the pacing object records the length of each wait. Tests wait for a count
 * of finished jobs before they compare, because the two threads share nothing else that orders
 * them.
 */
#include "classroom/lua/lua_job_thread.h"

#include <gtest/gtest.h>

#include <condition_variable>

#include "tests/classroom/lua/test_pacing.h"
#include "tests/support/procedure_window.h"
#include "tests/support/window_pump.h"

namespace {

using orva::test::CTestLuaPacing;

// The jobs the thread ran, in order, for the test thread to wait on.
class CRanJobs {
 public:
  void Add(const LuaJob& job) {
    std::lock_guard lock(m_lock);
    m_names.push_back(job.key + (job.value.empty() ? "" : "=" + job.value));
    m_changed.notify_all();
  }
  // Counts jobs that ran before the call too, and gives false after ten seconds, so a stuck thread
  // fails the test and does not hang it.
  bool WaitFor(size_t count) {
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_names.size() >= count; });
  }
  std::vector<std::string> Names() {
    std::lock_guard lock(m_lock);
    return m_names;
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_changed;
  std::vector<std::string> m_names;
};

class LuaJobThreadTest : public ::testing::Test {
 protected:
  LuaJobThreadTest() { m_thread.CreateWaitEvents(); }

  CTestLuaPacing m_pacing;
  CRanJobs m_ran;
  // Declared last, so it is built after the pacing and the list it uses and destroyed before them.
  CLuaJobThread m_thread{[this](const LuaJob& job) { m_ran.Add(job); }, m_pacing};
};

// Nothing answers the show's waits, so each holds the thread its full five seconds.
TEST(LuaJobThreadPacingTest, AShowEventKeepsTheRestOfItsGapAfterTheOtherOneAndUnansweredWaitsEndAfterFiveSeconds) {
  // The gap after a show end is 300 ms. With 100 ms gone on the clock, 300 - 100 = 200 are left.
  // The first 5000 belongs to lua_OverPlayPPT and the last to lua_PlayPPT; the page jobs add no
  // wait.
  const struct {
    const char* what;
    DWORD clockStep;
    std::vector<DWORD> waits;
  } kCases[] = {
      {"a show start 100 ms after the end keeps 200 ms more", 100, {5000, 200, 5000}},
      {"a start at once after the end keeps the whole gap", 0, {5000, 300, 5000}},
  };
  for (const auto& pacing : kCases) {
    CTestLuaPacing clock(pacing.clockStep);
    CRanJobs ran;
    CLuaJobThread thread([&](const LuaJob& job) { ran.Add(job); }, clock);
    thread.CreateWaitEvents();
    for (const char* name : {"lua_PlayChangePage", "lua_OverPlayPPT", "lua_PlayPPT", "lua_PlayNextPage"}) {
      thread.Enqueue({name, ""});
    }
    ASSERT_TRUE(ran.WaitFor(4)) << pacing.what;
    thread.Stop();
    EXPECT_EQ(ran.Names(), (std::vector<std::string>{"lua_PlayChangePage", "lua_OverPlayPPT", "lua_PlayPPT", "lua_PlayNextPage"}));
    EXPECT_EQ(clock.Waits(), pacing.waits) << pacing.what;
  }
}

TEST_F(LuaJobThreadTest, TheCourseWaitHoldsLaterJobsUntilTheCourseIsOpenAndEndsAtStop) {
  m_thread.Enqueue({"lua_StartSyncCourse", "{}"});
  m_thread.Enqueue({"lua_PlayChangePage", "1"});
  // The recorded endless wait shows that the course job has run and now holds the thread.
  ASSERT_TRUE(orva::test::PumpMessagesUntil([&] { return m_pacing.Waits() == std::vector<DWORD>{INFINITE}; }));
  EXPECT_EQ(m_ran.Names().size(), 1u) << "the page waits for the course";
  m_thread.WakeWaiter(L"lua_StartSyncCourse");
  ASSERT_TRUE(m_ran.WaitFor(2));
  m_thread.Enqueue({"lua_StartSyncCourse", "{}"});
  m_thread.Enqueue({"lua_PlayChangePage", "never"});
  ASSERT_TRUE(m_ran.WaitFor(3));
  // Stop has to break the second endless wait, and the page queued behind it is dropped, as is the
  // one added later.
  m_thread.Stop();
  m_thread.Enqueue({"lua_PlayChangePage", "after stop"});
  EXPECT_EQ(m_ran.Names(), (std::vector<std::string>{"lua_StartSyncCourse={}", "lua_PlayChangePage=1", "lua_StartSyncCourse={}"}));
}

// The delivery message the job sends while the UI thread is stopping the thread.
constexpr UINT kDelivery = 10031;
LRESULT CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kDelivery) {
    ++*reinterpret_cast<int*>(wParam);
    return 1;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(LuaJobThreadTest, StopServesTheDeliveryAJobIsSendingInsteadOfWaitingForIt) {
  orva::test::CProcedureWindow frame(L"LuaStopFrame", &CountingProcedure);
  int delivered = 0;
  std::atomic<bool> sending{false};
  CLuaJobThread thread(
      [&](const LuaJob&) {
        // Raised before the send, which blocks until the test thread serves its window. That
        // thread is inside Stop by then, so a plain join there would leave each waiting for the
        // other.
        sending = true;
        ::SendMessage(frame.Window(), kDelivery, reinterpret_cast<WPARAM>(&delivered), 0);
      },
      m_pacing);
  thread.Enqueue({"lua_PlayChangePage", "1"});
  while (!sending) std::this_thread::yield();
  thread.Stop();
  EXPECT_EQ(delivered, 1);
}

}  // namespace
