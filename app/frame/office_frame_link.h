// The frame's side of what the office controller asks of it
// (office_frame_services.h): the file the program regards as open after a
// save under another name, the fonts an opened presentation lacks, and the VR
// player window a looping show closes. The controller calls from its own
// threads; each call is handed to the user-interface thread, where the frame
// does it, and one that arrives after the frame let go of the link is dropped.
#pragma once

#include <memory>
#include <string>

#include "ppt/office/office_frame_services.h"

class CMainFrame;

class COfficeFrameLink : public IOfficeFrameServices, public std::enable_shared_from_this<COfficeFrameLink> {
 public:
  // The frame installs the link once it exists and lets go of it, on the UI thread, before it goes.
  static std::shared_ptr<COfficeFrameLink> Install(CMainFrame* frame);
  void LetGo();

  void SetOpenFilePath(const std::wstring& path) override;
  // True when the fonts were handed on to be fetched; which of them were missing is known only on the UI thread.
  bool DownloadMissingFonts(const std::wstring& fonts) override;
  void ClosePanovueWindow() override;

 private:
  explicit COfficeFrameLink(CMainFrame* frame) : m_frame(frame) {}
  template <typename Work>
  void OnFrame(Work work);

  CMainFrame* m_frame;  // UI thread only
};
