// The program's version as four numbers: the installed one from version.dat
// in the program folder, the offered one from a channel's answer.
#pragma once

#include <array>
#include <optional>
#include <string>

using SVersion4 = std::array<int, 4>;

// The file's own text (at most 31 bytes); each number it lacks, and a missing file, count 0.
SVersion4 ReadInstalledVersion(const std::wstring& versionFile);
// Four numbers and nothing else beside surrounding blanks and line ends.
std::optional<SVersion4> ParseOfferedVersion(const std::string& answer);
