// A top-level window of the test standing in for the main frame: it is the
// application's main window and the event bus's while it lives, delivers the
// bus's messages and records every message of the ids the test names.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "core/events/event_bus.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace orva::test {

class CTestFrame {
 public:
  CTestFrame(CWinApp& app, std::vector<UINT> recorded) : m_app(app), m_recorded(std::move(recorded)) {
    WNDCLASSEX windowClass{};
    windowClass.lpfnWndProc = &CTestFrame::Procedure;
    windowClass.lpszClassName = L"OrvaTestFrame";
    RegisterClassEx(&windowClass);
    m_window = CreateWindowEx(0, L"OrvaTestFrame", L"", WS_POPUP | WS_VISIBLE, 50, 40, 1000, 700, nullptr, nullptr,
                              nullptr, nullptr);
    Frames()[m_window] = this;
    m_previousMain = m_app.m_pMainWnd;
    m_app.m_pMainWnd = CWnd::FromHandle(m_window);
    CEventBus::GetInstance()->SetMainWindow(m_window);
  }
  ~CTestFrame() {
    CEventBus::GetInstance()->SetMainWindow(nullptr);
    m_app.m_pMainWnd = m_previousMain;
    Frames().erase(m_window);
    DestroyWindow(m_window);
  }
  CTestFrame(const CTestFrame&) = delete;
  CTestFrame& operator=(const CTestFrame&) = delete;

  HWND Window() const { return m_window; }
  const std::vector<MSG>& Messages() const { return m_messages; }
  void ClearMessages() { m_messages.clear(); }

 private:
  static std::map<HWND, CTestFrame*>& Frames() {
    static std::map<HWND, CTestFrame*> frames;
    return frames;
  }
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto frame = Frames().find(window);
    if (frame != Frames().end() &&
        std::find(frame->second->m_recorded.begin(), frame->second->m_recorded.end(), message) !=
            frame->second->m_recorded.end()) {
      frame->second->m_messages.push_back(MSG{window, message, wParam, lParam, 0, {}});
    }
    if (message == kSentEventMessage || message == kPostedEventMessage) {
      return CEventBus::HandleFrameMessage(message, wParam, lParam);
    }
    return DefWindowProc(window, message, wParam, lParam);
  }

  CWinApp& m_app;
  std::vector<UINT> m_recorded;
  HWND m_window = nullptr;
  CWnd* m_previousMain = nullptr;
  std::vector<MSG> m_messages;
};

}  // namespace orva::test
