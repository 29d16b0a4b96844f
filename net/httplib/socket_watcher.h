// The watcher thread of a connections manager: it waits in poll() on the
// sockets libcurl asked to have watched and on its end of a loopback wake-up
// pair, then posts the manager's notification to its window and waits for
// the owning thread to hand over the next sockets and time limit.
//
// poll() has no limit on descriptor numbers, so a program with more than
// 1024 open files keeps working. The owning thread wakes the watcher with a
// byte on the pair (libcurl changed its sockets or timer) or by a hand-over;
// the watcher wakes the owning thread only by posting. Without a wake-up pair
// nothing could interrupt a long wait, so construction fails instead.
#pragma once

#include <poll.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win/win_types.h"

namespace httplib {

// Two connected loopback TCP sockets; 0, or -1 with both ends -1 (errno kept).
int CreateLoopbackSocketPair(int ends[2]);

class SocketWatcher {
 public:
  static constexpr std::chrono::milliseconds kNoSocketYetWait{100};
  static constexpr std::chrono::milliseconds kHandOverWait{60000};

  // Raises Exception "network error" when the wake-up pair cannot be made.
  SocketWatcher(HWND window, UINT notifyMessage);
  ~SocketWatcher();
  SocketWatcher(const SocketWatcher&) = delete;
  SocketWatcher& operator=(const SocketWatcher&) = delete;

  // The next wait: these sockets (events as libcurl asked), this long at most.
  void HandOver(std::vector<pollfd> sockets, std::chrono::microseconds wait, int running);
  // The sockets the last wait found ready, with what they are ready for.
  std::vector<pollfd> TakeReady();
  // One byte on the pair: the running wait ends now.
  void Wake();
  void Stop();

 private:
  void Run();

  const HWND m_window;
  const UINT m_message;
  int m_pair[2] = {-1, -1};
  std::atomic<bool> m_stop{false};

  std::mutex m_lock;
  std::condition_variable m_handedOver;
  bool m_signalled = false;
  std::vector<pollfd> m_sockets;
  std::chrono::microseconds m_wait{0};
  int m_running = 0;
  std::vector<pollfd> m_ready;

  std::thread m_thread;
};

}  // namespace httplib
