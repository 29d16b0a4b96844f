// The updater's apply run (" cover "<document>" "<cache folder>""), started by
// the program as it closes. It waits for every copy of the program of this
// login to end, checks the signed manifest in Temp and every prepared file
// again, and then renames each prepared file over the installed one. Each
// rename replaces a whole file in one step; the files it replaces are kept
// until the end, so a fault midway puts every replaced file back. A run that
// was killed midway is finished by the next one: a file already moved counts
// as applied when the installed copy has the listed digest. Last of all it
// writes version.dat, clears Temp's update files, and starts the program
// again with the document and "success" (or "restart" when nothing changed).
#pragma once

#include <chrono>
#include <string>

struct SCoverOutcome {
  bool applied = false;
  bool programStarted = false;
};

SCoverOutcome RunCover(const std::wstring& document, const std::wstring& publicKey,
                       std::chrono::milliseconds programExitBound);

// True when the signed manifest in Temp lists `name` with the digest of the
// prepared file Temp\<name>.
bool IsStagedFileSigned(const std::wstring& name, const std::wstring& publicKey);
