// Packing and unpacking through the program's zip helper (bin/Unpaxo), started
// hidden with its arguments as separate words; the caller waits for its exit
// code. 0 is success; a helper that could not be started answers non-zero.
#pragma once

#include <string>

int UnzipByHelper(const std::wstring& archivePath, const std::wstring& targetFolder);
