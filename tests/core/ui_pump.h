// The test thread as the user-interface thread: a stand-in for the main frame
// (a window that hands the event-bus messages to the bus) and a loop that
// serves the thread's messages until a condition holds.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "core/events/event_bus.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace orva::test {

// Serves messages until done() holds; false when it did not within thirty
// seconds, or the patience given for work that is long by nature (a guard
// against a hang, not a pace: a chain of loopback requests that takes a second
// alone took more than ten on two cores shared with the rest of a run).
inline bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds patience = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < deadline) {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessage(&msg);
    }
    if (done()) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

inline LRESULT FrameStandInProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kSentEventMessage || message == kPostedEventMessage) {
    return CEventBus::HandleFrameMessage(message, wParam, lParam);
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// A message-only window of the test thread that receives the bus's messages.
class CFrameStandIn {
 public:
  CFrameStandIn() {
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = &FrameStandInProcedure;
    windowClass.lpszClassName = L"OrvaTestFrame";
    RegisterClassEx(&windowClass);
    m_window = CreateWindowEx(0, L"OrvaTestFrame", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  }
  ~CFrameStandIn() { DestroyWindow(m_window); }
  HWND Window() const { return m_window; }

 private:
  HWND m_window;
};

}  // namespace orva::test
