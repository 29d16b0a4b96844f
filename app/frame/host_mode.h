// The choice of the presentation host when the frame is made: 0 the
// presentation application through automation, 1 the office suite, 2 the
// office suite with the editor's own user folder restored. The stored choice
// (Config.ini config/PPTMode, -1 or missing for none) is weighed against the
// registered presentation application, the office-suite add-on module and
// what start-up found of the application's automation; a choice the rules
// change is written back. ChooseHostMode decides from those facts alone; the
// frame gathers them and applies the result on the UI thread.
#pragma once

#include <optional>
#include <string>

#include "app/services/host_mode_word.h"

struct SHostModeFacts {
  int storedMode = -1;       // -1 when none was stored
  int registeredVersion = 0;  // major version of the registered application, 0 when none
  bool suiteModuleInstalled = false;
  bool automationUsable = true;  // start-up's registration state was not 0
};

struct SHostModeChoice {
  int mode = 0;
  std::optional<int> written;  // the PPTMode to store, when the rules changed it
};

SHostModeChoice ChooseHostMode(const SHostModeFacts& facts);

// The stored PPTMode as it stands: a stored -1 stays -1, unlike the profile's
// integer reads, which turn negative values into 0; missing or not a number is -1.
int ReadStoredHostMode();
// Gathers the facts, decides, writes a changed choice, switches the editor's
// user folder and keeps the result as the program's host mode.
int ChooseAndApplyHostMode();
