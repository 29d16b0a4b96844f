/*
 * Unpacks an archive in two phases: everything is judged first, and only then is anything written.
 * ReadPlan uses minizip merely to step through the directory and takes each record from
 * CArchiveBytes, collecting accepted entries in an SPlan while checking names, kinds, sizes,
 * overlaps and free space. WriteAll then writes the plan into a fresh folder beside the target,
 * and PutInPlace moves the result over. Steps report through an optional SFailure, where nothing
 * means success, and Unpack turns the first failure into the returned code and error line.
 */
#include "platform/maker/unpaxo/folder_unpacker.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/maker/unpaxo/archive_bytes.h"
#include "platform/maker/unpaxo/archive_reader.h"
#include "platform/maker/unpaxo/central_record.h"
#include "platform/maker/unpaxo/entry_data.h"
#include "platform/maker/unpaxo/entry_name.h"
#include "platform/maker/unpaxo/unpack_folder.h"
#include "platform/maker/unpaxo/unpaxo_codes.h"

namespace fs = std::filesystem;

namespace orva::unpaxo {

namespace {

constexpr uint16_t kEncryptedFlag = 1;
constexpr uint16_t kUtf8NameFlag = 1 << 11;
constexpr int kStored = 0;
constexpr uint16_t kHostUnix = 3;
constexpr uint16_t kHostMac = 19;
constexpr uint32_t kDosFolderAttribute = 0x10;
constexpr uint64_t kMiB = 1ull << 20;

// An accepted entry: the path is already confined and relative, and the data's extent was checked
// to lie within the archive.
struct SEntry {
  std::string path;
  bool folder = false;
  SEntryData data;
  uint64_t localOffset = 0;  // the entry's extent runs from here to the end of its data
};

// The code is what the caller gets back, the line is the text for its error string.
struct SFailure {
  int code;
  std::string line;
};

struct SPlan {
  std::vector<SEntry> entries;
  uint64_t totalBytes = 0;
};

// Bytes outside printable ASCII as \xNN, so that a refused name reaches the log as it was stored.
std::string Printable(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    // char may be signed, and a byte such as 0xC4 would then compare as negative; it comes out as
    // "\xC4".
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      // Four characters and the closing NUL.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    }
  }
  return out;
}

// The type bits of the entry's Unix mode when the archive was made on a Unix-like system.
std::optional<uint32_t> UnixType(const SCentralRecord& record) {
  const uint16_t host = record.madeBy >> 8;
  if (host != kHostUnix && host != kHostMac) return std::nullopt;
  // Undoes the packer's shift: 0x81A40000 gives 0x81A4, whose type bits are 0x8000, a regular
  // file.
  return (record.externalAttributes >> 16) & S_IFMT;
}

std::optional<SFailure> JudgeKind(const SCentralRecord& record, const std::string& name, bool& folder) {
  if ((record.flags & kEncryptedFlag) != 0 || (record.method != kStored && record.method != Z_DEFLATED)) {
    return SFailure{kUnpaxoUnsupported, "encrypted or unknown method: " + name};
  }
  // The name cannot be empty here, because ReadEntry has passed it through ConfinedEntryPath
  // before. The attribute bit counts only for host 0, as other hosts need not use it that way.
  folder = name.back() == '/' || name.back() == '\\' ||
           (record.madeBy >> 8 == 0 && (record.externalAttributes & kDosFolderAttribute) != 0);
  const std::optional<uint32_t> type = UnixType(record);
  // Type bits of 0 are accepted, since a writer may record permissions without a type; such an
  // entry is a file unless its name ends in a separator.
  if (type && *type != 0 && *type != S_IFREG && *type != S_IFDIR) {
    return SFailure{kUnpaxoSpecialEntry, "link or special file: " + name};
  }
  if (type && *type == S_IFDIR) folder = true;
  return std::nullopt;
}

// One entry of the directory, judged by itself.
std::optional<SFailure> ReadEntry(const CArchiveBytes& bytes, uint64_t position, const SArchiveLimits& limits,
                                  SEntry& entry) {
  // The checks build on each other: the name is decoded before it is confined, and confined before
  // its last character is looked at.
  const std::optional<SCentralRecord> record = ReadCentralRecord(bytes, position);
  if (!record) return SFailure{kUnpaxoCorrupt, "damaged central directory"};
  const std::optional<std::string> name = DecodedEntryName(record->name, (record->flags & kUtf8NameFlag) != 0);
  // This name could not be decoded, so its raw bytes are escaped; later messages can use the
  // decoded one.
  if (!name) return SFailure{kUnpaxoUndecodable, "a name in no known encoding: " + Printable(record->name)};
  const std::optional<std::string> path = ConfinedEntryPath(*name);
  if (!path) return SFailure{kUnpaxoHostileName, "entry outside the folder: " + *name};
  entry.path = *path;
  if (auto failure = JudgeKind(*record, *name, entry.folder)) return failure;
  if (record->size > limits.maxEntryBytes) return SFailure{kUnpaxoOverBounds, "too large: " + *name};
  const std::optional<uint64_t> start = ReadDataStart(bytes, record->localOffset);
  // The start is compared first so that the subtraction cannot wrap. In an archive of 1000 bytes,
  // data starting at 900 may have at most 100 compressed bytes.
  if (!start || *start > bytes.Size() || record->compressedSize > bytes.Size() - *start) {
    return SFailure{kUnpaxoCorrupt, "damaged data: " + *name};
  }
  entry.data = SEntryData{record->method, *start, record->compressedSize, record->size, record->crc};
  entry.localOffset = record->localOffset;
  return std::nullopt;
}

// Entries that share their data (many records over one local entry, or one
// entry's data holding another's) let a small archive unfold without bound.
std::optional<SFailure> JudgeOverlap(std::vector<const SEntry*> entries) {
  // Once sorted by offset, neighbours are enough: if each entry ends before the next begins, no
  // two overlap anywhere.
  std::sort(entries.begin(), entries.end(),
            [](const SEntry* a, const SEntry* b) { return a->localOffset < b->localOffset; });
  for (size_t i = 1; i < entries.size(); ++i) {
    const SEntry& before = *entries[i - 1];
    // If one entry's data starts at 40 and has 100 bytes, the next header may lie at 140 but not
    // at 120. Two records over the same local header always fail, even with empty data, because
    // the data starts at least 30 bytes behind the header.
    if (entries[i]->localOffset < before.data.start + before.data.compressedSize) {
      return SFailure{kUnpaxoOverBounds, "entries share their data: " + before.path + ", " + entries[i]->path};
    }
  }
  return std::nullopt;
}

// The bytes the file system of target leaves to unprivileged users; the
// nearest folder that exists stands for a target still to be made.
uint64_t FreeBytesAt(const fs::path& target) {
  std::error_code error;
  fs::path at = target;
  while (!at.empty() && !fs::exists(at, error)) at = at.parent_path();
  // A relative target of which no part exists yet would be made under the current folder.
  if (at.empty()) at = ".";
  struct statvfs status {};
  // Unknown space counts as none, so only an archive with no bytes to write gets past the check.
  if (::statvfs(at.c_str(), &status) != 0) return 0;
  return static_cast<uint64_t>(status.f_bavail) * status.f_frsize;
}

std::optional<SFailure> JudgeTotal(const SPlan& plan, uint64_t archiveBytes, const SArchiveLimits& limits,
                                   const fs::path& target) {
  const uint64_t total = plan.totalBytes;
  if (total > limits.maxTotalBytes) return SFailure{kUnpaxoOverBounds, "too large in all"};
  // Dividing avoids a product that could overflow, and rounds in the archive's favour: 1000
  // archive bytes at ratio 1100 allow up to 1101099 bytes. The ratio must not be 0;
  // LoadArchiveLimits never yields that.
  if (total / limits.maxTotalRatio > archiveBytes) {
    return SFailure{kUnpaxoOverBounds, "unfolds beyond the ratio bound"};
  }
  const uint64_t free = FreeBytesAt(target);
  // With less free than the margin the difference would wrap to a huge number, so it is held at 0.
  const uint64_t usable = free > limits.freeMarginBytes ? free - limits.freeMarginBytes : 0;
  if (total > usable) {
    // Adding 1 makes the shown need larger than the shown room even when both round down to the
    // same number of megabytes.
    return SFailure{kUnpaxoOverBounds, "needs " + std::to_string(total / kMiB + 1) + " MB, the disk leaves " +
                                           std::to_string(usable / kMiB) + " MB to unpack into"};
  }
  return std::nullopt;
}

// Leaves the plan usable only when it returns nothing; on a failure it may hold the entries read
// so far.
std::optional<SFailure> ReadPlan(unzFile archive, const CArchiveBytes& bytes, const SArchiveLimits& limits,
                                 const fs::path& target, SPlan& plan) {
  unz_global_info64 global;
  if (unzGetGlobalInfo64(archive, &global) != UNZ_OK) return SFailure{kUnpaxoCorrupt, "unreadable directory"};
  if (global.number_entry > limits.maxEntries) return SFailure{kUnpaxoOverBounds, "too many entries"};
  int status = unzGoToFirstFile(archive);
  for (; status == UNZ_OK; status = unzGoToNextFile(archive)) {
    // The declared count was checked above; this bounds the entries really walked.
    if (plan.entries.size() >= limits.maxEntries) return SFailure{kUnpaxoOverBounds, "too many entries"};
    SEntry entry;
    // Only the record's position is taken from minizip.
    if (auto failure = ReadEntry(bytes, unzGetOffset64(archive), limits, entry)) return failure;
    plan.totalBytes += entry.data.size;
    // Checked on each round, the sum exceeds the limit by at most one entry's size, so it cannot
    // run on towards an overflow.
    if (plan.totalBytes > limits.maxTotalBytes) return SFailure{kUnpaxoOverBounds, "too large in all"};
    plan.entries.push_back(std::move(entry));
  }
  // The walk also stops on an error, and a directory read only in part must not pass for a short
  // one.
  if (status != UNZ_END_OF_LIST_OF_FILE) return SFailure{kUnpaxoCorrupt, "damaged central directory"};
  // The pointers are taken once the vector is complete, since its growth would move the entries.
  // Sorting them leaves the plan in archive order.
  std::vector<const SEntry*> entries;
  for (const SEntry& entry : plan.entries) entries.push_back(&entry);
  if (auto failure = JudgeOverlap(std::move(entries))) return failure;
  return JudgeTotal(plan, bytes.Size(), limits, target);
}

// Owns the descriptor of one output file; the destructor closes it on the paths where Close was
// not called.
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
      // write may take fewer bytes than offered, so the rest is offered again.
      const ssize_t written = ::write(m_fd, data, size);
      if (written <= 0) return false;
      data += written;
      size -= static_cast<size_t>(written);
    }
    return true;
  }
  // The descriptor is given up before the result is known, so the destructor cannot close it
  // twice. The result counts because some file systems report a failed write only here.
  bool Close() { return ::close(std::exchange(m_fd, -1)) == 0; }

 private:
  int m_fd;
};

