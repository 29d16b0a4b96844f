// What kind of storage holds a path, read from the mount table
// (/proc/self/mounts, or the file a test names): the mount point that is the
// longest prefix of the path decides. Network file systems are remote;
// optical discs and what the desktop mounts under /media or /run/media are
// removable; pseudo file systems (proc, sysfs, devices) are unknown; every
// other local file system is fixed. This machine has no drive letters, so a
// path, not a drive, is what is asked about. Any thread.
#pragma once

#include <string>

#include "platform/win/win_types.h"

inline constexpr UINT DRIVE_UNKNOWN = 0;
inline constexpr UINT DRIVE_NO_ROOT_DIR = 1;
inline constexpr UINT DRIVE_REMOVABLE = 2;
inline constexpr UINT DRIVE_FIXED = 3;
inline constexpr UINT DRIVE_REMOTE = 4;
inline constexpr UINT DRIVE_CDROM = 5;

// DRIVE_NO_ROOT_DIR for a path that is not absolute or a table that cannot be read.
UINT GetDriveTypeW(const wchar_t* path);

namespace orva::win {
// The mount table read from then on; empty restores /proc/self/mounts.
void SetMountTablePath(const std::string& path);
}  // namespace orva::win
