// The module-rights level that the 3D and VR queries depend on (level 2 asks
// the platform to list resources whatever their status). The rights manager
// lives in a higher subsystem; it installs its reader here once at start-up,
// and until then the level reads as 0.
#pragma once

#include <functional>

void SetRightsLevelReader(std::function<int()> reader);
int CurrentRightsLevel();
