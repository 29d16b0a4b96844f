// What start-up does about updates before the frame exists. A new updater that
// the last update left in Temp replaces the program's own. The updater starts
// the program again with a result word as the third item of its command line
// ("restart" or "success"); without one, a pending update (an update hash list
// in Temp, or a module whose download asks for it) starts the updater in cover
// mode, and that ends this start so the updater can replace the program.
// UI thread, during start-up only.
#pragma once

#include <string>

#include "app/shell/update_result_word.h"

// Temp\update renamed over update in one step, when the signed update in Temp
// lists it with its digest; a copy still running from the old file keeps it.
// Failure leaves both as they were.
void ReplaceUpdaterFromTemp();

// The pending-update check of a start without a result word; true when the
// updater was started and start-up is to end. Module states of 2 are recorded
// in the settings' module list.
bool RunPendingUpdateCheck(const std::wstring& openPath, bool tabletAppDownloadNow);
