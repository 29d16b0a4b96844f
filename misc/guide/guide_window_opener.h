// Opens the course guide for the main control dialog: one guide at a time,
// made anew after the last one closed.
#pragma once

#include "app/skin/side_panel_services.h"

class CGuideWindowOpener : public IGuideWindowOpener {
 public:
  bool IsGuideWindowOpen() override;
  void ShowGuideWindow(HWND frame, int mode, const RECT& rect, bool prepare) override;
};
