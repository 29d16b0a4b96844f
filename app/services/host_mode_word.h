// The program's host mode as the frame chose it when it was made: 0 the
// presentation application, 1 the office suite, 2 the suite with the editor's
// own user folder. Kept low so that the presentation layer, which makes the
// controllers, reads the same choice the frame made; -1 until the frame has
// chosen. Any thread.
#pragma once

int HostMode();
void SetHostMode(int mode);

// The host mode the teacher asked to switch to (the options window sets it);
// the current mode while nobody asked for another.
int RequestedHostMode();
void SetRequestedHostMode(int mode);
