#include "platform/win/message_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/copy_data.h"
#include "platform/win/last_error.h"
#include "platform/win/thread_identity.h"
#include "platform/win/timer.h"
#include "platform/win/window_directory.h"
#include "tests/platform/win/scripted_window.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

class MessageLoopTest : public ProgramFolderTest {};

constexpr UINT kStop = WM_APP + 1;

// Runs the calling thread's loop until `window` gets kStop (or WM_QUIT arrives).
void RunLoopUntilStop(HWND window) {
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    if (msg.hwnd == window && msg.message == kStop) {
      return;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

TEST_F(MessageLoopTest, WorkerSendGetsTheResultAndIsServedWhileItWaits) {
  std::atomic<HWND> workerWindow{nullptr};
  DWORD procedureThread = 0;
  BOOL sentFromOtherThread = FALSE;
  DWORD uiThread = GetCurrentThreadId();
  WindowHandler uiHandler = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message != WM_USER + 1) {
      return std::nullopt;
    }
    procedureThread = GetCurrentThreadId();
    sentFromOtherThread = InSendMessage();
    // Back to the worker while it is blocked in its own send.
    return SendMessage(workerWindow, WM_USER + 2, 0, 0) + 1;
  };
  HWND uiWindow = CreateScriptedWindow(&uiHandler);
  LRESULT answer = 0;
  DWORD workerServedOn = 0;
  std::thread worker([&] {
    WindowHandler workerHandler = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message != WM_USER + 2) {
        return std::nullopt;
      }
      workerServedOn = GetCurrentThreadId();
      return 41;
    };
    workerWindow = CreateScriptedWindow(&workerHandler, L"OrvaScripted", L"", WS_CHILD, uiWindow);
    answer = SendMessage(uiWindow, WM_USER + 1, 0, 0);
    DestroyWindow(workerWindow);
    PostMessage(uiWindow, kStop, 0, 0);
  });
  RunLoopUntilStop(uiWindow);
  worker.join();
  EXPECT_EQ(answer, 42);
  EXPECT_EQ(procedureThread, uiThread);
  EXPECT_NE(workerServedOn, uiThread);
  EXPECT_TRUE(sentFromOtherThread);
  EXPECT_EQ(SendMessage(uiWindow, WM_USER + 1, 0, 0), 1);  // same thread: a direct call, no waiting worker
  EXPECT_FALSE(sentFromOtherThread);
  DestroyWindow(uiWindow);
}

TEST_F(MessageLoopTest, PostedMessagesArriveInOrderAndThreadMessagesReachTheThread) {
  std::vector<WPARAM> seen;
  WindowHandler handler = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_USER) {
      seen.push_back(wParam);
    }
    return std::nullopt;
  };
  HWND window = CreateScriptedWindow(&handler);
  DWORD uiThread = GetCurrentThreadId();
  std::thread poster([&] {
    for (WPARAM i = 0; i < 500; ++i) {
      PostMessage(window, WM_USER, i, 0);
    }
    PostThreadMessage(uiThread, WM_USER + 3, 7, 0);
    PostMessage(window, kStop, 0, 0);
  });
  MSG msg;
  WPARAM threadMessage = 0;
  while (GetMessage(&msg, nullptr, 0, 0) > 0 && msg.message != kStop) {
    if (msg.hwnd == nullptr && msg.message == WM_USER + 3) {
      threadMessage = msg.wParam;
    }
    DispatchMessage(&msg);
  }
  poster.join();
  ASSERT_EQ(seen.size(), 500u);
  for (WPARAM i = 0; i < seen.size(); ++i) {
    ASSERT_EQ(seen[i], i);
  }
  EXPECT_EQ(threadMessage, 7u);
  DestroyWindow(window);
}

