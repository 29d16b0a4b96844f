// The classroom tablet app's updater as start-up asks it: whether the tablet
// app is to be downloaded now, which holds back a pending cover update of the
// program itself; whether its automatic update is on; and the update
// assistant's progress in handing the app to the classroom's tablets. The
// default never has a download due and has no assistant loaded. UI thread only.
#pragma once

#include <cstdint>

#include "app/services/service_slot.h"

// The first fields of the update assistant's progress record, as start-up reads them.
struct STabletDispatchProgress {
  int32_t succeeded = 0;
  int32_t failed = 0;
  int32_t dispatching = 0;  // devices still being served
  int32_t result = 0;       // 0, or an error such as kNoUpdateAssistant
};

inline constexpr int32_t kNoUpdateAssistant = -202;

class ITabletAppUpdater {
 public:
  virtual ~ITabletAppUpdater() = default;
  virtual bool IsDownloadNow() = 0;
  virtual bool IsUpdateEnabled() = 0;
  virtual STabletDispatchProgress GetProgress() = 0;
};

namespace tablet_app_updater {

struct SNone : ITabletAppUpdater {
  bool IsDownloadNow() override { return false; }
  bool IsUpdateEnabled() override { return false; }
  STabletDispatchProgress GetProgress() override { return {0, 0, 0, kNoUpdateAssistant}; }
};

}  // namespace tablet_app_updater

using TabletAppUpdaterSlot = TServiceSlot<ITabletAppUpdater, tablet_app_updater::SNone>;
