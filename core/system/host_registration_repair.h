// Repair of the presentation host's automation registration: finds the
// installed host and its office version, removes type-library registrations
// of that version and newer, and rewrites the type-library paths and the
// interface keys of both libraries under the classes root, the machine and
// the current user, for 32-bit and (on 64-bit systems) 64-bit clients.
//
// It runs at most once per installation: the "Fix" flags of the key-value
// store say whether to skip it ("Debug") and whether it was made ("Fixed").
// "Fixed" is set only after the last key has been written, so a repair cut
// short runs again the next time. It blocks its caller for the whole run
// (about ten thousand key operations) and takes no lock; callers never run it
// at the same time. The host is not started: only a running copy's path and
// the registered paths are read.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/win/last_error.h"
#include "platform/win/registry.h"

struct SPowerPointLocation {
  std::wstring folder;  // the folder holding POWERPNT.EXE
  int officeVersion = 0;
};

// The folder and version from an executable path ("...\OFFICE14\POWERPNT.EXE"),
// matched case-sensitively; nothing when the path does not have that form.
std::optional<SPowerPointLocation> ParsePowerPointPath(const std::wstring& path);

// Deletes, with their contents, the subkeys of root\path whose names compare
// at or above lowest (letters folded); false when the key cannot be opened.
bool DeleteRegistrySubkeysFrom(HKEY root, const std::wstring& path, const std::wstring& lowest);

// What the repair reads from and does to the world outside the registry.
struct SRepairHost {
  std::function<bool(const wchar_t* key)> readFixFlag;   // group "Fix" of the key-value store
  std::function<bool(const wchar_t* key)> setFixFlag;    // sets it true
  std::function<std::optional<std::wstring>()> runningPowerPointPath;
  std::function<void(const std::wstring& page)> openHelpPage;  // "/prompt" or "/prompt2"
  bool is64BitSystem = true;
};

// 1 when skipped by a flag or completed; 0 when the host was not found or its
// version is not supported (and "Fixed" is left unset).
int RepairPowerPointRegistration(const SRepairHost& host);
