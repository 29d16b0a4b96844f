#include "platform/maker/unpaxo/folder_unpacker.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/maker/unpaxo/archive_reader.h"
#include "platform/maker/unpaxo/entry_name.h"
#include "platform/maker/unpaxo/unpaxo_codes.h"

namespace fs = std::filesystem;

namespace orva::unpaxo {

namespace {

constexpr uLong kEncryptedFlag = 1;
constexpr int kStored = 0;
constexpr uLong kHostUnix = 3;
constexpr uLong kHostMac = 19;
constexpr uLong kDosFolderAttribute = 0x10;
constexpr size_t kChunkBytes = 1 << 16;

struct SEntry {
  std::string path;
  bool folder = false;
  uint64_t size = 0;
  uint32_t crc = 0;
};

struct SFailure {
  int code;
  std::string line;
};

using Plan = std::vector<SEntry>;

// The type bits of the entry's Unix mode when the archive was made on a Unix-like system.
std::optional<uint32_t> UnixType(const unz_file_info64& info) {
  const uLong host = info.version >> 8;
  if (host != kHostUnix && host != kHostMac) return std::nullopt;
  return static_cast<uint32_t>(info.external_fa >> 16) & S_IFMT;
}

std::optional<SFailure> JudgeKind(const unz_file_info64& info, const std::string& name, bool& folder) {
  if ((info.flag & kEncryptedFlag) != 0 || (info.compression_method != kStored &&
                                            info.compression_method != Z_DEFLATED)) {
    return SFailure{kUnpaxoUnsupported, "encrypted or unknown method: " + name};
  }
  folder = name.back() == '/' || name.back() == '\\' || (info.version >> 8 == 0 &&
                                                         (info.external_fa & kDosFolderAttribute) != 0);
  const std::optional<uint32_t> type = UnixType(info);
  if (type && *type != 0 && *type != S_IFREG && *type != S_IFDIR) {
    return SFailure{kUnpaxoSpecialEntry, "link or special file: " + name};
  }
  if (type && *type == S_IFDIR) folder = true;
  return std::nullopt;
}

std::optional<SFailure> JudgeSize(const unz_file_info64& info, const std::string& name, const SArchiveLimits& limits,
                                  uint64_t& total) {
  const uint64_t size = info.uncompressed_size;
  total += size;
  if (size > limits.maxEntryBytes || total > limits.maxTotalBytes) {
    return SFailure{kUnpaxoOverBounds, "too large: " + name};
  }
  if (size > limits.ratioFloorBytes && size / limits.maxRatio > info.compressed_size) {
    return SFailure{kUnpaxoOverBounds, "compressed beyond the ratio bound: " + name};
  }
  return std::nullopt;
}

std::optional<SFailure> ReadPlan(unzFile archive, const SArchiveLimits& limits, Plan& plan) {
  unz_global_info64 global;
  if (unzGetGlobalInfo64(archive, &global) != UNZ_OK) return SFailure{kUnpaxoCorrupt, "unreadable directory"};
  if (global.number_entry > limits.maxEntries) return SFailure{kUnpaxoOverBounds, "too many entries"};
  uint64_t total = 0;
  int status = unzGoToFirstFile(archive);
  for (; status == UNZ_OK; status = unzGoToNextFile(archive)) {
    if (plan.size() >= limits.maxEntries) return SFailure{kUnpaxoOverBounds, "too many entries"};
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) break;
    std::string name(info.size_filename, '\0');
    if (unzGetCurrentFileInfo64(archive, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK) break;
    const std::optional<std::string> path = ConfinedEntryPath(name);
    if (!path) return SFailure{kUnpaxoHostileName, "entry outside the folder: " + name};
    SEntry entry{*path, false, info.uncompressed_size, static_cast<uint32_t>(info.crc)};
    if (auto failure = JudgeKind(info, name, entry.folder)) return failure;
    if (auto failure = JudgeSize(info, name, limits, total)) return failure;
    plan.push_back(std::move(entry));
  }
  if (status != UNZ_END_OF_LIST_OF_FILE) return SFailure{kUnpaxoCorrupt, "damaged central directory"};
  return std::nullopt;
}

class CFileOut {
 public:
  explicit CFileOut(const fs::path& path)
      : m_fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644)) {}
  ~CFileOut() {
    if (m_fd >= 0) ::close(m_fd);
  }
  bool IsOpen() const { return m_fd >= 0; }
  bool Write(const char* data, size_t size) {
    while (size > 0) {
      const ssize_t written = ::write(m_fd, data, size);
      if (written <= 0) return false;
      data += written;
      size -= static_cast<size_t>(written);
    }
    return true;
  }
  bool Close() { return ::close(std::exchange(m_fd, -1)) == 0; }

 private:
  int m_fd;
};

