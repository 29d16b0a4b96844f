// The routines of the frame's other areas (commands and players, opening and
// creating documents, presentation opening and host switching, the floating
// windows) that the routers end in. They are reached through this one
// interface so that each router is tested on its own decisions; the frame
// installs its own routines, and until then the default logs each call it
// could not make. UI thread only.
#pragma once

#include <string>

#include "app/services/service_slot.h"

class IFrameRoutines {
 public:
  virtual ~IFrameRoutines() = default;
  // Starts the 3D presentation tool on a folder of slide pictures.
  virtual void StartCubeshow(const std::wstring& folder);
};

using FrameRoutinesSlot = TServiceSlot<IFrameRoutines, IFrameRoutines>;
