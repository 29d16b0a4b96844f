// Thread pool executor and single-thread runner: queue discipline, both stops, timers.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "updatebus/exec/thread_pool_executor.h"

using tandrel::SingleThreadRunner;
using tandrel::ThreadPoolExecutor;
using namespace std::chrono_literals;

namespace {

// Holds the only worker inside a task until released, so tasks queue up behind it.
struct Gate {
  std::promise<void> entered, release;
  std::shared_future<void> opened{release.get_future().share()};
  void Block(ThreadPoolExecutor& executor) {
    executor.PostTask([this] {
      entered.set_value();
      opened.wait();
    });
    entered.get_future().wait();
  }
};

TEST(Executor, GracefulStopRunsQueuedTasksImmediateStopDropsThem) {
  for (bool graceful : {true, false}) {
    ThreadPoolExecutor executor;
    ASSERT_TRUE(executor.Start("test", 1));
    Gate gate;
    gate.Block(executor);
    std::atomic<int> ran{0};
    for (int i = 0; i < 5; ++i) executor.PostTask([&] { ++ran; });
    auto stopping = std::async(std::launch::async, [&] { return executor.Stop(graceful); });
    std::this_thread::sleep_for(20ms);
    gate.release.set_value();
    EXPECT_TRUE(stopping.get());
    EXPECT_EQ(ran, graceful ? 5 : 0) << "graceful " << graceful;
  }
}

TEST(Executor, RunsTasksInPostingOrderOnOneThread) {
  SingleThreadRunner runner;
  ASSERT_TRUE(runner.Start("order"));
  std::vector<int> order;
  for (int i = 0; i < 50; ++i) runner.PostTask([&order, i] { order.push_back(i); });
  runner.Stop();
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
}

TEST(Executor, RefusesPostsWhenStoppedAndRestarts) {
  ThreadPoolExecutor executor;
  EXPECT_FALSE(executor.PostTask([] {}));
  EXPECT_FALSE(executor.Stop());
  ASSERT_TRUE(executor.Start("again", 2));
  EXPECT_FALSE(executor.Start("again", 2));
  EXPECT_TRUE(executor.Stop());
  EXPECT_FALSE(executor.PostTask([] {}));
  ASSERT_TRUE(executor.Start("again", 1));
  std::promise<void> done;
  EXPECT_TRUE(executor.PostTask([&] { done.set_value(); }));
  EXPECT_EQ(done.get_future().wait_for(5s), std::future_status::ready);
  executor.Stop();
}

TEST(Executor, ZeroThreadsQueueButNeverRun) {
  ThreadPoolExecutor executor;
  ASSERT_TRUE(executor.Start("none", 0));
  std::atomic<bool> ran{false};
  EXPECT_TRUE(executor.PostTask([&] { ran = true; }));
  EXPECT_TRUE(executor.Stop(true));
  EXPECT_FALSE(ran);
}

TEST(Executor, TimerReturningMinusOneRunsOnce) {
  SingleThreadRunner runner;
  ASSERT_TRUE(runner.Start("timer"));
  std::atomic<int> runs{0};
  runner.SetTimer([&] {
    ++runs;
    return int64_t{-1};
  });
  std::this_thread::sleep_for(150ms);
  runner.Stop();
  EXPECT_EQ(runs, 1);
}

TEST(Executor, TimerRepeatsAtItsInterval) {
  SingleThreadRunner runner;
  ASSERT_TRUE(runner.Start("timer"));
  std::atomic<int> runs{0};
  runner.SetTimer([&] {
    ++runs;
    return int64_t{20};
  });
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (runs < 4 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  runner.Stop();
  EXPECT_GE(runs, 4);
}

TEST(Executor, DestroyingARunningRunnerStopsIt) {
  std::atomic<int> ran{0};
  {
    SingleThreadRunner runner;
    ASSERT_TRUE(runner.Start("scoped"));
    for (int i = 0; i < 3; ++i) runner.PostTask([&] { ++ran; });
  }
  EXPECT_EQ(ran, 3);
}

}  // namespace
