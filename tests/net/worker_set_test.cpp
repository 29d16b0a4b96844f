// The worker set on its own: workers start when first woken, one wake claims
// one idle worker, a worker inside a round is never claimed again, and a
// worker that is idle again runs the after-round step; joining ends the
// threads without another round.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "net/worker_set.h"

namespace {

constexpr std::chrono::seconds kPatience{30};

// Rounds that wait for the test to let them end, and a record of what ran.
class CHeldRounds {
 public:
  CWorkerSet::SRounds Rounds() {
    return {[this](int index) { Note(prepared, index); },
            [this](int index) {
              std::unique_lock lock(m_mutex);
              running.push_back(index);
              m_changed.notify_all();
              m_changed.wait(lock, [&] { return m_released > 0; });
              --m_released;
            },
            [this] {
              std::lock_guard lock(m_mutex);
              ++afterRounds;
              m_changed.notify_all();
            }};
  }

  void Release(int rounds) {
    std::lock_guard lock(m_mutex);
    m_released += rounds;
    m_changed.notify_all();
  }

  template <typename Condition>
  bool WaitFor(Condition condition) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, kPatience, condition);
  }

  std::vector<int> Prepared() {
    std::lock_guard lock(m_mutex);
    return prepared;
  }

  std::vector<int> prepared;
  std::vector<int> running;
  int afterRounds = 0;

 private:
  void Note(std::vector<int>& list, int index) {
    std::lock_guard lock(m_mutex);
    list.push_back(index);
  }

  std::mutex m_mutex;
  std::condition_variable m_changed;
  int m_released = 0;
};

TEST(WorkerSetTest, OneWakeClaimsOneIdleWorkerFromTheFirstAskedOn) {
  CHeldRounds held;
  CWorkerSet workers(3, held.Rounds());
  EXPECT_TRUE(held.Prepared().empty()) << "no worker starts before it is needed";

  ASSERT_TRUE(workers.WakeIdleFrom(1));
  ASSERT_TRUE(held.WaitFor([&] { return held.running.size() == 1; }));
  EXPECT_EQ(held.running, std::vector<int>{1});
  ASSERT_TRUE(workers.WakeIdleFrom(1));
  ASSERT_TRUE(held.WaitFor([&] { return held.running.size() == 2; }));
  EXPECT_EQ(held.running, (std::vector<int>{1, 2}));
  EXPECT_FALSE(workers.WakeIdleFrom(1)) << "workers 1 and 2 are inside their rounds";
  EXPECT_EQ(held.Prepared(), (std::vector<int>{1, 2}));

  held.Release(1);
  ASSERT_TRUE(held.WaitFor([&] { return held.afterRounds == 1; }));
  // The worker that ended its round is idle again and may be claimed; which
  // of the two ended first is up to the scheduler.
  ASSERT_TRUE(workers.WakeIdleFrom(1));
  ASSERT_TRUE(held.WaitFor([&] { return held.running.size() == 3; }));
  EXPECT_EQ(held.Prepared(), (std::vector<int>{1, 2})) << "a started worker is not prepared again";

  held.Release(2);
  ASSERT_TRUE(held.WaitFor([&] { return held.afterRounds == 3; }));
  workers.Join(nullptr);
  EXPECT_EQ(held.running.size(), 3u) << "joining runs no further round";
  EXPECT_TRUE(workers.Stopping());
}

TEST(WorkerSetTest, AStartedWorkerWaitsForItsWakeAndNothingStartsOnceStopped) {
  CHeldRounds held;
  CWorkerSet workers(2, held.Rounds());
  workers.Start(0);
  EXPECT_EQ(held.Prepared(), std::vector<int>{0});

  workers.Join(nullptr);
  workers.Start(1);
  workers.WakeIdleFrom(0);
  EXPECT_EQ(held.Prepared(), std::vector<int>{0});
  EXPECT_TRUE(held.running.empty());
}

}  // namespace
