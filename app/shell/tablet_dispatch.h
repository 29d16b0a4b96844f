// The hand-out of the tablet app to the classroom's tablets, as start-up sees
// it: when the tablet-app updater says a download is due, automatic update is
// off and devices are still being served, the progress is logged and its
// window shown.
// UI thread, during start-up.
#pragma once

#include "app/services/tablet_app_updater.h"

// `downloadNow` is the updater's answer of the pending-update check.
void ShowTabletDispatch(bool downloadNow);
