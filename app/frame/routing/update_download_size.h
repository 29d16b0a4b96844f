// The size of what a downloaded update brought into the update folder: the
// files its UpdateHashList.dat names (text in the system code page, CR LF
// lines of "|" fields, the first a name below the folder) and, for each
// add-on module, the archives (name + ".7z") of the counted entries of the
// module's patch.phlt whose file is in the folder. Files that cannot be read
// are left out of the count. Runs on whatever thread asks; reads files only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// None when the folder's UpdateHashList.dat cannot be read.
std::optional<uint64_t> CountUpdateDownloadBytes(const std::wstring& updateFolder,
                                                 const std::vector<std::wstring>& modules);

// The names of the counted entries of a patch.phlt, in order; a short record,
// or one announcing a name longer than a record holds, ends the list.
std::vector<std::wstring> ReadCountedPatchNames(const std::wstring& patchListPath);
