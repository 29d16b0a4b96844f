// The message queue of one thread: posted messages in order, messages sent by
// other threads waiting to run, the thread's timers and its quit request.
//
// Any thread may post, send, wake and set timers; only the owning thread takes
// messages and waits. A wake sets a flag; only when the owner is asleep in
// poll (on an eventfd, plus, for a sender waiting on another process, that
// socket) does it also write the eventfd, so a post, a sent message or a due
// timer ends the wait at once while a busy owner costs wakers no system call.
// Before it sleeps, a waiting owner watches the flag for some microseconds,
// yielding meanwhile, since the answer to a send usually comes that soon;
// not while its yields have lately been taking whole time slices.
// The queue closes when its thread ends: later posts and sends fail, and sends
// still pending are answered undelivered.
//
// Lock order: a queue's lock may be held while the window table is consulted,
// never the other way round.
#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/win/message_queue.h"
#include "platform/win/sent_message.h"
#include "platform/win/timer.h"

namespace orva::win {

struct SMessageFilter {
  HWND window = nullptr;
  UINT min = 0;
  UINT max = 0;
};

class CThreadQueue {
 public:
  explicit CThreadQueue(DWORD threadId);
  ~CThreadQueue();

  CThreadQueue(const CThreadQueue&) = delete;
  CThreadQueue& operator=(const CThreadQueue&) = delete;

  // The calling thread's queue, made on first use.
  static const std::shared_ptr<CThreadQueue>& Current();
  static std::shared_ptr<CThreadQueue> OfThread(DWORD threadId);

  DWORD ThreadId() const { return m_threadId; }

  // Any thread.
  bool Post(const MSG& msg);
  bool Send(std::shared_ptr<CSentMessage> message);
  bool SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure);
  bool KillTimer(HWND window, UINT_PTR id);
  // Drops the window's timers and the messages posted to it, once it is destroyed.
  void ForgetWindow(HWND window);
  bool IsHung() const;
  void Wake();

  // Owning thread only.
  void PostQuit(int exitCode);
  bool ServeSentMessages();
  bool Take(MSG* msg, const SMessageFilter& filter, bool remove);
  // A waiting loop calls ClearWake, then looks at what it waits for, then
  // Wait: a wake that comes in between ends that Wait at once.
  void ClearWake();
  // Returns when woken, when `deadline` (a GetTickCount64 reading) passes, when
  // a timer falls due (if `withTimers`) or when `fd` (if not -1) is readable;
  // now and then for no reason, so callers look again.
  void Wait(std::optional<uint64_t> deadline, bool withTimers, int fd);

  void Close();

 private:
  struct STimer {
    HWND window;
    UINT_PTR id;
    UINT elapse;
    TIMERPROC procedure;
    uint64_t due;
  };

  bool TakePosted(MSG* msg, const SMessageFilter& filter, bool remove);
  bool TakeTimer(MSG* msg, const SMessageFilter& filter, bool remove);
  std::optional<uint64_t> NextTimerDue() const;
  bool SpinUntilSignalled();
  void NoteActive();

  const DWORD m_threadId;
  const int m_wakeFd;
  mutable std::mutex m_lock;
  bool m_closed = false;
  std::deque<MSG> m_posted;
  std::deque<std::shared_ptr<CSentMessage>> m_sent;
  std::vector<STimer> m_timers;
  std::optional<int> m_quitCode;
  // A wake arrived since the owner last cleared it.
  std::atomic<bool> m_signalled{false};
  // The owner is about to poll or polling: only then does a wake write the eventfd.
  std::atomic<bool> m_waiting{false};
  std::atomic<uint64_t> m_lastActive;
  std::chrono::steady_clock::time_point m_spinAgainAt;  // owning thread only
};

// The window filter of GetMessage/PeekMessage: nullptr takes everything,
// (HWND)-1 only thread messages, a window itself and its descendants.
bool MatchesFilter(const MSG& msg, const SMessageFilter& filter);

}  // namespace orva::win
