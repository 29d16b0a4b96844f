// The browser host windows as the frame sees them: each of the five is an
// auxiliary window in its slot, which the frame makes hidden with itself and
// asks to follow it (the normal edit-state pane keeps over the frame, the
// subject-tool window fits it again), and the shadow strip is the frame's
// follower. Start-up registers the host classes first. UI thread only.
#pragma once

#include "platform/win/win_types.h"

// In the order the program registers them: normal edit-state, subject-tool
// top-state, question top-state, super edit-state, full preview.
void RegisterPreviewHostClasses(HINSTANCE instance);
void InstallPreviewHostWindows();
