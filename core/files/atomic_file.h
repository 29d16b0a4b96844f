// Writing a whole file so that a crash or a full disk never leaves it half
// written: the bytes go to a temporary file beside it, are flushed to disk and
// then renamed over the old file in one step. Readers see either the old
// content or the new, never a mixture. Safe from any thread; two writers of
// the same file must agree on a lock of their own (the last rename wins).
#pragma once

#include <string>
#include <string_view>

// Replaces the file at path with bytes; creates missing parent folders. False
// (the old file untouched, the temporary file removed) when any step fails.
bool WriteFileAtomically(const std::wstring& path, std::string_view bytes);

// The whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::wstring& path, std::string& bytes);