std::optional<SFailure> WriteEntry(const CArchiveBytes& bytes, const SEntry& entry, const fs::path& folder) {
  const fs::path path = folder / entry.path;
  std::error_code error;
  // An archive need not list folders, or may list them after their files, so the parents are made
  // for each entry.
  fs::create_directories(entry.folder ? path : path.parent_path(), error);
  if (error) return SFailure{kUnpaxoWriteFailed, "cannot make the folder of " + entry.path};
  if (entry.folder) return std::nullopt;
  CFileOut out(path);
  if (!out.IsOpen()) return SFailure{kUnpaxoWriteFailed, "cannot create " + entry.path};
  // The sink refers to the local file object, which is fine because it is called only during this
  // call.
  const EEntryRead read = ReadEntryData(
      bytes, entry.data, [&out](std::string_view chunk) { return out.Write(chunk.data(), chunk.size()); });
  if (read == EEntryRead::kDamaged) return SFailure{kUnpaxoCorrupt, "damaged data: " + entry.path};
  // Close is reached only for whole data, and its failure counts as a failed write.
  if (read == EEntryRead::kSinkFailed || !out.Close())
    return SFailure{kUnpaxoWriteFailed, "cannot write " + entry.path};
  return std::nullopt;
}

std::optional<SFailure> WriteAll(const CArchiveBytes& bytes, const SPlan& plan, const fs::path& folder) {
  for (const SEntry& entry : plan.entries) {
    if (auto failure = WriteEntry(bytes, entry, folder)) return failure;
  }
  return std::nullopt;
}

