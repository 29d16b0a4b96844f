// The host mode a switch is asked to go to: set by the switch command and by
// the office module's completion, read by the switch thread. 0 until asked.
// Any thread.
#pragma once

int RequestedHostMode();
void SetRequestedHostMode(int mode);
