#include "app/shell/startup_watch.h"

#include "app/services/kyr_player.h"
#include "app/services/kyr_check.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"

void CStartupWatch::Start() {
  Stop();
  m_stopping = false;
  m_thread = std::thread(&CStartupWatch::Run, this);
}

void CStartupWatch::Stop() {
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_stopping = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

bool CStartupWatch::Pause(std::chrono::milliseconds length) {
  std::unique_lock<std::mutex> lock(m_lock);
  return !m_wake.wait_for(lock, length, [this] { return m_stopping; });
}

void CStartupWatch::Run() {
  KyrCheckSlot::Get().Run();
  if (!Pause(m_timing.firstPause)) return;
  for (int attempt = 0; attempt < m_timing.attempts; ++attempt) {
    if (!Pause(m_timing.pause)) return;
    bool wantsNotice = false;
    const int status = KyrPlayerSlot::Get().GetUnzipStatus(wantsNotice, true);
    if (status == kUnzipReady && wantsNotice) {
      BroadcastEvent(event_id::kUnzipFinished, 0, 0);
      return;
    }
    if (status != kUnzipReady && !Pause(m_timing.pause)) return;
  }
}
