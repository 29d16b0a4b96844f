// What the side panel's dock pane needs of windows that live higher up: the
// DuiLib windows its inner dialogs host (the list bar of the main-control
// column and the group and item explorers of the resource explorer), the
// frame's guide window and update client, and the frame's icon-restoring
// step. The shell installs the real ones; until then, and in tests that
// install none, each dialog hosts an empty placeholder window, the update
// check does nothing, no guide window opens and no icon is touched.
// UI thread only.
#pragma once

#include "platform/win/win_types.h"

namespace DuiLib {
class CWindowWnd;
}

class ISidePanelServices {
 public:
  virtual ~ISidePanelServices() = default;
  // Each made on first use and not shown; the same window on every call.
  virtual DuiLib::CWindowWnd* ListBar(HWND frame) = 0;
  virtual DuiLib::CWindowWnd* GroupExplorer() = 0;
  virtual DuiLib::CWindowWnd* ItemExplorer() = 0;
  // Switches the group explorer to its login layout (0: the plain one).
  virtual void ShowLoginLayout(int layout) = 0;
  // Starts one update check unless one runs; the answer reaches the frame.
  virtual void CheckForUpdate() = 0;
  virtual bool IsGuideWindowOpen() = 0;
  // Makes the guide window ("GuideWindow", a popup owned by `frame`), puts it
  // in `mode`, fits it to `rect`, shows it and prepares its pages.
  virtual void ShowGuideWindow(HWND frame, int mode, const RECT& rect, bool prepare) = 0;
  virtual void RestoreFrameIcons() = 0;
};

// The course guide's window, which lives higher up. The placeholders open it
// through this once the program has installed it; null: no guide window.
class IGuideWindowOpener {
 public:
  virtual ~IGuideWindowOpener() = default;
  virtual bool IsGuideWindowOpen() = 0;
  virtual void ShowGuideWindow(HWND frame, int mode, const RECT& rect, bool prepare) = 0;
};
void InstallGuideWindowOpener(IGuideWindowOpener* opener);

// Null puts the placeholders back.
void InstallSidePanelServices(ISidePanelServices* services);
ISidePanelServices& SidePanelServices();
// The placeholders themselves, for installed services that leave some windows
// to later work (an empty list bar, no guide window).
ISidePanelServices& SidePanelPlaceholders();
