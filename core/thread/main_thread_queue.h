// Hands work to the user-interface thread: any thread pushes a callable and
// posts the wake-up message 0x8457 to a hidden message-only window; the UI
// thread's message loop delivers it, and the window's procedure runs every
// queued callable in the order of pushing.
//
// The queue is made on the UI thread (its first Instance call, which start-up
// makes before any worker exists) and lives until process exit, when queued
// callables are destroyed without being called. The lock is held only to push
// or to take the whole queue, never while a callable runs, so a callable may
// push more work; that work runs at the next wake-up.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "platform/win/win_types.h"

namespace util::detail {

inline constexpr UINT kMainThreadNotifyMessage = 0x8457;

// The message-only window and its wake-up.
class MainThreadNotify {
 public:
  MainThreadNotify();
  MainThreadNotify(const MainThreadNotify&) = delete;
  MainThreadNotify& operator=(const MainThreadNotify&) = delete;
  virtual ~MainThreadNotify();

  // Posts the wake-up message; false when the window is gone.
  bool Notify();
  HWND Window() const { return m_window; }

 protected:
  virtual void OnNotify() = 0;

 private:
  static LRESULT WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND m_window = nullptr;
};

class MainThreadFuncQueue : public MainThreadNotify {
 public:
  // The process's queue; the first call, on the UI thread, makes it.
  static MainThreadFuncQueue& Instance();

  void Push(std::function<void()> callable);
  // Push and wake the UI thread.
  void PostTask(std::function<void()> callable);

 protected:
  void OnNotify() override;

 private:
  std::mutex m_lock;
  std::deque<std::function<void()>> m_queue;
};

}  // namespace util::detail
