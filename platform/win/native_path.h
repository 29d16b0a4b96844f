// File names written the Windows way, as the program passes them around
// ("bin\update.exe"), turned into the file names of this system.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace orva::win {

// Backslashes become folder separators; the rest stays as it is.
std::filesystem::path NativePath(std::wstring_view windowsPath);

// The existing file of that name, matched exactly or, since Windows names
// ignore case, by the only other spelling in its folder that differs in case.
std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& file);

// The running executable, and its folder.
std::filesystem::path ExecutablePath();
std::filesystem::path ExecutableFolder();

}  // namespace orva::win
