// One message sent to a window of another thread or process. The window's
// thread runs it; the completion is called exactly once, with delivered=false
// when the window or its thread went away first, so a waiting sender (or the
// socket of a remote sender) always gets its answer.
#pragma once

#include <functional>
#include <vector>

#include "platform/win/copy_data.h"
#include "platform/win/win_types.h"

namespace orva::win {

class CSentMessage {
 public:
  using Completion = std::function<void(bool delivered, LRESULT result)>;

  CSentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Completion completion);
  // A WM_COPYDATA from another process: the message owns its copy of the bytes.
  CSentMessage(HWND window, WPARAM sender, ULONG_PTR dwData, std::vector<BYTE> bytes, Completion completion);
  ~CSentMessage();

  CSentMessage(const CSentMessage&) = delete;
  CSentMessage& operator=(const CSentMessage&) = delete;

  HWND Window() const { return m_window; }
  // On the window's thread.
  void Run();
  void Abandon() { Complete(false, 0); }

 private:
  void Complete(bool delivered, LRESULT result);

  HWND m_window;
  UINT m_message;
  WPARAM m_wParam;
  LPARAM m_lParam;
  std::vector<BYTE> m_bytes;
  COPYDATASTRUCT m_copy;
  Completion m_completion;
};

}  // namespace orva::win
