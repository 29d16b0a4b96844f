/*
 * Windows passes a timer callback nothing but the id, so a map shared by all timers leads from the
 * id back to the object. Start adds the entry, and Stop or the first tick removes it; a tick whose
 * id is no longer there calls nobody.
 */
#include "resource/download/downloader_timer.h"

#include <map>

#include "platform/win/timer.h"

namespace {

std::map<UINT_PTR, CDownloaderTimer*>& Running() {
  static std::map<UINT_PTR, CDownloaderTimer*> running;
  return running;
}

}  // namespace

bool CDownloaderTimer::Start(unsigned milliseconds, std::function<void()> call) {
  Stop();
  m_id = SetTimer(nullptr, 0, milliseconds, &CDownloaderTimer::OnTimer);
  if (m_id == 0) return false;
  m_call = std::move(call);
  Running()[m_id] = this;
  return true;
}

void CDownloaderTimer::Stop() {
  if (m_id == 0) return;
  KillTimer(nullptr, m_id);
  Running().erase(m_id);
  m_id = 0;
  m_call = nullptr;
}

void CDownloaderTimer::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  // A Windows timer repeats until it is killed.
  KillTimer(nullptr, id);
  const auto found = Running().find(id);
  if (found == Running().end()) return;
  CDownloaderTimer* timer = found->second;
  Running().erase(found);
  // Cleared before the call, so that the call may start this timer again.
  timer->m_id = 0;
  // The call may destroy the timer's owner: nothing of the timer is touched after it.
  const std::function<void()> call = std::move(timer->m_call);
  timer->m_call = nullptr;
  if (call) call();
}
