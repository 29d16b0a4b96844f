// The frames windows presented last, kept for captures; shared by every display.
#pragma once

#include <functional>
#include <map>
#include <mutex>

#include "platform/win/display.h"

namespace orva::win {

class CDisplayFrames {
 public:
  // Copies the `changed` part of `pixels` over the kept frame when the frame
  // came from the same buffer at the same size, else the whole frame; returns
  // the part copied (empty when nothing was).
  RECT Store(HWND window, const uint32_t* pixels, SIZE size, const RECT& changed);
  void Forget(HWND window);
  SFrame Frame(HWND window) const;
  // Runs `read` on the kept frame under the lock, without copying it; false when there is none.
  bool Read(HWND window, const std::function<void(const SFrame&)>& read) const;

 private:
  struct SKept {
    SFrame frame;
    const uint32_t* source = nullptr;  // the buffer it was presented from
  };
  mutable std::mutex m_lock;
  std::map<HWND, SKept> m_frames;
};

// The one monitor of a display without outputs: 1920x1080 at the origin
// unless SetOffScreenMonitorSize chose another size.
SMonitor FixedMonitor();

}  // namespace orva::win
