// The frames windows presented last, kept for captures; shared by every display.
#pragma once

#include <map>
#include <mutex>

#include "platform/win/display.h"

namespace orva::win {

class CDisplayFrames {
 public:
  void Store(HWND window, const uint32_t* pixels, SIZE size);
  void Forget(HWND window);
  SFrame Frame(HWND window) const;

 private:
  mutable std::mutex m_lock;
  std::map<HWND, SFrame> m_frames;
};

// The one monitor of a display without outputs: 1920x1080 at the origin
// unless SetOffScreenMonitorSize chose another size.
SMonitor FixedMonitor();

}  // namespace orva::win
