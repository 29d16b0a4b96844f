// The test thread as the user-interface thread of the transfer engine: a
// message-only window whose handler of the reply messages (the request
// engine's 10025 and the upload engine's 10026, which carry the same
// parameters) is given by the test (fire the list, or run the cloud's token
// round). Tests serve it with orva::test::PumpUntil.
#pragma once

#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace orva::test::cloudsim {

using ReplyHandler = LRESULT (*)(WPARAM, LPARAM);

class CReplyWindow {
 public:
  static constexpr UINT kReplyMessage = 10025;
  static constexpr UINT kUploadReplyMessage = 10026;

  explicit CReplyWindow(ReplyHandler handler) {
    Handler() = handler;
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = &Procedure;
    windowClass.lpszClassName = L"OrvaTestReplyFrame";
    RegisterClassEx(&windowClass);
    m_window = CreateWindowEx(0, L"OrvaTestReplyFrame", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  }
  ~CReplyWindow() { DestroyWindow(m_window); }
  HWND Window() const { return m_window; }

 private:
  static ReplyHandler& Handler() {
    static ReplyHandler handler = nullptr;
    return handler;
  }
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if ((message == kReplyMessage || message == kUploadReplyMessage) && Handler() != nullptr) {
      return Handler()(wParam, lParam);
    }
    return DefWindowProc(window, message, wParam, lParam);
  }

  HWND m_window = nullptr;
};

}  // namespace orva::test::cloudsim