TEST_F(MessageLoopTest, PeekMessageFiltersAndCanLeaveTheMessageQueued) {
  WindowHandler nothing;
  HWND window = CreateScriptedWindow(&nothing);
  PostMessage(window, WM_USER + 5, 1, 0);
  PostMessage(window, WM_USER + 9, 2, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, window, WM_USER + 9, WM_USER + 9, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 2u);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 5);
  ASSERT_TRUE(PeekMessage(&msg, window, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 9);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));

  // Keys that stand for a character are translated into WM_CHAR.
  MSG escape{window, WM_KEYDOWN, 0x1B, 0, 0, {}};
  EXPECT_TRUE(TranslateMessage(&escape));
  ASSERT_TRUE(PeekMessage(&msg, window, WM_CHAR, WM_CHAR, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 27u);

  // What was posted to a window goes with it.
  PostMessage(window, WM_USER, 0, 0);
  DestroyWindow(window);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageLoopTest, TimersFireOnTheOwningThreadInBothForms) {
  std::vector<std::pair<UINT_PTR, DWORD>> ticks;
  WindowHandler handler = [&](HWND window, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (message != WM_TIMER) {
      return std::nullopt;
    }
    ticks.emplace_back(wParam, GetCurrentThreadId());
    if (ticks.size() == 3) {
      KillTimer(window, wParam);
      PostMessage(window, kStop, 0, 0);
    }
    return 0;
  };
  HWND window = CreateScriptedWindow(&handler);
  // Armed from another thread, the timer still belongs to the window's thread.
  std::thread([&] { EXPECT_EQ(SetTimer(window, 5522, 10, nullptr), 5522u); }).join();
  RunLoopUntilStop(window);
  ASSERT_EQ(ticks.size(), 3u);
  for (const auto& [id, thread] : ticks) {
    EXPECT_EQ(id, 5522u);
    EXPECT_EQ(thread, GetCurrentThreadId());
  }
  EXPECT_FALSE(KillTimer(window, 5522));  // already gone

  static std::atomic<int> procedureTicks{0};
  procedureTicks = 0;
  UINT_PTR id = SetTimer(nullptr, 0, 1, [](HWND, UINT message, UINT_PTR, DWORD) {
    if (message == WM_TIMER) {
      ++procedureTicks;
    }
  });
  ASSERT_NE(id, 0u);
  MSG msg;
  while (procedureTicks < 2 && GetMessage(&msg, nullptr, 0, 0) > 0) {
    DispatchMessage(&msg);
  }
  EXPECT_TRUE(KillTimer(nullptr, id));
  DestroyWindow(window);
}

TEST_F(MessageLoopTest, ModalLoopsNestInsideAWindowProcedure) {
  std::vector<int> order;
  WindowHandler handler = [&](HWND window, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_USER + 1) {  // opens a "dialog" and runs its loop
      order.push_back(1);
      PostMessage(window, WM_USER + 2, 0, 0);
      PostQuitMessage(3);
      MSG msg;
      BOOL got;
      while ((got = GetMessage(&msg, nullptr, 0, 0)) > 0) {
        DispatchMessage(&msg);
      }
      EXPECT_EQ(got, FALSE);
      EXPECT_EQ(msg.wParam, 3u);
      order.push_back(4);
      return 0;
    }
    if (message == WM_USER + 2) {
      order.push_back(static_cast<int>(wParam) + 2);
      return 0;
    }
    return std::nullopt;
  };
  HWND window = CreateScriptedWindow(&handler);
  PostMessage(window, WM_USER + 1, 0, 0);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  DispatchMessage(&msg);
  PostMessage(window, WM_USER + 2, 3, 0);  // after the modal loop, the outer loop serves again
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  DispatchMessage(&msg);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 5}));
  DestroyWindow(window);
}

