#include "audioline/sonmesh/trace.h"

#include <cstdio>
#include <string>

namespace ZVLineWin {

void Trace(std::string_view text) {
  std::string line = "Sonmesh---" + std::string(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace ZVLineWin
