// CCourseSyncUpload: the second half of a course synchronisation. Once the
// saved presentation is closed, an upload session is asked of the content
// service, the frame's document is uploaded with it, and the new course id
// the upload answers with is raised to the scripts. Every failure says so,
// hides the loading window and starts the slide show again when the host is
// ready; nothing is retried. UI thread only; owned by the frame.
#pragma once

#include <string>

class CMainFrame;

class CCourseSyncUpload {
 public:
  explicit CCourseSyncUpload(CMainFrame& frame) : m_frame(frame) {}

  // Shows the upload in the loading window and asks for a session.
  void Start();
  // False when the answer grants no session.
  bool OnUploadSessionAnswer(const std::string& body);
  // Always false, as the transfer engine's completions are.
  bool OnSyncUploadDone(bool ok, const std::string& body);

 private:
  void End(bool failed);

  CMainFrame& m_frame;
};
