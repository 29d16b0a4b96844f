// A thread let go from inside itself is still waited for at exit, before the
// globals it may touch go; and one that has ended is joined without waiting
// for the exit.
#include "platform/win/ending_threads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "tests/support/process_threads.h"

namespace {

// What the thread still writes while the process exits: a global, as the
// program's own are, destroyed after the thread is joined.
struct CExitWitness {
  ~CExitWitness() { std::fprintf(stderr, "%s", text.c_str()); }
  std::string text;
};
CExitWitness g_witness;

// An object that owns its thread and is destroyed on that very thread, as a
// task is whose last reference goes inside its own callback. The thread starts
// its work once the object holds it.
struct CSelfEndingTask {
  explicit CSelfEndingTask(std::function<void(CSelfEndingTask*)> work) {
    std::lock_guard held(starting);
    thread = std::thread([this, work] {
      { std::lock_guard started(starting); }
      work(this);
    });
  }
  ~CSelfEndingTask() { orva::win::JoinWhenEnded(std::move(thread)); }
  std::mutex starting;
  std::thread thread;
};

TEST(EndingThreads, ExitWaitsForAThreadLetGoFromInsideItself) {
  // A child forked from this threaded process would inherit the leak checker's
  // record of threads it does not have, and its exit would say so on the output.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::promise<void> handedOver;
        new CSelfEndingTask([&handedOver](CSelfEndingTask* self) {
          delete self;
          handedOver.set_value();
          std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the rest of its last pass
          g_witness.text = "finished";
        });
        handedOver.get_future().wait();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "^finished$");
}

TEST(EndingThreads, AThreadThatEndedIsJoinedWithoutWaitingForTheExit) {
  const size_t before = orva::test::ThreadsOfThisProcess();
  for (int round = 0; round < 3; ++round) {
    std::promise<void> handedOver;
    new CSelfEndingTask([&handedOver](CSelfEndingTask* self) {
      delete self;
      handedOver.set_value();
    });
    handedOver.get_future().wait();
  }
  EXPECT_EQ(orva::test::ThreadsOnceSettledAt(before), before) << "a thread let go is still held, or its joiner still runs";
}

}  // namespace