// Each folder step of `relative` below `target` is a real folder (made where
// missing), never a link: a link planted in the teacher's folder cannot lead
// the unpack elsewhere.
bool MakeRealFolders(const fs::path& target, const fs::path& relative) {
  fs::path at = target;
  // For a file at the top level the relative path is empty, so there is no step to check and the
  // result is true.
  for (const fs::path& step : relative) {
    at /= step;
    std::error_code error;
    // symlink_status looks at the link itself, so a link to a folder is refused, and so is a
    // dangling one, which would otherwise look like a missing folder.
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
bool PutInPlace(const fs::path& written, const fs::path& target, const SPlan& plan) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(target, error);
  if (!fs::exists(status)) return ::rename(written.c_str(), target.c_str()) == 0;
  // A target that is itself a link, even to a folder, is refused like a plain file.
  if (!fs::is_directory(status)) return false;
  for (const SEntry& entry : plan.entries) {
    const fs::path relative(entry.path);
    // Checked again for each entry, not once for the target, since every path has its own folder
    // steps.
    if (!MakeRealFolders(target, entry.folder ? relative : relative.parent_path())) return false;
    // A folder entry is finished once its folders exist.
    if (entry.folder) continue;
    const fs::path destination = target / relative;
    if (fs::is_directory(fs::symlink_status(destination, error))) return false;
    // rename replaces a link that bears the file's name instead of writing through it.
    if (::rename((written / relative).c_str(), destination.c_str()) != 0) return false;
  }
  // Only the emptied folders are left by now, so trouble in removing them does not undo the
  // success.
  fs::remove_all(written, error);
  return true;
}

// The folder itself, also when it was given with a closing separator.
fs::path FolderOf(const fs::path& target) {
  // "/a/b/" has no file name of its own and becomes "/a/b"; otherwise its parent would be "/a/b"
  // itself, and the temporary folder would land inside the target rather than beside it.
  const fs::path normal = target.lexically_normal();
  return normal.has_filename() ? normal : normal.parent_path();
}

// Takes over the archive handle and closes it on both ways out; a null handle is allowed and means
// that no archive could be opened.
int Unpack(unzFile archive, const CArchiveBytes& bytes, const fs::path& given, const SArchiveLimits& limits,
           std::string& error) {
  const fs::path target = FolderOf(given);
  if (archive == nullptr || !bytes.IsOpen()) {
    if (archive != nullptr) unzClose(archive);
    error = "not a zip archive";
    return kUnpaxoNotAnArchive;
  }
  SPlan plan;
  std::optional<SFailure> failure = ReadPlan(archive, bytes, limits, target, plan);
  // minizip was needed only for the walk; from here on the data is read through bytes, by the
  // offsets in the plan.
  unzClose(archive);
  // Declared out here so that the cleanup at the end can reach it, and still empty when the plan
  // was refused.
  std::optional<CUnpackFolder> folder;
  if (!failure) {
    // What a helper killed while unpacking here left behind goes first.
    RemoveForgottenUnpackFolders(target.has_parent_path() ? target.parent_path() : fs::path("."));
    folder = CUnpackFolder::MakeBeside(target);
    if (!folder) failure = SFailure{kUnpaxoWriteFailed, "cannot make a folder beside the target"};
  }
  // Each step runs only while no failure is set, so the first one decides the result.
  if (!failure) failure = WriteAll(bytes, plan, folder->Path());
  if (!failure && !PutInPlace(folder->Path(), target, plan)) {
    failure = SFailure{kUnpaxoWriteFailed, "cannot put the files into the target"};
  }
  if (!failure) return kUnpaxoOk;
  std::error_code ignored;
  // An error in the cleanup is dropped, so that the caller learns what really stopped the unpack.
  if (folder) fs::remove_all(folder->Path(), ignored);
  error = failure->line;
  return failure->code;
}

}  // namespace

int UnpackArchiveFile(const fs::path& archive, const fs::path& target, const SArchiveLimits& limits,
                      std::string& error) {
  // The file is opened twice, once for the raw reads and once by minizip; Unpack refuses the
  // archive if either one failed.
  const CArchiveBytes bytes(archive);
  return Unpack(OpenArchiveFile(archive), bytes, target, limits, error);
}

int UnpackArchiveBytes(std::string_view archive, const fs::path& target, const SArchiveLimits& limits,
                       std::string& error) {
  // A local is enough although minizip reads through it, because Unpack closes the handle before
  // it returns.
  SMemoryArchive memory{archive, 0};
  const CArchiveBytes bytes(archive);
  return Unpack(OpenArchiveMemory(memory), bytes, target, limits, error);
}

}  // namespace orva::unpaxo
