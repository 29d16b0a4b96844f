// One module of a module list, as the module file or a rights answer names it,
// kept in the order it was read.
#pragma once

#include <string>
#include <vector>

struct ModuleVisibleItem {
  std::string Name;
  bool Visible = true;
  bool Local = false;
};

using ModuleVisibleList = std::vector<ModuleVisibleItem>;
