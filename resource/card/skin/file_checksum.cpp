#include "resource/card/skin/file_checksum.h"

#include <sys/stat.h>
#include <time.h>

#include <map>
#include <mutex>
#include <tuple>

#include "core/hash/crc32.h"
#include "core/text/program_paths.h"

namespace {

// Enough for every picture of a teacher's categories; past it the memory starts over.
constexpr size_t kRemembered = 4096;
// File times are kept at a coarse clock: a file changed this recently could
// change again without its times showing it, so it is not remembered yet.
constexpr int64_t kSettledNanoseconds = 2'000'000'000;

int64_t Nanoseconds(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

// Path, device, inode, size, modification and change times.
using FileIdentity = std::tuple<std::wstring, dev_t, ino_t, off_t, int64_t, int64_t>;

std::optional<FileIdentity> IdentityOf(const std::wstring& path) {
  struct stat status {};
  if (::stat(ToFsPath(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return FileIdentity{path, status.st_dev, status.st_ino, status.st_size, Nanoseconds(status.st_mtim),
                      Nanoseconds(status.st_ctim)};
}

struct SRemembered {
  std::mutex lock;
  std::map<FileIdentity, uint32_t> crcs;
};

SRemembered& Remembered() {
  static SRemembered remembered;
  return remembered;
}

}  // namespace

std::optional<uint32_t> FileContentCrc32(const std::wstring& path) {
  const std::optional<FileIdentity> identity = IdentityOf(path);
  if (!identity) return TryGetFileCrc32(path);
  SRemembered& remembered = Remembered();
  {
    std::lock_guard<std::mutex> guard(remembered.lock);
    if (const auto found = remembered.crcs.find(*identity); found != remembered.crcs.end()) return found->second;
  }
  const std::optional<uint32_t> crc = TryGetFileCrc32(path);
  // A file that changed while it was read, or may still change unseen, is not remembered.
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const bool settled = Nanoseconds(now) - std::get<5>(*identity) >= kSettledNanoseconds;
  if (!crc || !settled || IdentityOf(path) != identity) return crc;
  std::lock_guard<std::mutex> guard(remembered.lock);
  if (remembered.crcs.size() >= kRemembered) remembered.crcs.clear();
  remembered.crcs[*identity] = *crc;
  return crc;
}
