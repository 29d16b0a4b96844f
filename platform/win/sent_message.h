// One message sent to a window of another thread or process. The window's
// thread runs it and answers exactly once, with delivered=false when the window
// or its thread went away first, so a waiting sender (or the socket of a remote
// sender) always gets its answer. A sender of this process keeps the message
// and reads the answer from it once woken; a remote sender's answer goes to a
// completion instead.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "platform/win/copy_data.h"
#include "platform/win/win_types.h"

namespace orva::win {

class CThreadQueue;

class CSentMessage {
 public:
  using Completion = std::function<void(bool delivered, LRESULT result)>;

  // From a thread of this process, which is woken through its queue once the answer is in.
  CSentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, std::weak_ptr<CThreadQueue> sender);
  CSentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Completion completion);
  // A WM_COPYDATA owns its copy of the bytes: a sender that gave up waiting
  // (its time-out) or one in another process no longer holds them when the
  // window's thread comes to read them.
  CSentMessage(HWND window, WPARAM sender, const COPYDATASTRUCT& copy, std::weak_ptr<CThreadQueue> senderQueue);
  CSentMessage(HWND window, WPARAM sender, ULONG_PTR dwData, std::vector<BYTE> bytes, Completion completion);
  ~CSentMessage();

  CSentMessage(const CSentMessage&) = delete;
  CSentMessage& operator=(const CSentMessage&) = delete;

  HWND Window() const { return m_window; }
  // On the window's thread.
  void Run();
  void Abandon() { Complete(false, 0); }

  // Any thread; Delivered and Result are meaningful once IsAnswered.
  bool IsAnswered() const { return m_answered.load(); }
  bool Delivered() const { return m_delivered; }
  LRESULT Result() const { return m_result; }

 private:
  void Complete(bool delivered, LRESULT result);
  void PointAtOwnCopy(ULONG_PTR dwData);

  HWND m_window;
  UINT m_message;
  WPARAM m_wParam;
  LPARAM m_lParam;
  std::vector<BYTE> m_bytes;
  COPYDATASTRUCT m_copy;
  Completion m_completion;
  std::weak_ptr<CThreadQueue> m_sender;
  bool m_delivered = false;
  LRESULT m_result = 0;
  std::atomic<bool> m_answered{false};
};

}  // namespace orva::win