TEST_F(MessageLoopTest, SendTimeoutGivesUpOnABusyThreadAndEndedThreadsAnswerZero) {
  std::promise<HWND> created;
  std::promise<void> release;
  std::thread busy([&] {
    WindowHandler nothing;
    created.set_value(CreateScriptedWindow(&nothing));
    release.get_future().wait();  // never looks at its queue meanwhile
  });
  HWND window = created.get_future().get();
  DWORD_PTR result = 123;
  EXPECT_EQ(SendMessageTimeout(window, WM_USER, 0, 0, SMTO_NORMAL, 30, &result), 0);
  EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
  EXPECT_EQ(result, 123u);

  // A send still waiting when the thread ends is answered, not left hanging.
  std::future<LRESULT> pending = std::async(std::launch::async, [&] { return SendMessage(window, WM_USER, 0, 0); });
  release.set_value();
  busy.join();
  EXPECT_EQ(pending.get(), 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(win::CWindowDirectory::Lookup(window));  // nor listed for other processes
}

// The sender's time-out ends its wait, not the message: the busy window reads
// it later, and then the sender's buffer is already used for something else.
TEST_F(MessageLoopTest, ACopyDataWhoseSendTimedOutReachesTheWindowLaterWithTheBytesAsSent) {
  std::promise<HWND> created;
  std::promise<void> release;
  std::promise<std::string> received;
  std::thread busy([&] {
    WindowHandler keep = [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
      if (message != WM_COPYDATA) return std::nullopt;
      const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      received.set_value(std::string(static_cast<const char*>(copy->lpData), copy->cbData));
      return 1;
    };
    HWND own = CreateScriptedWindow(&keep);
    created.set_value(own);
    release.get_future().wait();
    MSG msg;
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    DestroyWindow(own);
  });
  HWND window = created.get_future().get();
  std::string buffer = "the report as sent";
  COPYDATASTRUCT copy{30002, static_cast<DWORD>(buffer.size()), buffer.data()};
  EXPECT_EQ(SendMessageTimeout(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy), SMTO_NORMAL, 30, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
  buffer.assign(buffer.size(), 'x');
  copy.cbData = 1;
  release.set_value();
  std::future<std::string> arrived = received.get_future();
  ASSERT_EQ(arrived.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "the message was lost";
  EXPECT_EQ(arrived.get(), "the report as sent");
  busy.join();
}

TEST_F(MessageLoopTest, BroadcastReachesEveryTopLevelWindowOfEveryThread) {
  std::vector<HWND> reached;
  WindowHandler handler = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_FONTCHANGE) {
      reached.push_back(window);
    }
    return std::nullopt;
  };
  HWND frame = CreateScriptedWindow(&handler, L"OrvaScripted", L"Frame");
  HWND child = CreateScriptedWindow(&handler, L"OrvaScripted", L"", WS_CHILD, frame);
  HWND queueOnly = CreateWindowEx(0, L"OrvaScripted", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, &handler);
  std::promise<HWND> created;
  std::atomic<bool> workerSaw{false};
  std::thread worker([&] {
    WindowHandler workerHandler = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message == WM_FONTCHANGE) {
        workerSaw = true;
      }
      return std::nullopt;
    };
    HWND own = CreateScriptedWindow(&workerHandler, L"OrvaScripted", L"Worker");
    created.set_value(own);
    RunLoopUntilStop(own);
    DestroyWindow(own);
  });
  HWND workerWindow = created.get_future().get();
  EXPECT_TRUE(SendMessageTimeout(HWND_BROADCAST, WM_FONTCHANGE, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr));
  PostMessage(workerWindow, kStop, 0, 0);
  worker.join();
  EXPECT_TRUE(workerSaw);
  EXPECT_EQ(reached, std::vector<HWND>{frame});
  EXPECT_NE(child, nullptr);
  DestroyWindow(frame);
  DestroyWindow(queueOnly);
}

TEST_F(MessageLoopTest, ThreadMessageQuitEndsAWorkerLoop) {
  std::promise<DWORD> started;
  std::atomic<int> exitCode{-1};
  std::thread worker([&] {
    MSG msg;
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes the queue, as Win32 code does
    started.set_value(GetCurrentThreadId());
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    }
    exitCode = static_cast<int>(msg.wParam);
  });
  DWORD id = started.get_future().get();
  EXPECT_TRUE(PostThreadMessage(id, WM_QUIT, 9, 0));
  worker.join();
  EXPECT_EQ(exitCode, 9);
  EXPECT_FALSE(PostThreadMessage(id, WM_USER, 0, 0));
}

// Made before the thread's queue, so the thread's end takes it after the queue,
// as the process's exit takes the main thread's queue before its exit routines.
struct SPumpAfterTheQueue {
  std::promise<bool>* peeked = nullptr;
  std::promise<bool>* posted = nullptr;
  ~SPumpAfterTheQueue() {
    if (peeked == nullptr) return;
    MSG msg;
    peeked->set_value(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE);
    posted->set_value(PostThreadMessage(GetCurrentThreadId(), WM_USER, 0, 0) != FALSE);
  }
};

thread_local SPumpAfterTheQueue t_pumpAfterTheQueue;

TEST_F(MessageLoopTest, AThreadWhoseQueueIsGoneFindsItClosedAndNothingQueued) {
  std::promise<bool> peeked;
  std::promise<bool> posted;
  std::thread([&] {
    t_pumpAfterTheQueue.peeked = &peeked;
    t_pumpAfterTheQueue.posted = &posted;
    PostThreadMessage(GetCurrentThreadId(), WM_USER, 0, 0);  // the queue, made after the pump
  }).join();
  EXPECT_FALSE(peeked.get_future().get()) << "the message posted before the queue went is gone with it";
  EXPECT_FALSE(posted.get_future().get()) << "a closed queue takes nothing";
}

}  // namespace
}  // namespace orva::test
