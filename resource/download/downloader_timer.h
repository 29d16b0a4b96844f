// A one-shot timer of the UI thread for a downloader: the pause between two
// asks of a service, or the bound on a wait. The call runs from the thread's
// message loop only while the timer's owner has not stopped or destroyed it,
// so a downloader that ended meanwhile is never called. UI thread only.
#pragma once

#include <functional>

#include "platform/win/win_types.h"

class CDownloaderTimer {
 public:
  CDownloaderTimer() = default;
  ~CDownloaderTimer() { Stop(); }
  CDownloaderTimer(const CDownloaderTimer&) = delete;
  CDownloaderTimer& operator=(const CDownloaderTimer&) = delete;

  // Replaces a running one; false when the thread could not make a timer.
  bool Start(unsigned milliseconds, std::function<void()> call);
  void Stop();
  bool IsRunning() const { return m_id != 0; }

 private:
  static void OnTimer(HWND, UINT, UINT_PTR id, DWORD);

  UINT_PTR m_id = 0;
  std::function<void()> m_call;
};
