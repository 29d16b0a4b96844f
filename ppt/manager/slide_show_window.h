// The program's controls ask of the running show (app/controls/shell_providers.h)
// what the presentation manager knows: the show's window as the host reported
// it (another program's window when the office shows), and whether the manager
// counts a show as running. Start-up installs it once; any thread.
#pragma once

void InstallManagedSlideShowWindow();
