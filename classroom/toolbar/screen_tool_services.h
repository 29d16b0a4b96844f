// The slide-show tool bar as the rest of the program reaches it: the frame's
// tool bar slot, the bar's rows of the frame's mixed services, the 3D
// player's sender, and the tool windows the phone handlers steer. Start-up
// installs them; the program's end takes them out again. UI thread only.
#pragma once

void InstallScreenTools();
void UninstallScreenTools();
