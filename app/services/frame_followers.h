// Windows of later subsystems that follow the main frame as it moves and
// changes size: the live class's floating window (CLiveFloatWindowUI, which
// places itself over the frame) and the presentation-frame shadow strip
// (CMainFloatShadowWindowUI), which the frame attaches to itself when it takes
// the host's window in and which lies under the frame's caption. The live
// window keeps left of the frame's side pane, whose width the frame gives. The defaults
// have no window and do nothing. UI thread only.
#pragma once

#include "app/services/service_slot.h"
#include "platform/win/win_types.h"

class ILiveFloatWindowUI {
 public:
  virtual ~ILiveFloatWindowUI() = default;
  virtual void Place(int sidePaneWidth) = 0;
};

class IMainFloatShadowWindowUI {
 public:
  virtual ~IMainFloatShadowWindowUI() = default;
  virtual void AttachTo(HWND frame) = 0;
  virtual void PlaceStripUnderFrameCaption() = 0;
};

namespace frame_followers {

struct SNoLiveFloatWindowUI : ILiveFloatWindowUI {
  void Place(int) override {}
};
struct SNoMainFloatShadowWindowUI : IMainFloatShadowWindowUI {
  void AttachTo(HWND) override {}
  void PlaceStripUnderFrameCaption() override {}
};

}  // namespace frame_followers

using LiveFloatWindowUISlot = TServiceSlot<ILiveFloatWindowUI, frame_followers::SNoLiveFloatWindowUI>;
using MainFloatShadowWindowUISlot = TServiceSlot<IMainFloatShadowWindowUI, frame_followers::SNoMainFloatShadowWindowUI>;
