// The local file list LocalFile.dat: the marker bytes 0x10 0xDE, then styled
// JSON in UTF-8 ({"folder":[{"name":..., "file":[{guid, chapter, name, title,
// type}]}]}). A file without the marker was written by an older version in the
// ANSI code page and is converted before parsing. The folder named "其他" is
// never loaded.
#pragma once

#include <string>

#include "app/settings/local_resource_entry.h"

// False (map unchanged) when the file cannot be read; text that does not
// parse gives an empty map and true.
bool LoadLocalFileList(const std::wstring& path, LocalFileMap& folders);
// Replaces the file through a temporary one; false when it cannot be written.
bool SaveLocalFileList(const std::wstring& path, const LocalFileMap& folders);
