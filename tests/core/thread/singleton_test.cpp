/*
 * Checks that a singleton is made once even when eight threads ask at the same moment, and that
 * instances are deleted at process exit, the last made first. Creation is counted in a global;
 * deletion is read from what the destructors print in a child process.
 */
#include "core/thread/singleton.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_made{0};

// Each letter makes a distinct type, and with it a singleton of its own.
template <char Name>
struct CNoisy {
  CNoisy() { ++g_made; }
  ~CNoisy() { std::fprintf(stderr, "%c", Name); }
};

TEST(Singleton, ConcurrentFirstUseMakesOneInstance) {
  std::vector<std::thread> threads;
  std::vector<CNoisy<'x'>*> seen(8);
  for (size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&seen, i] { seen[i] = orva::CSingleton<CNoisy<'x'>>::GetInstance(); });
  }
  for (auto& t : threads) t.join();
  for (auto* instance : seen) EXPECT_EQ(instance, seen[0]);
  EXPECT_EQ(g_made, 1);
}

TEST(Singleton, ExitDeletesInReverseOrderOfFirstUseAndSkipsUnused) {
  // The second request for "a" must not move it in the order. The pattern is open at its end
  // because a child that inherited the "x" instance of the test above prints that letter last.
  EXPECT_EXIT(
      {
        orva::CSingleton<CNoisy<'a'>>::GetInstance();
        orva::CSingleton<CNoisy<'b'>>::GetInstance();
        orva::CSingleton<CNoisy<'a'>>::GetInstance();
        orva::CSingleton<CNoisy<'c'>>::GetInstance();
        std::fprintf(stderr, "|");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "^\\|cba");
}

}  // namespace
