// The link to the sibling daemon program: its start event is set when the
// main window opens, its stop event when the main window closes, and the
// daemon is started first when its events do not exist yet. A waiting thread
// owned by the link sets the stop event once the link's quit event is set, so
// the daemon hears of the close even when the frame ends abruptly. Start and
// Stop are called on the UI thread; the destructor stops and joins the thread.
#pragma once

#include <functional>
#include <thread>

#include "platform/win/win_types.h"

inline constexpr wchar_t kDaemonStartEvent[] = L"Global\\PPTDAEMONSTART";
inline constexpr wchar_t kDaemonStopEvent[] = L"Global\\PPTDAEMONSTOP";

class CDaemonLink {
 public:
  // setExitFlag stores "apkupdate"/"PPTExit" (false at start, true at close).
  explicit CDaemonLink(std::function<void(bool)> setExitFlag);
  ~CDaemonLink();
  CDaemonLink(const CDaemonLink&) = delete;
  CDaemonLink& operator=(const CDaemonLink&) = delete;

  void Start();
  void Stop();

 private:
  void CloseEventHandles();

  std::function<void(bool)> m_setExitFlag;
  HANDLE m_stopEvent = nullptr;
  HANDLE m_startEvent = nullptr;
  HANDLE m_quitEvent = nullptr;
  std::thread m_waiter;
};

// Starts bin\Lessoria\OrvashowDaemon -i; false when it cannot be started.
bool StartDaemonProgram();
