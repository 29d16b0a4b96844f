// Where this user's processes meet: the window directory, the named kernel
// objects and the copy-data sockets live in one private folder (mode 0700).
// ORVASHOW_RUNTIME_DIR overrides it, which is how tests keep each run apart.
#pragma once

#include <filesystem>

namespace orva::win {

std::filesystem::path RuntimeFolder();
// The same folder without making it: for withdrawing and looking up, which must
// not bring back a folder its owner removed (a test's, after its end).
std::filesystem::path RuntimeFolderPath();

}  // namespace orva::win
