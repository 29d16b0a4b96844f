// The window that shows the tablet app being handed to the classroom's
// tablets, as start-up opens it when a hand-out is still under way: shown and
// focused, made over the main window when it has no window yet. The upload
// subsystem installs it; until then nothing is shown. UI thread only.
#pragma once

#include "app/services/service_slot.h"

class IProgressUpdatingUI {
 public:
  virtual ~IProgressUpdatingUI() = default;
  virtual void Show() = 0;
};

namespace progress_updating_ui {

struct SNone : IProgressUpdatingUI {
  void Show() override {}
};

}  // namespace progress_updating_ui

using ProgressUpdatingUISlot = TServiceSlot<IProgressUpdatingUI, progress_updating_ui::SNone>;
