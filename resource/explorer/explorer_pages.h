// The pages later subsystems put into the group explorer (search, asset
// browsers, VR and 3D pages, upload, see-more), by the XML class name their
// skins give them. Each subsystem registers its class at start-up; a name
// with no class registered builds nothing, so its page stays an empty layout.
#pragma once

#include "platform/dui/control_ui.h"

using ExplorerPageMaker = DuiLib::CControlUI* (*)();

void RegisterExplorerPage(const wchar_t* className, ExplorerPageMaker make);
// Null for a name nothing registered.
DuiLib::CControlUI* CreateExplorerPage(const wchar_t* className);

// A page that the explorer shows again after its first showing reloads what
// the teacher expects to find fresh there (its tiles, its categories).
class IExplorerPageShownAgain {
 public:
  virtual ~IExplorerPageShownAgain() = default;
  virtual void OnShownAgain() = 0;
};
