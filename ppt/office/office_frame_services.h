// What the office controller asks of the main frame beyond the presentation
// neighbours: the file the application regards as open, the fonts an opened
// presentation uses, and the VR player window a looping show closes. The frame
// lives above this layer and installs its implementation once it exists
// (SetOfficeFrameServices, app/frame/office_frame_link.h); until then, and in
// tests that install none, the default logs each call and does nothing. Calls come from the controller's
// threads (workers and the office's callbacks): an implementation that touches
// windows posts the work to the user-interface thread.
#pragma once

#include <memory>
#include <string>

class IOfficeFrameServices {
 public:
  virtual ~IOfficeFrameServices() = default;

  // The presentation file the application regards as open.
  virtual void SetOpenFilePath(const std::wstring& path);
  // Fetches the fonts of the "|"-separated list that are not installed; true
  // when they were handed on to be fetched.
  virtual bool DownloadMissingFonts(const std::wstring& fonts);
  virtual void ClosePanovueWindow();
};

// Null restores the logging default.
void SetOfficeFrameServices(std::shared_ptr<IOfficeFrameServices> services);
// Never null.
std::shared_ptr<IOfficeFrameServices> GetOfficeFrameServices();
