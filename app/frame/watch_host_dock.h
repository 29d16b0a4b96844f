// Watches the host's left dock of slide thumbnails ("MsoCommandBarDock"
// titled "MsoDockLeft" inside the host's document window), started by the
// host's events when a presentation shows. Each change of the dock's width,
// and its disappearance, asks the frame to place the add-slide window again;
// the watcher ends once the dock went, or after its 201st look without ever
// seeing it. At most one runs; a start while one runs only resets its count.
// Runs on its own thread and touches only window handles.
#pragma once

#include <atomic>

#include "app/frame/watch_thread.h"

class CHostDockWatcher {
 public:
  enum EState : int { kNotSeen = 0, kSeen = 1, kFinished = 2 };

  void Start(HWND frame, SWatchTiming timing = {std::chrono::milliseconds(500), std::chrono::milliseconds(200)});
  void Stop() { m_thread.Stop(); }
  bool IsRunning() const { return m_thread.IsRunning(); }
  int State() const { return m_state.load(); }
  int Misses() const { return m_misses.load(); }

 private:
  void Pass(HWND frame);

  CWatchThread m_thread;
  std::atomic<int> m_state{kNotSeen};
  std::atomic<int> m_misses{0};
  int m_lastWidth = 0;  // of the dock's client area; the watcher thread's own
};
