// The thread under each of the frame's host-window watchers. The watchers
// only touch window handles and post what they saw to the frame as
// kHostWatchMessage; the frame acts on it on the UI thread.
//
// Stopping waits for the thread while serving the messages other threads
// send to the stopping thread: a watcher moving a window of the UI thread
// waits for the UI thread, which must not wait for the watcher in turn.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>

#include "platform/win/win_types.h"

// Posted to the frame by a watcher, or by the host's event side from any of
// its threads; wParam one of EHostWatchEvent, lParam 0 or, for the two
// floating-window requests, an SFloatWindowRequest the frame takes over.
inline constexpr UINT kHostWatchMessage = 0x8000 + 0x1925;  // WM_APP range: no outside sender means it

enum EHostWatchEvent : WPARAM {
  kFullPageViewShown = 1,
  kFullPageViewGone = 2,
  kAddSlideWindowWanted = 3,
  kDockWatchWanted = 4,
  kCaptionButtonsOn = 5,
  kCaptionButtonsOff = 6,
  kStartWindowShown = 7,
  kStartWindowHidden = 8,
  kPaneLayoutWanted = 9,
  kExercisesWindowHidden = 10,
  kVRDistributeWindowHidden = 11,
  kExercisesWindowWanted = 12,
  kClassroomPlayWindowsWanted = 13,
};

// What the host's event side asks a floating window to show: the exercise
// window's page and tool, or the classroom-play window's package and slide.
struct SFloatWindowRequest {
  std::wstring text;
  std::wstring second;
  int number = 0;
};

struct SWatchTiming {
  std::chrono::milliseconds first;
  std::chrono::milliseconds every;
};

class CWatchThread {
 public:
  ~CWatchThread() { Stop(); }

  // `pass` runs after `first` and then every `every` until it returns false or the thread is stopped.
  void Start(SWatchTiming timing, std::function<bool()> pass);
  void Stop();
  bool IsRunning() const { return m_running.load(); }

 private:
  std::jthread m_thread;
  std::atomic<bool> m_running{false};
};
