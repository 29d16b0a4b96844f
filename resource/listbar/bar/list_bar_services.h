// Puts the list bar into the side panel: the services installed before (the
// explorers) keep answering everything but the list bar, which is this one;
// the frame's school message opens the list bar's school box.
#pragma once

// Call once at start-up, after the explorers' slots are installed.
void InstallListBar();
