/*
 * Replaces files through a flushed temporary and a rename, and reads whole files through a plain
 * descriptor loop.
 */
#include "core/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/text/program_paths.h"

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  // A write may accept fewer bytes than asked: if 4 of 10 go out, the next round offers the
  // remaining 6.
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

mode_t ModeFor(const std::filesystem::path& target, EFileSharing sharing) {
  if (sharing == EFileSharing::Shared) {
    return 0644;
  }
  struct stat old {};
  // lstat does not follow a symbolic link, so a link gets 0600 instead of its target's mode. An
  // old 0755 becomes 0700; a file without owner bits falls back to 0600.
  if (::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) && (old.st_mode & S_IRWXU) != 0) {
    return old.st_mode & S_IRWXU;
  }
  return 0600;
}

}  // namespace

bool WriteFileAtomically(const std::wstring& path, std::string_view bytes, EFileSharing sharing) {
  std::filesystem::path target = ToFsPath(path);
  std::error_code error;
  if (target.has_parent_path()) {
    // The error is not checked here, because a folder that could not be made shows up as a failing
    // mkstemp.
    std::filesystem::create_directories(target.parent_path(), error);
  }
  std::string temp = target.string() + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    return false;
  }
  ::fchmod(fd, ModeFor(target, sharing));
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // close comes first in the condition so that the descriptor is released even after a failed
  // write.
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool ReadWholeFile(const std::wstring& path, std::string& bytes) {
  int fd = ::open(ToFsPath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  // Cleared only once the file is open: a failed open leaves the caller's string alone, while a
  // later read error may leave part of the file in it.
  bytes.clear();
  char buffer[65536];
  ssize_t count = 0;
  while ((count = ::read(fd, buffer, sizeof buffer)) > 0) {
    bytes.append(buffer, static_cast<size_t>(count));
  }
  ::close(fd);
  return count == 0;  // a folder or a read error ends with -1
}
