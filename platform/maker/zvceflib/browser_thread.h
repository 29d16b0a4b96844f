// The thread GTK and the browser engine live on. GTK is not thread-safe and
// the engine binds itself to the thread that first used it, so every widget,
// view and signal of the library belongs to this one thread; the exports,
// called on the program's threads, hand their work to it and return.
//
// Start opens the display and reports whether that worked (there is no
// browser without a display); Stop ends the main loop, which destroys what is
// still open, and joins the thread.
#pragma once

#include <functional>
#include <mutex>
#include <thread>

namespace zvcef {

class CBrowserThread {
 public:
  CBrowserThread() = default;
  ~CBrowserThread();
  CBrowserThread(const CBrowserThread&) = delete;
  CBrowserThread& operator=(const CBrowserThread&) = delete;

  bool Start(std::function<void()> onStarted, std::function<void()> onStopping);
  void Stop();
  bool IsRunning() const;

  // Runs work on the browser thread soon; dropped when the thread is not running.
  void Post(std::function<void()> work);

 private:
  void Run(void* mainLoop);

  mutable std::mutex m_lock;
  std::thread m_thread;
  void* m_loop = nullptr;  // GMainLoop, alive while the thread runs
  bool m_running = false;
  std::function<void()> m_onStarted;
  std::function<void()> m_onStopping;
};

}  // namespace zvcef
