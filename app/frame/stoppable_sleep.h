// The pause of the frame's own threads (the view's start-up thread, the
// host-window watchers): it ends early when the thread's owner asks it to stop,
// so that a window going away never waits out a watcher's interval.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>

// False when a stop was requested before or during the pause.
inline bool SleepUnlessStopped(const std::stop_token& stop, std::chrono::milliseconds pause) {
  std::mutex lock;
  std::condition_variable_any woken;
  std::unique_lock<std::mutex> held(lock);
  woken.wait_for(held, stop, pause, [] { return false; });
  return !stop.stop_requested();
}
