// Where this user's processes meet: the window directory, the named kernel
// objects and the copy-data sockets live in one private folder (mode 0700).
// ORVASHOW_RUNTIME_DIR overrides it, which is how tests keep each run apart.
#pragma once

#include <filesystem>

namespace orva::win {

std::filesystem::path RuntimeFolder();

}  // namespace orva::win
