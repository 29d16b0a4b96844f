// The program: picks its mode from the command line, builds the line engine
// or the AMR object, owns the one window the main program finds it by
// ("SONMESH" in line mode, "ZVLINEAUDIO" in AMR mode, title "Sonmesh"), and
// serves its message loop until the window is destroyed.
#pragma once

#include <string>
#include <vector>

namespace ZVLineWin {

// arguments excludes the program's own path; the result is the exit code.
int RunSonmesh(const std::vector<std::string>& arguments);

}  // namespace ZVLineWin
