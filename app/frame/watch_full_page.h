// Watches the frame for the host's full-page File view (a "FullpageUIHost"
// child of the frame), from frame creation until the frame goes. While the
// view is there it keeps it over the whole client area with the host's frame
// just below it; its arrival and its removal are posted to the frame, which
// puts its floating windows and caption buttons away and back. It also gives
// the host's document window its own top-level place while the host's
// detached command bar is up, and takes it back in when the bar goes.
// Runs on its own thread and touches only window handles.
#pragma once

#include "app/frame/watch_thread.h"

class CFullPageWatcher {
 public:
  void Start(HWND frame, SWatchTiming timing = {std::chrono::milliseconds(500), std::chrono::milliseconds(500)});
  void Stop() { m_thread.Stop(); }

 private:
  void Pass(HWND frame);
  void KeepViewOnTop(HWND frame, HWND view);
  void FollowDetachedCommandBar();

  CWatchThread m_thread;
  // Written and read by the watcher thread only.
  bool m_viewShown = false;
  bool m_hostDetached = false;
};
