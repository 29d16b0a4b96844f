#include "app/shell/tablet_dispatch.h"

#include "app/services/progress_updating_ui.h"
#include "core/log/log.h"

void ShowTabletDispatch(bool downloadNow) {
  ITabletAppUpdater& updater = TabletAppUpdaterSlot::Get();
  if (!downloadNow || updater.IsUpdateEnabled()) return;
  const STabletDispatchProgress progress = updater.GetProgress();
  if (progress.result != 0 || progress.dispatching <= 0) return;
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"DispatchProgress:succeed_num:%d failed_num:%d dispatching_num:%d",
           progress.succeeded, progress.failed, progress.dispatching);
  ProgressUpdatingUISlot::Get().Show();
}