std::optional<SFailure> Inflate(unzFile archive, const SEntry& entry, CFileOut& out) {
  if (unzOpenCurrentFile(archive) != UNZ_OK) return SFailure{kUnpaxoCorrupt, "unreadable entry: " + entry.path};
  std::vector<char> chunk(kChunkBytes);
  uint64_t count = 0;
  uLong crc = crc32(0, nullptr, 0);
  int read = 0;
  while ((read = unzReadCurrentFile(archive, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0) {
    count += static_cast<uint64_t>(read);
    if (count > entry.size) break;
    crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(read));
    if (!out.Write(chunk.data(), static_cast<size_t>(read))) {
      unzCloseCurrentFile(archive);
      return SFailure{kUnpaxoWriteFailed, "cannot write " + entry.path};
    }
  }
  const int closed = unzCloseCurrentFile(archive);
  if (read < 0 || count != entry.size || crc != entry.crc || closed != UNZ_OK) {
    return SFailure{kUnpaxoCorrupt, "damaged data: " + entry.path};
  }
  return std::nullopt;
}

std::optional<SFailure> WriteEntry(unzFile archive, const SEntry& entry, const fs::path& folder) {
  const fs::path path = folder / entry.path;
  std::error_code error;
  fs::create_directories(entry.folder ? path : path.parent_path(), error);
  if (error) return SFailure{kUnpaxoWriteFailed, "cannot make the folder of " + entry.path};
  if (entry.folder) return std::nullopt;
  CFileOut out(path);
  if (!out.IsOpen()) return SFailure{kUnpaxoWriteFailed, "cannot create " + entry.path};
  if (auto failure = Inflate(archive, entry, out)) return failure;
  if (!out.Close()) return SFailure{kUnpaxoWriteFailed, "cannot write " + entry.path};
  return std::nullopt;
}

std::optional<SFailure> WriteAll(unzFile archive, const Plan& plan, const fs::path& folder) {
  int status = unzGoToFirstFile(archive);
  for (const SEntry& entry : plan) {
    if (status != UNZ_OK) return SFailure{kUnpaxoCorrupt, "damaged central directory"};
    if (auto failure = WriteEntry(archive, entry, folder)) return failure;
    status = unzGoToNextFile(archive);
  }
  return std::nullopt;
}

// A fresh folder beside the target, on the same file system, so that it can be renamed into place.
std::optional<fs::path> MakeSiblingFolder(const fs::path& target) {
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".unpaxo-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  return fs::path(pattern);
}

// Each folder step of `relative` below `target` is a real folder (made where
// missing), never a link: a link planted in the teacher's folder cannot lead
// the unpack elsewhere.
bool MakeRealFolders(const fs::path& target, const fs::path& relative) {
  fs::path at = target;
  for (const fs::path& step : relative) {
    at /= step;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(at, error);
    if (!fs::exists(status)) {
      if (::mkdir(at.c_str(), 0755) != 0) return false;
    } else if (!fs::is_directory(status)) {
      return false;
    }
  }
  return true;
}

// The written folder takes the target's place in one step. Into a folder that
// exists already (an earlier unpack of the same pack, or the teacher's own
// folder) each written file moves over the file of its own name; whatever
// else the folder holds stays.
bool PutInPlace(const fs::path& written, const fs::path& target, const Plan& plan) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(target, error);
  if (!fs::exists(status)) return ::rename(written.c_str(), target.c_str()) == 0;
  if (!fs::is_directory(status)) return false;
  for (const SEntry& entry : plan) {
    const fs::path relative(entry.path);
    if (!MakeRealFolders(target, entry.folder ? relative : relative.parent_path())) return false;
    if (entry.folder) continue;
    const fs::path destination = target / relative;
    if (fs::is_directory(fs::symlink_status(destination, error))) return false;
    if (::rename((written / relative).c_str(), destination.c_str()) != 0) return false;
  }
  fs::remove_all(written, error);
  return true;
}

// The folder itself, also when it was given with a closing separator.
fs::path FolderOf(const fs::path& target) {
  const fs::path normal = target.lexically_normal();
  return normal.has_filename() ? normal : normal.parent_path();
}

int Unpack(unzFile archive, const fs::path& given, const SArchiveLimits& limits, std::string& error) {
  const fs::path target = FolderOf(given);
  if (archive == nullptr) {
    error = "not a zip archive";
    return kUnpaxoNotAnArchive;
  }
  Plan plan;
  std::optional<SFailure> failure = ReadPlan(archive, limits, plan);
  std::optional<fs::path> folder;
  if (!failure) {
    folder = MakeSiblingFolder(target);
    if (!folder) failure = SFailure{kUnpaxoWriteFailed, "cannot make a folder beside the target"};
  }
  if (!failure) failure = WriteAll(archive, plan, *folder);
  if (!failure && !PutInPlace(*folder, target, plan)) {
    failure = SFailure{kUnpaxoWriteFailed, "cannot put the files into the target"};
  }
  unzClose(archive);
  if (!failure) return kUnpaxoOk;
  std::error_code ignored;
  if (folder) fs::remove_all(*folder, ignored);
  error = failure->line;
  return failure->code;
}

}  // namespace

int UnpackArchiveFile(const fs::path& archive, const fs::path& target, const SArchiveLimits& limits,
                      std::string& error) {
  return Unpack(OpenArchiveFile(archive), target, limits, error);
}

int UnpackArchiveBytes(std::string_view archive, const fs::path& target, const SArchiveLimits& limits,
                       std::string& error) {
  SMemoryArchive memory{archive, 0};
  return Unpack(OpenArchiveMemory(memory), target, limits, error);
}

}  // namespace orva::unpaxo
