/*
 * Exercises worker threads and the way their results return to the user-interface thread, whose
 * part the test thread plays. Work runs on a thread of its own; its completion goes through the
 * main-thread queue and runs when PumpUntil serves the test thread's messages. Nothing arrives
 * without that pumping, and because completions run on the test thread, the vectors they fill need
 * no lock. Counters touched by the workers themselves are atomic.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include "core/hash/md5.h"
#include "core/hash/md5_thread.h"
#include "core/thread/main_thread_queue.h"
#include "core/thread/thread_task_ex.h"
#include "platform/win/thread_identity.h"
#include "tests/core/ui_pump.h"
#include "tests/support/program_folder.h"

namespace {

using orva::test::PumpUntil;
using util::detail::MainThreadFuncQueue;

class CNameProbe : public util::ThreadTask {
 public:
  CNameProbe(std::string name, std::string* seen) : ThreadTask(std::move(name)), m_seen(seen) {}
  // The join belongs in the most derived destructor: by the time the base destructor runs, this
  // class's Run and members are already gone, and the thread may still be using them.
  ~CNameProbe() override { Join(); }
  void Run() override {
    // Linux limits a thread name to 16 bytes with its closing NUL.
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    *m_seen = name;
  }

 private:
  std::string* m_seen;
};

class CSlowTask : public util::ThreadTask {
 public:
  explicit CSlowTask(std::atomic<bool>* done) : m_done(done) {}
  ~CSlowTask() override { Join(); }
  void Run() override {
    // Long enough that a destructor that did not wait would very likely leave the flag unset.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    *m_done = true;
  }

 private:
  std::atomic<bool>* m_done;
};

TEST(ThreadTask, RunsOnceOnANamedThread) {
  // Declared outside the block so that they outlive the tasks. The block's end joins both threads,
  // which makes the strings complete before they are read.
  std::string unnamedSeen, namedSeen;
  {
    CNameProbe unnamed("", &unnamedSeen);
    EXPECT_EQ(unnamed.Start(), 0);
    EXPECT_EQ(unnamed.Start(), -1);  // the running thread is left alone
    CNameProbe named("uploader", &namedSeen);
    EXPECT_EQ(named.Start(), 0);
  }
  EXPECT_EQ(unnamedSeen, "vur-thread");
  EXPECT_EQ(namedSeen, "uploader");
}

TEST(ThreadTask, DestructionWaitsForTheThread) {
  std::atomic<bool> done{false};
  {
    CSlowTask slow(&done);
    slow.Start();
  }
  EXPECT_TRUE(done);
}

class MainThreadQueueTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // Must come before a test starts other threads, or one of them could make the first use.
    queue = &MainThreadFuncQueue::Instance();  // first use: this thread is the UI thread
  }
  MainThreadFuncQueue* queue = nullptr;
  const DWORD uiThread = GetCurrentThreadId();
};

TEST_F(MainThreadQueueTest, CallablesRunOnTheUiThreadInPushOrderAndMayPushMore) {
  std::vector<int> order;
  std::vector<DWORD> threads;
  std::vector<std::thread> pushers;
  for (int i = 0; i < 3; ++i) {
    // Pushed without a Notify; the PostTask below comes after these three, and the four run in
    // order.
    queue->Push([&, i] { order.push_back(i), threads.push_back(GetCurrentThreadId()); });
  }
  // A callable posts another while the queue is running it, which must neither deadlock nor get
  // lost. The join makes sure the outer one is queued before pumping starts.
  std::thread([&] { queue->PostTask([&] { queue->PostTask([&] { order.push_back(99); }); }); }).join();
  ASSERT_TRUE(PumpUntil([&] { return order.size() == 4; }));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 99}));
  for (DWORD thread : threads) EXPECT_EQ(thread, uiThread);
}

// The three callables form one batch: 1 runs, the second throws, and 3 is discarded with the rest.
// The queue itself must survive, which the later 4 proves.
TEST_F(MainThreadQueueTest, AThrowingCallableDropsTheRestOfItsBatchOnly) {
  std::vector<int> ran;
  queue->Push([&] { ran.push_back(1); });
  queue->Push([] { throw std::runtime_error("boom"); });
  queue->Push([&] { ran.push_back(3); });
  queue->Notify();
  ASSERT_TRUE(PumpUntil([&] { return !ran.empty(); }));
  // Serves the messages once more, so that a wrongly kept 3 would run now and show in the final
  // comparison.
  PumpUntil([] { return true; });
  queue->PostTask([&] { ran.push_back(4); });
  ASSERT_TRUE(PumpUntil([&] { return ran.size() == 2; }));
  EXPECT_EQ(ran, (std::vector<int>{1, 4}));
}

struct SCompletions {
  std::vector<std::pair<int, std::string>> results;
  std::vector<DWORD> threads;
};

// Matches the completion callback's signature; the user pointer must be the SCompletions given
// when the task was made, and it must outlive the task.
void Record(int result, void* user, const std::string& text) {
  auto* completions = static_cast<SCompletions*>(user);
  completions->results.emplace_back(result, text);
  completions->threads.push_back(GetCurrentThreadId());
}

// A task that reports its number on completion and counts the live instances, so that a test can
// see the task delete itself. The number -1 makes it work until it is cancelled.
class CNumberedTask : public util::ThreadTaskEx {
 public:
  CNumberedTask(SCompletions* into, int number, std::atomic<int>* alive)
      : ThreadTaskEx(new util::CallbackT(&Record, into)), m_number(number), m_alive(alive) {
    ++*m_alive;
  }
  ~CNumberedTask() override { --*m_alive; }

 protected:
  void DoWork() override {
    while (m_number == -1 && !IsCancelled()) {
      std::this_thread::yield();
    }
    // The cast holds because the constructor handed over a CallbackT. The result is only stored
    // here, on the worker thread; Record receives it later on the user-interface thread.
    static_cast<util::CallbackT*>(Completion())->SetResult(m_number, IsCancelled() ? "" : "done");
  }

 private:
  int m_number;
  std::atomic<int>* m_alive;
};

TEST_F(MainThreadQueueTest, CountedTasksCompleteOnTheUiThreadAndDeleteThemselves) {
  SCompletions completions;
  std::atomic<int> alive{0};
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(util::ThreadTaskEx::StartCounted(new CNumberedTask(&completions, i, &alive)), 0);
  }
  // Waits for the deletions as well as the results, since a task may still exist when its
  // completion has run. It also keeps the two locals alive until no task refers to them.
  ASSERT_TRUE(PumpUntil([&] { return completions.results.size() == 10 && alive == 0; }));
  for (DWORD thread : completions.threads) EXPECT_EQ(thread, uiThread);
}

TEST_F(MainThreadQueueTest, CancelledTaskStillDeliversItsCompletion) {
  SCompletions completions;
  std::atomic<int> alive{0};
  auto* task = new CNumberedTask(&completions, -1, &alive);  // works until cancelled
  util::WeakPtr<util::ThreadTaskEx> weak = task->AsWeakPtr();
  // Taken before the start: once running, the task could finish and delete itself, and Cancel
  // would then reach a dead object. The matching Release comes right after Cancel.
  task->AddRef();  // the test's own hold, to cancel through
  ASSERT_EQ(util::ThreadTaskEx::StartCounted(task), 0);
  task->Cancel();
  task->Release();
  ASSERT_TRUE(PumpUntil([&] { return completions.results.size() == 1 && alive == 0; }));
  EXPECT_EQ(completions.results[0], (std::pair<int, std::string>{-1, ""}));
  // The weak pointer does not keep the task alive and turns null once the task is deleted.
  EXPECT_EQ(weak.get(), nullptr);
}

class Md5ThreadTest : public MainThreadQueueTest {};

TEST_F(Md5ThreadTest, ChecksumOfAFileArrivesOnTheUiThread) {
  // Three megabytes and 17 bytes, so that a reader working in large blocks also has to hash a
  // short last one.
  const std::string content(3 * 1048576 + 17, 'z');
  std::ofstream(Home() / "upload.bin", std::ios::binary) << content;
  SCompletions completions;
  ASSERT_TRUE(StartFileMd5Task((Home() / "upload.bin").string(), &Record, &completions));
  // A missing file is not refused at the start: it completes like the other, with result 0 and an
  // empty digest.
  ASSERT_TRUE(StartFileMd5Task((Home() / "missing.bin").string(), &Record, &completions));
  ASSERT_TRUE(PumpUntil([&] { return completions.results.size() == 2; }));
  // The two tasks may finish in either order, so the digests are compared without regard to it.
  std::multiset<std::string> digests;
  for (const auto& [result, text] : completions.results) {
    EXPECT_EQ(result, 0);
    digests.insert(text);
  }
  EXPECT_EQ(digests, (std::multiset<std::string>{"", Md5Hex(content.data(), content.size())}));
  for (DWORD thread : completions.threads) EXPECT_EQ(thread, uiThread);
}

}  // namespace
