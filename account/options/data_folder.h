// The folder that holds the downloaded resources (the cache tree's root) as
// the options dialog checks it, and the clearing of the program's Cache and
// log folders.
//
// A data folder must be an absolute path of at most 260 characters on a
// fixed local file system, without control characters or any of
// : * ? < > | "; checking normalises it in place: backslashes become slashes
// and doubled separators single ones.
#pragma once

#include <string>

inline constexpr size_t kMaxDataFolderLength = 260;
inline constexpr wchar_t kDataFolderSuffix[] = L"/ZVCloud";

bool IsValidDataFolderPath(std::wstring& path);

// Deletes everything below the folder and then the folder itself, except that
// the program's Cache and log folders stay, emptied. A symbolic link is
// removed as a link: what it points to is never entered nor deleted. Items
// that cannot be deleted (a log in use) are skipped; false when the folder
// itself should have gone and could not.
bool DeleteFolderContents(const std::wstring& folder);
