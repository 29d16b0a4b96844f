#include "app/frame/watch_thread.h"

#include "app/frame/stoppable_sleep.h"
#include "platform/win/message_queue.h"

void CWatchThread::Start(SWatchTiming timing, std::function<bool()> pass) {
  Stop();
  m_running = true;
  m_thread = std::jthread([this, timing, pass = std::move(pass)](std::stop_token stop) {
    for (auto pause = timing.first; SleepUnlessStopped(stop, pause) && pass(); pause = timing.every) {
    }
    m_running = false;
  });
}

void CWatchThread::Stop() {
  if (!m_thread.joinable()) return;
  m_thread.request_stop();
  MSG unused;
  while (m_running.load()) {
    // Serves what the watcher may be sending to this thread meanwhile.
    PeekMessage(&unused, nullptr, 0, 0, PM_NOREMOVE);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  m_thread.join();
}
