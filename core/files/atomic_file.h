// Writing a whole file so that a crash or a full disk never leaves it half
// written: the bytes go to a temporary file beside it, are flushed to disk and
// then renamed over the old file in one step. Readers see either the old
// content or the new, never a mixture. Safe from any thread; two writers of
// the same file must agree on a lock of their own (the last rename wins).
#pragma once

#include <string>
#include <string_view>

// Who may read the file. The program's own files (settings, accounts, caches)
// are the user's alone; a file the desktop or another user must read (a
// desktop entry, a type definition) asks to be shared.
enum class EFileSharing { Private, Shared };

// Replaces the file at path with bytes; creates missing parent folders. False
// (the old file untouched, the temporary file removed) when any step fails.
// A private file is made 0600, or keeps the owner's part of the mode of the
// file it replaces (so a file an older version left readable by all becomes
// private again); a shared one is 0644.
bool WriteFileAtomically(const std::wstring& path, std::string_view bytes,
                         EFileSharing sharing = EFileSharing::Private);

// The whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::wstring& path, std::string& bytes);
