// The link with the sibling VR-distribution program: three named events it
// sets to say it started or stopped distributing, and one the main program
// sets when it closes to tell it to exit. A watcher thread owned by the link
// turns the signals into the state the command dispatcher reads (0 at first,
// 2 after a start, 3 after a stop). The events are the user's own (named
// objects are per user), so no other account can signal them. The state is
// written by the watcher and read on the UI thread as an atomic.
#pragma once

#include <atomic>
#include <thread>

#include "platform/win/win_types.h"

inline constexpr wchar_t kVRDispatchStartEvent[] = L"Global\\EVENT_VRDISP_START";
inline constexpr wchar_t kVRDispatchStopEvent[] = L"Global\\EVENT_VRDISP_STOP";
inline constexpr wchar_t kVRDispatchExitEvent[] = L"Global\\EVENT_VRDISP_EXIT";

class VRDispatchEvents {
 public:
  static constexpr int kIdle = 0;
  static constexpr int kDistributing = 2;
  static constexpr int kStopped = 3;

  static VRDispatchEvents* GetInstance();
  VRDispatchEvents() = default;
  ~VRDispatchEvents();
  VRDispatchEvents(const VRDispatchEvents&) = delete;
  VRDispatchEvents& operator=(const VRDispatchEvents&) = delete;

  void Start();  // creates the events and the watcher
  void Quit();   // ends the watcher, which sets the exit event
  int State() const { return m_state.load(); }

 private:
  void Watch();
  void CloseEventHandles();

  HANDLE m_exitEvent = nullptr;
  HANDLE m_stopEvent = nullptr;
  HANDLE m_startEvent = nullptr;
  HANDLE m_quitEvent = nullptr;
  std::atomic<int> m_state{kIdle};
  std::thread m_watcher;
};
