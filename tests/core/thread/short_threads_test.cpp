#include "core/thread/short_threads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// What a brief thread still writes while the process exits: a global, as the
// program's own are, destroyed after the threads are joined.
struct CExitWitness {
  ~CExitWitness() { std::fprintf(stderr, "%s", text.c_str()); }
  std::string text;
};
CExitWitness g_witness;

TEST(ShortThreads, ExitWaitsForAThreadStillRunningBeforeTheGlobalsGo) {
  // A child forked from this threaded process would inherit the leak checker's
  // record of threads it does not have, and its exit would say so on the output.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        orva::CShortThreads::GetInstance()->Start([] {
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          g_witness.text = "finished";
        });
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "^finished$");
}

}  // namespace
