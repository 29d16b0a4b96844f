// Moving and renaming files by name, written the Windows way (native_path.h).
// A move within one file system is one rename: a reader sees the old file or
// the new one, never a part. Without MOVEFILE_REPLACE_EXISTING an existing
// target is never replaced (ERROR_ALREADY_EXISTS), also against a rival mover;
// with MOVEFILE_COPY_ALLOWED a move to another file system copies to a
// temporary name beside the target, renames it into place and then deletes
// the source.
#pragma once

#include "platform/win/win_types.h"

inline constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;

inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x00000001;
inline constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x00000002;

BOOL MoveFile(const wchar_t* existingFileName, const wchar_t* newFileName);
BOOL MoveFileEx(const wchar_t* existingFileName, const wchar_t* newFileName, DWORD flags);
