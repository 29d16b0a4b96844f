// The choice of the presentation host when the frame is made: 0 the
// presentation application through automation, 1 the office suite, 2 the
// office suite with the editor's own user folder restored. No presentation
// application exists on this system: mode 0 is the in-memory host, which
// serves tests and machines without an office suite, and whatever it
// registers never counts as an installed application. So the office suite is
// the default wherever it is installed, and the in-memory host is chosen only
// by the stored choice (Config.ini config/PPTMode, -1 or missing for none) or
// for want of an office suite, which the teacher is told once, when that
// choice is first written. What start-up found of the automation still turns
// mode 0 into the suite. A choice the rules change is written back.
// ChooseHostMode decides from those facts alone; the frame gathers them and
// applies the result on the UI thread.
#pragma once

#include <optional>
#include <string>

#include "app/services/host_mode_word.h"

struct SHostModeFacts {
  int storedMode = -1;  // -1 when none was stored
  bool suiteInstalled = false;  // the office suite's program, or its add-on module, is there
  bool automationUsable = true;  // start-up's registration state was not 0
};

struct SHostModeChoice {
  int mode = 0;
  std::optional<int> written;  // the PPTMode to store, when the rules changed it
  bool suiteMissingNotice = false;  // tell the teacher that real presentation files need the office suite
};

SHostModeChoice ChooseHostMode(const SHostModeFacts& facts);

// The stored PPTMode as it stands: a stored -1 stays -1, unlike the profile's
// integer reads, which turn negative values into 0; missing or not a number is -1.
int ReadStoredHostMode();
// The office suite's program (program/soffice) in the folder ORVASHOW_OFFICE_DIR
// names, else in the system's office folder.
bool OfficeSuiteInstalled();
// Gathers the facts, decides, writes a changed choice, switches the editor's
// user folder and keeps the result as the program's host mode.
SHostModeChoice ChooseAndApplyHostMode();
