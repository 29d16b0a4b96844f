// The user's folder for temporary files. Shared /tmp is writable by everyone,
// so files the program derives there (scaled pictures, unpacked copies) go in
// a folder of this user's own, mode 0700, under TMPDIR (or /tmp): a folder of
// that name owned by another user, or a link planted in its place, is refused
// rather than written into.
#pragma once

#include "platform/win/win_types.h"

// Copies the folder, with a closing separator, and returns its length; when it
// does not fit in size characters (with the NUL), returns the size needed and
// leaves buffer as it was; 0 when the folder cannot be made safe.
DWORD GetTempPath(DWORD size, wchar_t* buffer);
