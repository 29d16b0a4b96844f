// The classroom tablet app's updater as start-up asks it: whether the tablet
// app is to be downloaded now, which holds back a pending cover update of the
// program itself. The default never has a download due. UI thread only.
#pragma once

#include "app/services/service_slot.h"

class ITabletAppUpdater {
 public:
  virtual ~ITabletAppUpdater() = default;
  virtual bool IsDownloadNow() = 0;
};

namespace tablet_app_updater {

struct SNone : ITabletAppUpdater {
  bool IsDownloadNow() override { return false; }
};

}  // namespace tablet_app_updater

using TabletAppUpdaterSlot = TServiceSlot<ITabletAppUpdater, tablet_app_updater::SNone>;
