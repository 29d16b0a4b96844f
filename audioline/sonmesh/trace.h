// The program keeps no log file; its debug traces go to standard error, each
// line beginning with "Sonmesh---".
#pragma once

#include <string_view>

namespace ZVLineWin {

void Trace(std::string_view text);

}  // namespace ZVLineWin
