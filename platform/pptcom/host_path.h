// File names of the host's documents and pictures: wide text as UTF-8 on disk,
// whatever locale the program runs under (the default one cannot convert
// names outside ASCII).
#pragma once

#include <filesystem>
#include <string>

#include "platform/win/utf8.h"

namespace PowerPoint::detail {

inline std::filesystem::path HostPath(const std::wstring& path) { return std::filesystem::path(orva::win::ToUtf8(path)); }
inline std::wstring HostText(const std::filesystem::path& path) { return orva::win::FromUtf8(path.string()); }

}  // namespace PowerPoint::detail
