// A stand-in main window for the event bus: events sent or posted from any
// thread reach their subscribers through it on the thread that made it, as
// they reach them through the program's frame. It is the bus's main window for
// its lifetime. UI thread only; header-only, for tests that link the core.
#pragma once

#include "core/events/event_bus.h"
#include "platform/win/window.h"

namespace orva::test {

class CEventBusFrame {
 public:
  CEventBusFrame() {
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = &Procedure;
    windowClass.lpszClassName = L"OrvaEventBusFrame";
    RegisterClassEx(&windowClass);
    m_window = CreateWindowEx(0, L"OrvaEventBusFrame", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CEventBus::GetInstance()->SetMainWindow(m_window);
  }
  ~CEventBusFrame() {
    CEventBus::GetInstance()->SetMainWindow(nullptr);
    DestroyWindow(m_window);
  }
  CEventBusFrame(const CEventBusFrame&) = delete;
  CEventBusFrame& operator=(const CEventBusFrame&) = delete;

  HWND Window() const { return m_window; }

 private:
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kSentEventMessage || message == kPostedEventMessage) {
      return CEventBus::HandleFrameMessage(message, wParam, lParam);
    }
    return DefWindowProc(window, message, wParam, lParam);
  }
  HWND m_window = nullptr;
};

}  // namespace orva::test
