/*
 * Walks a folder tree and writes it through minizip into a temporary archive that replaces the
 * target only after it was closed successfully. PackFolder sets up the temporary file and one
 * CArchiveWriter, and AddTree recurses through the folders, handing each entry to that writer.
 * Only one entry is open in the writer at a time, so AddFile and AddFolder each close theirs
 * before returning. The first error line set on the way down is the one reported.
 */
#include "platform/maker/unpaxo/folder_packer.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/maker/unpaxo/unpaxo_codes.h"

namespace fs = std::filesystem;

namespace orva::unpaxo {

namespace {

constexpr uLong kUtf8NamesFlag = 1 << 11;
// The high byte 3 names Unix as the host, which tells a reader to look for the file mode in the
// external attributes.
constexpr uLong kMadeOnUnix = (3 << 8) | 20;
constexpr uint64_t kZip64Threshold = 0xFFFFFFFFull;
constexpr size_t kChunkBytes = 1 << 20;

fs::path SourceFolder(std::string pattern) {
  if (!pattern.empty() && pattern.back() == '*') pattern.pop_back();
  while (pattern.size() > 1 && (pattern.back() == '/' || pattern.back() == '\\')) pattern.pop_back();
  return fs::path(pattern);
}

zip_fileinfo InfoFor(const struct stat& status) {
  zip_fileinfo info{};
  struct tm local {};
  localtime_r(&status.st_mtime, &local);
  info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
  info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
  info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
  info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
  info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
  // struct tm counts years from 1900 and minizip takes the full year, so 124 becomes 2024; the
  // month counts from 0 in both.
  info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
  // The Unix mode goes into the upper 16 bits. A regular file with mode 0644 is 0x81A4 and gives
  // 0x81A40000; set-user-id, set-group-id and sticky bits are masked off.
  info.external_fa = static_cast<uLong>(status.st_mode & (S_IFMT | 0777)) << 16;
  return info;
}

// Owns the minizip handle. The destructor closes it when Close was not reached, which ends the
// handle but does not report whether the archive is complete; only Close does.
class CArchiveWriter {
 public:
  explicit CArchiveWriter(const fs::path& path) : m_zip(zipOpen64(path.c_str(), APPEND_STATUS_CREATE)) {}
  ~CArchiveWriter() {
    if (m_zip != nullptr) zipClose(m_zip, nullptr);
  }
  bool IsOpen() const { return m_zip != nullptr; }

  bool AddFolder(const std::string& name, const struct stat& status) {
    const zip_fileinfo info = InfoFor(status);
    // The closing slash is what marks the entry as a folder; it is stored with no data.
    return Open(name + "/", info, 0, false) && zipCloseFileInZip(m_zip) == ZIP_OK;
  }

  bool AddFile(const std::string& name, const fs::path& path, const struct stat& status) {
    // The caller saw a regular file, but the path may have become a link since; O_NOFOLLOW makes
    // the open fail then.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const zip_fileinfo info = InfoFor(status);
    // Zip64 sizes must be chosen before the data is written, so the size from lstat decides:
    // 4294967295 bytes and more get them.
    bool ok = Open(name, info, Z_DEFLATED, static_cast<uint64_t>(status.st_size) >= kZip64Threshold);
    std::vector<char> chunk(kChunkBytes);
    ssize_t read = 0;
    while (ok && (read = ::read(fd, chunk.data(), chunk.size())) > 0) {
      ok = zipWriteInFileInZip(m_zip, chunk.data(), static_cast<unsigned>(read)) == ZIP_OK;
    }
    ::close(fd);
    // The loop also ends on a read error, which leaves read at -1; only 0 means that the end of
    // the file was reached.
    ok = ok && read == 0;
    // The close stands first so that it runs even after a failed write.
    return zipCloseFileInZip(m_zip) == ZIP_OK && ok;
  }

  bool Close() {
    const bool closed = zipClose(m_zip, nullptr) == ZIP_OK;
    // Cleared whatever the result, since the handle is gone and the destructor must not close it
    // again.
    m_zip = nullptr;
    return closed;
  }

 private:
  bool Open(const std::string& name, const zip_fileinfo& info, int method, bool large) {
    return zipOpenNewFileInZip4_64(m_zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                   Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr,
                                   0, kMadeOnUnix, kUtf8NamesFlag, large ? 1 : 0) == ZIP_OK;
  }

  zipFile m_zip;
};

std::vector<fs::path> SortedChildren(const fs::path& folder) {
  std::vector<fs::path> children;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) children.push_back(entry.path());
  // The listing order depends on the file system; sorting makes the entry order depend on the
  // names alone.
  std::sort(children.begin(), children.end());
  return children;
}

// Adds what lies below folder; skipped is the archive being written, when it lies inside.
bool AddTree(CArchiveWriter& writer, const fs::path& folder, const std::string& prefix, const fs::path& skipped,
             std::string& error) {
  for (const fs::path& child : SortedChildren(folder)) {
    struct stat status {};
    if (::lstat(child.c_str(), &status) != 0 || child == skipped) continue;
    const std::string name = prefix + child.filename().string();
    // lstat described a link as itself, so links match neither kind and are passed over as a
    // success. A folder's own entry is written before its contents.
    const bool added = S_ISDIR(status.st_mode)   ? writer.AddFolder(name, status) &&
                                                     AddTree(writer, child, name + "/", skipped, error)
                       : S_ISREG(status.st_mode) ? writer.AddFile(name, child, status)
                                                 : true;
    if (!added) {
      // The innermost call has named the path that failed; the outer folders must not overwrite
      // it.
      if (error.empty()) error = "cannot pack " + child.string();
      return false;
    }
  }
  return true;
}

}  // namespace

int PackFolder(const fs::path& archive, const std::string& sourcePattern, std::string& error) {
  const fs::path folder = SourceFolder(sourcePattern);
  std::error_code status;
  if (!fs::is_directory(fs::symlink_status(folder, status))) {
    error = "not a folder: " + folder.string();
    return kUnpaxoSourceMissing;
  }
  // The same folder means the same file system, which the final rename needs to replace the target
  // in one step.
  std::string partial = archive.string() + ".part-XXXXXX";
  const int fd = ::mkstemp(partial.data());
  if (fd < 0) {
    error = "cannot write beside " + archive.string();
    return kUnpaxoWriteFailed;
  }
  ::close(fd);
  // mkstemp only reserved the name; the writer opens that file again by its path.
  CArchiveWriter writer(partial);
  // The order matters: the archive's directory is written by Close, so a rename before it would
  // publish an unreadable file.
  const bool written = writer.IsOpen() && AddTree(writer, folder, "", fs::path(partial), error) && writer.Close();
  if (!written || ::rename(partial.c_str(), archive.c_str()) != 0) {
    ::unlink(partial.c_str());
    if (error.empty()) error = "cannot write " + archive.string();
    return kUnpaxoWriteFailed;
  }
  return kUnpaxoOk;
}

}  // namespace orva::unpaxo
