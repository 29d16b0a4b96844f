/*
 * Moves a file with a single rename where it can and falls back to copy, rename and delete across
 * file systems. The helpers pass errno values back, 0 meaning success, and only MoveFileEx turns
 * the final one into a Win32 error through Fail.
 */
#include "platform/win/file_move.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "platform/win/last_error.h"
#include "platform/win/native_path.h"

namespace {

BOOL Fail(int error) {
  switch (error) {
    case EEXIST:
      SetLastError(ERROR_ALREADY_EXISTS);
      break;
    case ENOENT:
      SetLastError(ERROR_FILE_NOT_FOUND);
      break;
    case ENOTDIR:
      SetLastError(ERROR_PATH_NOT_FOUND);
      break;
    case EXDEV:
      SetLastError(ERROR_NOT_SAME_DEVICE);
      break;
    default:
      SetLastError(ERROR_ACCESS_DENIED);
  }
  return FALSE;
}

int Rename(const std::filesystem::path& from, const std::filesystem::path& to, bool replace) {
  if (replace) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  // Only EINVAL leads on to the hard link; a taken name comes back as EEXIST at once.
  if (errno != EINVAL) {
    return errno;
  }
  // A file system without the no-replace rename: a hard link fails on a taken name just as well.
  if (link(from.c_str(), to.c_str()) != 0) {
    return errno;
  }
  unlink(from.c_str());
  return 0;
}

// The copy lands under a temporary name first, so the target never holds a part.
int CopyAcross(const std::filesystem::path& from, const std::filesystem::path& to, bool replace) {
  std::filesystem::path temporary = to;
  // Staying beside the target keeps the later rename within one file system, and the process id
  // keeps two processes apart: process 4242 moving to b.ppt writes b.ppt.moving-4242.
  temporary += ".moving-" + std::to_string(getpid());
  std::error_code error;
  if (!std::filesystem::copy_file(from, temporary, std::filesystem::copy_options::overwrite_existing, error)) {
    // EIO stands in when the copy reports failure without a code, since 0 would read as success.
    return error.value() ? error.value() : EIO;
  }
  // If the target is taken, the temporary copy is dropped and the source is still untouched; it is
  // deleted only after the rename has succeeded.
  if (int failed = Rename(temporary, to, replace)) {
    std::filesystem::remove(temporary, error);
    return failed;
  }
  std::filesystem::remove(from, error);
  return 0;
}

}  // namespace

BOOL MoveFile(const wchar_t* existingFileName, const wchar_t* newFileName) {
  return MoveFileEx(existingFileName, newFileName, 0);
}

BOOL MoveFileEx(const wchar_t* existingFileName, const wchar_t* newFileName, DWORD flags) {
  if (!existingFileName || !newFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::filesystem::path from = orva::win::NativePath(existingFileName);
  const std::filesystem::path to = orva::win::NativePath(newFileName);
  const bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
  int failed = Rename(from, to, replace);
  // Without MOVEFILE_COPY_ALLOWED the EXDEV stays and becomes ERROR_NOT_SAME_DEVICE.
  if (failed == EXDEV && (flags & MOVEFILE_COPY_ALLOWED)) {
    failed = CopyAcross(from, to, replace);
  }
  return failed ? Fail(failed) : TRUE;
}
