// A program ends while other processes still deliver to its windows: the port's
// thread must stop before the objects it reaches go, so a late message never
// lands in a torn-down queue. Each round closes a peer while this process keeps
// posting and sending to its window; every peer must end with code 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "tests/support/child_process.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_peer/peer_protocol.h"

namespace orva::test {
namespace {

constexpr int kRounds = 200;
constexpr auto kListedWithin = std::chrono::seconds(10);

HWND WaitForListedWindow(CChildProcess& peer, const std::wstring& title) {
  const auto deadline = std::chrono::steady_clock::now() + kListedWithin;
  while (std::chrono::steady_clock::now() < deadline && !peer.Finished()) {
    if (HWND window = FindWindow(L"ExitOrderPeer", title.c_str())) return window;
    std::this_thread::yield();
  }
  return nullptr;
}

// Peers close side by side, as on a loaded machine, which keeps the rounds short.
constexpr int kAtOnce = 8;

struct SRound {
  std::unique_ptr<CChildProcess> peer;
  HWND window = nullptr;
  std::thread deliverer;
};

TEST(ExitOrderTest, APeerClosedWhileMessagesArriveEndsCleanlyEveryTime) {
  for (int first = 0; first < kRounds; first += kAtOnce) {
    std::vector<SRound> rounds(static_cast<size_t>(std::min(kAtOnce, kRounds - first)));
    for (size_t i = 0; i < rounds.size(); ++i) {
      const std::string title = "exit " + std::to_string(first + static_cast<int>(i));
      rounds[i].peer = std::make_unique<CChildProcess>(ToolsFolder() / "window_peer",
                                                       std::vector<std::string>{"serve", "ExitOrderPeer", title});
    }
    for (size_t i = 0; i < rounds.size(); ++i) {
      const std::string title = "exit " + std::to_string(first + static_cast<int>(i));
      rounds[i].window = WaitForListedWindow(*rounds[i].peer, std::wstring(title.begin(), title.end()));
    }
    std::atomic<bool> ended{false};
    for (SRound& round : rounds) {
      if (!round.window) continue;
      round.deliverer = std::thread([&ended, window = round.window] {
        while (!ended.load()) {
          PostMessage(window, peer::kAskPeer, 0, 0);
          DWORD_PTR answer = 0;
          SendMessageTimeout(window, peer::kAskPeer, 0, 0, SMTO_ABORTIFHUNG, 200, &answer);
        }
      });
      PostMessage(round.window, WM_CLOSE, 0, 0);
    }
    std::vector<ChildResult> results;
    for (SRound& round : rounds) results.push_back(round.peer->Wait());
    ended = true;
    for (SRound& round : rounds) {
      if (round.deliverer.joinable()) round.deliverer.join();
    }
    for (size_t i = 0; i < rounds.size(); ++i) {
      const int number = first + static_cast<int>(i);
      ASSERT_NE(rounds[i].window, nullptr) << "round " << number << ": " << results[i].output;
      ASSERT_EQ(results[i].exitCode, 0) << "round " << number << ": " << results[i].output;
    }
  }
}

}  // namespace
}  // namespace orva::test
