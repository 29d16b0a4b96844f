// The presentation host's slide show as the program's own controls see it:
// the windows that cover or sit on the show's monitor (the stop question, the
// classroom timer) ask it for the show's window. Installed at start-up.
#pragma once

void InstallHostSlideShowWindow();
