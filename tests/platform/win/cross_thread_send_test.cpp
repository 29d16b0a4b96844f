// Many threads send to one window whose thread keeps changing how it serves
// them: a blocking GetMessage, a PeekMessage poll, and waiting in a send of its
// own. A wake-up lost anywhere between senders and target leaves one of them
// asleep for good, so a watchdog turns a hang into a failure.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win/message_queue.h"
#include "tests/platform/win/scripted_window.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

class CrossThreadSendTest : public ProgramFolderTest {};

constexpr UINT kPing = WM_USER + 10;  // answers wParam + 1
constexpr UINT kEcho = WM_USER + 11;  // sent back to a sender while it waits; answers kEchoAnswer
constexpr UINT kTick = WM_USER + 12;  // posted after every answered ping
constexpr UINT kStop = WM_USER + 13;
constexpr LRESULT kEchoAnswer = 7;

// Ends the process when the test body has not finished within a minute.
class CWatchdog {
 public:
  CWatchdog()
      : m_thread([this] {
          std::unique_lock lock(m_lock);
          if (!m_changed.wait_for(lock, std::chrono::minutes(1), [this] { return m_finished; })) {
            std::fprintf(stderr, "a message was never served: a wake-up was lost\n");
            std::abort();
          }
        }) {}
  ~CWatchdog() {
    {
      std::lock_guard lock(m_lock);
      m_finished = true;
    }
    m_changed.notify_one();
    m_thread.join();
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_changed;
  bool m_finished = false;
  std::thread m_thread;
};

std::optional<LRESULT> AnswerPing(UINT message, WPARAM wParam) {
  if (message == kPing) {
    return static_cast<LRESULT>(wParam + 1);
  }
  return std::nullopt;
}

// A window on a thread of its own that answers pings until it gets kStop.
class CHelperThread {
 public:
  CHelperThread() {
    std::promise<HWND> created;
    m_thread = std::thread([&] {
      WindowHandler handler = [](HWND, UINT message, WPARAM wParam, LPARAM) { return AnswerPing(message, wParam); };
      HWND own = CreateScriptedWindow(&handler);
      created.set_value(own);
      MSG msg;
      while (GetMessage(&msg, nullptr, 0, 0) > 0 && msg.message != kStop) {
        DispatchMessage(&msg);
      }
      DestroyWindow(own);
    });
    m_window = created.get_future().get();
  }
  ~CHelperThread() {
    PostMessage(m_window, kStop, 0, 0);
    m_thread.join();
  }
  HWND Window() const { return m_window; }

 private:
  std::thread m_thread;
  HWND m_window = nullptr;
};

TEST_F(CrossThreadSendTest, EverySendIsAnsweredWhileTheTargetAlternatesBetweenServingAndWaiting) {
  constexpr int kSenders = 8;
  constexpr int kSendsEach = 2000;
  CWatchdog watchdog;
  CHelperThread helper;
  int pings = 0;
  int wrongEchoes = 0;
  WindowHandler targetHandler = [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == kPing && ++pings % 5 == 0 &&
        SendMessage(reinterpret_cast<HWND>(lParam), kEcho, 0, 0) != kEchoAnswer) {
      ++wrongEchoes;
    }
    return AnswerPing(message, wParam);
  };
  HWND target = CreateScriptedWindow(&targetHandler);

  std::atomic<int> rightAnswers{0};
  std::vector<std::thread> senders;
  for (int s = 0; s < kSenders; ++s) {
    senders.emplace_back([&] {
      WindowHandler echo = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return message == kEcho ? std::optional<LRESULT>(kEchoAnswer) : std::nullopt;
      };
      HWND own = CreateScriptedWindow(&echo);
      for (int i = 0; i < kSendsEach; ++i) {
        auto lParam = reinterpret_cast<LPARAM>(own);
        DWORD_PTR answer = 0;
        if (i % 2 == 0) {
          answer = static_cast<DWORD_PTR>(SendMessage(target, kPing, i, lParam));
        } else {
          SendMessageTimeout(target, kPing, i, lParam, SMTO_NORMAL, 60000, &answer);
        }
        if (answer == static_cast<DWORD_PTR>(i + 1)) {
          ++rightAnswers;
        }
        PostMessage(target, kTick, 0, 0);
      }
      DestroyWindow(own);
    });
  }

  int ticks = 0;
  int helperAnswers = 0;
  MSG msg;
  for (int turn = 0; ticks < kSenders * kSendsEach; ++turn) {
    switch (turn % 3) {
      case 0:  // sleeps until a tick is posted, serving sends meanwhile
        if (GetMessage(&msg, nullptr, 0, 0) <= 0) {
          ADD_FAILURE() << "the target's loop ended";
          ticks = kSenders * kSendsEach;
        }
        ticks += msg.message == kTick ? 1 : 0;
        break;
      case 1:  // looks without sleeping
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
          ticks += msg.message == kTick ? 1 : 0;
        } else {
          std::this_thread::yield();
        }
        break;
      default:  // waits on another thread, serving sends meanwhile
        helperAnswers += SendMessage(helper.Window(), kPing, turn, 0) == turn + 1 ? 1 : 0;
        break;
    }
  }
  for (std::thread& sender : senders) {
    sender.join();
  }
  EXPECT_EQ(rightAnswers, kSenders * kSendsEach);
  EXPECT_EQ(pings, kSenders * kSendsEach);
  EXPECT_EQ(wrongEchoes, 0);
  EXPECT_GT(helperAnswers, 0);
  DestroyWindow(target);
}

}  // namespace
}  // namespace orva::test
