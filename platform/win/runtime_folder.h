// Where this user's processes meet: the window directory, the named kernel
// objects and the copy-data sockets live in one private folder (mode 0700).
// ORVASHOW_RUNTIME_DIR overrides it, which is how tests keep each run apart;
// else it is "orvashow" in XDG_RUNTIME_DIR, else "orvashow-<uid>" in the
// shared temporary folder. Whoever can write there could plant objects, links
// or sockets for the user's programs, so only a real folder owned by the user
// and closed to others is used: one of another user (or a link) is passed
// over for the next name "orvashow-<uid>.<n>", and when none is left there is
// no folder at all.
#pragma once

#include <filesystem>
#include <optional>

namespace orva::win {

// Made when missing; none when no folder of the user's own can be had.
std::optional<std::filesystem::path> RuntimeFolder();
// The same folder without making it: for withdrawing and looking up, which must
// not bring back a folder its owner removed (a test's, after its end).
std::optional<std::filesystem::path> RuntimeFolderPath();

}  // namespace orva::win
