// The primary screen's size in pixels, as the window layer's display reports
// it (the first monitor of an X display, else the fixed off-screen screen).
// Stateless; any thread.
#pragma once

void GetScreenSize(int& width, int& height);
