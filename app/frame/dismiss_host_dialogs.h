// Clicks away the two dialogs the presentation application shows when it
// starts (their buttons captioned with language texts 136002 and 136003), but
// only the dialog of a host this program started: a dialog of the teacher's
// own presentation application is left for the teacher.
#pragma once

#include <stop_token>

// Looks up to 60 times, 100 ms apart; 1 when a dialog was found, 0 after the
// 60th miss or when stopped.
int DismissPowerPointDialogs(const std::stop_token& stop = {});
