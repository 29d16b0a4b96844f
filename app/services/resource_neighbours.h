// What the resource handlers ask of the windows above them: whether the
// player module a kind of resource plays through is in place (the frame
// checks, and fetches a missing one). The frame installs the real check at
// start-up; until then nothing is there and the handlers say so in the log.
// UI thread only.
#pragma once

#include "app/services/service_slot.h"

class IPlayerModules {
 public:
  virtual ~IPlayerModules() = default;
  // The video player of videos, audio, 3D and VR scenes.
  virtual bool CheckPanovueModule() = 0;
  // The player of VR courses.
  virtual bool CheckPanolessoModule() = 0;
};

namespace resource_neighbours {

struct SNoPlayerModules : IPlayerModules {
  bool CheckPanovueModule() override;
  bool CheckPanolessoModule() override;
};

}  // namespace resource_neighbours

using PlayerModulesSlot = TServiceSlot<IPlayerModules, resource_neighbours::SNoPlayerModules>;
