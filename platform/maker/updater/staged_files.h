// Files of the program folder and of Temp as the updater handles them: whole
// files written beside their place and renamed over it, so a reader (or a
// kill) only ever meets the old or the new contents.
#pragma once

#include <optional>
#include <string>

#include "platform/maker/updater/update_manifest.h"

std::optional<std::string> ReadWholeFile(const std::wstring& path, size_t limit);
bool WriteFileAtomically(const std::wstring& path, const std::string& bytes);
// The file's size and digest are the entry's.
bool MatchesEntry(const std::wstring& path, const SUpdateEntry& entry);
