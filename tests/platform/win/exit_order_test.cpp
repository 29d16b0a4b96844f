// A program ends while other processes still deliver to its windows: the port's
// thread must stop before the objects it reaches go, so a late message never
// lands in a torn-down queue. Each round closes a peer while this process keeps
// posting and sending to its window; every peer must end with code 0.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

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

TEST(ExitOrderTest, APeerClosedWhileMessagesArriveEndsCleanlyEveryTime) {
  for (int round = 0; round < kRounds; ++round) {
    const std::string title = "exit " + std::to_string(round);
    CChildProcess peer(ToolsFolder() / "window_peer", {"serve", "ExitOrderPeer", title});
    HWND window = WaitForListedWindow(peer, std::wstring(title.begin(), title.end()));
    ASSERT_NE(window, nullptr) << "round " << round << ": " << peer.Wait().output;
    std::atomic<bool> ended{false};
    std::thread deliverer([&] {
      while (!ended.load()) {
        PostMessage(window, peer::kAskPeer, 0, 0);
        DWORD_PTR answer = 0;
        SendMessageTimeout(window, peer::kAskPeer, 0, 0, SMTO_ABORTIFHUNG, 200, &answer);
      }
    });
    PostMessage(window, WM_CLOSE, 0, 0);
    const ChildResult result = peer.Wait();
    ended = true;
    deliverer.join();
    ASSERT_EQ(result.exitCode, 0) << "round " << round << ": " << result.output;
  }
}

}  // namespace
}  // namespace orva::test
