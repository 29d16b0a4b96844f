// Packing and unpacking archives through the zip helper program (bin/Unpaxo),
// started hidden with its arguments handed over as they are, never through a
// quoted command line, so no path can add an argument of its own. Both wait
// without limit and return the helper's exit code: 0 means done; a helper
// that could not be started gives a non-zero code too.
#pragma once

#include <string>

// sourcePattern is a folder followed by "\*": its contents become the
// archive's root entries.
int ZipFolderByHelper(const std::wstring& archivePath, const std::wstring& sourcePattern);
int UnzipByHelper(const std::wstring& archivePath, const std::wstring& targetFolder);
