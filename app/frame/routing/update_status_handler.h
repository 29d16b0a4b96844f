// CUpdateStatusHandler: what the frame does with each status of its update
// client. A downloaded update (1) is measured in the update folder, its
// version texts are kept and the update tip (and the update window when it
// is made) are posted to the frame; a state the update window shows the
// progress of (3, 8, 12) posts the progress refresh. It listens from the
// frame's creation until it goes; it touches only the frame's update members
// and posts to the frame's window, so it may run where the client reports.
#pragma once

class CMainFrame;

class CUpdateStatusHandler {
 public:
  explicit CUpdateStatusHandler(CMainFrame& frame) : m_frame(frame) {}
  ~CUpdateStatusHandler();

  void Listen();
  // False when a downloaded update's file list cannot be read.
  bool OnStatus(int status);

 private:
  bool MeasureDownloadedUpdate();

  CMainFrame& m_frame;
  bool m_listening = false;
};
