// The updater's cover-mode command line, which start-up and the update
// client both start it with: " cover", the quoted presentation to reopen
// (empty quotes unless it names an existing file or folder) and the quoted cache folder.
#pragma once

#include <string>

std::wstring CoverUpdateArguments(const std::wstring& openPath, const std::wstring& cacheFolder);
