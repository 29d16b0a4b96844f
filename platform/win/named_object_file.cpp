/*
 * Opening turns an object name into a file path, then decides under the guard lock whether anyone
 * else has the object open. If nobody has, the file is emptied and its record initialised;
 * otherwise the header must match the kind asked for. The resulting instance owns the descriptor
 * and the mapping, and the locks last as long as that descriptor. Guard and the ownership calls
 * lock other bytes of the same file.
 */
#include "platform/win/named_object_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/win/last_error.h"
#include "platform/win/runtime_folder.h"
#include "platform/win/utf8.h"

namespace orva::win {

namespace {

constexpr uint32_t kMagic = 0x4F4B4F42;  // identifies a file this layer wrote
constexpr off_t kGuardByte = 0;
constexpr off_t kPresenceByte = 1;
constexpr off_t kOwnershipByte = 2;

struct Header {
  uint32_t magic;
  uint32_t kind;
  uint64_t dataSize;
};
static_assert(sizeof(Header) <= CNamedObjectFile::kRecordOffset);

bool LockByte(int fd, off_t byte, short type, bool wait) {
  // Zeroed because open-file-description locks require l_pid to be 0.
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  for (;;) {
    if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0) {
      return true;
    }
    if (errno != EINTR) {
      return false;
    }
  }
}

constexpr std::wstring_view kLocalPrefix = L"Local\\";
constexpr std::wstring_view kGlobalPrefix = L"Global\\";

// Every byte of the UTF-8 name stays as it is except '/', '%' and control
// bytes, which become %XX: any name is one file name and never a path.
std::string EscapeForFileName(const std::string& utf8) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : utf8) {
    // Escaping '%' too keeps names distinct: "a/b" becomes "a%2Fb", while a name that already
    // reads "a%2Fb" becomes "a%252Fb".
    if (c < 0x20 || c == '/' || c == '%' || c == 0x7F) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

CNamedObjectFile::Opened Failure(int fd, DWORD error) {
  if (fd >= 0) {
    ::close(fd);
  }
  return {nullptr, false, error};
}

bool StartAfresh(int fd, const CNamedObjectFile::Request& request) {
  // Cutting to 0 before growing makes all old bytes read as zero, so no data of an earlier object
  // shows through.
  if (::ftruncate(fd, 0) != 0 ||
      ::ftruncate(fd, static_cast<off_t>(CNamedObjectFile::kDataOffset + request.dataSize)) != 0) {
    return false;
  }
  return true;
}

}  // namespace

std::wstring CNamedObjectFile::CanonicalName(const std::wstring& name) {
  if (name.starts_with(kLocalPrefix)) {
    return name.substr(kLocalPrefix.size());
  }
  return name;
}

std::optional<std::filesystem::path> CNamedObjectFile::PathFor(const std::wstring& name) {
  std::optional<std::filesystem::path> folder = RuntimeFolder();
  if (!folder) {
    return std::nullopt;
  }
  std::wstring canonical = CanonicalName(name);
  // Separate prefixes keep "X" and "Global\X" in different files, object.local.X and
  // object.global.X.
  std::string prefix = "local.";
  if (canonical.starts_with(kGlobalPrefix)) {
    canonical = canonical.substr(kGlobalPrefix.size());
    prefix = "global.";
  }
  return *folder / ("object." + prefix + EscapeForFileName(ToUtf8(canonical)));
}

CNamedObjectFile::Opened CNamedObjectFile::Open(const std::wstring& name, const Request& request) {
  if (name.empty() || request.recordSize > kMaxRecordSize) {
    return Failure(-1, ERROR_INVALID_PARAMETER);
  }
  std::optional<std::filesystem::path> path = PathFor(name);
  if (!path) {
    return Failure(-1, ERROR_ACCESS_DENIED);
  }
  // Never through a link: an object file is this layer's own and is truncated when made afresh.
  int fd = ::open(path->c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (request.create ? O_CREAT : 0), 0600);
  if (fd < 0) {
    DWORD error = errno == ENOENT ? ERROR_FILE_NOT_FOUND : errno == ENAMETOOLONG ? ERROR_INVALID_NAME : ERROR_ACCESS_DENIED;
    return Failure(-1, error);
  }
  // The guard comes first, so that no other opener can act between the presence test and the end
  // of the initialisation.
  if (!LockByte(fd, kGuardByte, F_WRLCK, true)) {
    return Failure(fd, ERROR_ACCESS_DENIED);
  }
  bool alone = LockByte(fd, kPresenceByte, F_WRLCK, false);
  // A file may outlast its users; with nobody present it counts as no object. Closing the
  // descriptor in Failure also drops the locks taken so far.
  if (alone && !request.create) {
    return Failure(fd, ERROR_FILE_NOT_FOUND);
  }
  if (alone && !StartAfresh(fd, request)) {
    return Failure(fd, ERROR_NOT_ENOUGH_MEMORY);
  }
  void* header = ::mmap(nullptr, kDataOffset, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (header == MAP_FAILED) {
    return Failure(fd, ERROR_NOT_ENOUGH_MEMORY);
  }
  // From here the instance owns descriptor and mapping, so a plain return on a kind mismatch
  // releases both.
  std::unique_ptr<CNamedObjectFile> file(new CNamedObjectFile(fd, header));
  auto* fields = static_cast<Header*>(header);
  if (alone) {
    request.initialise(file->Record());
    fields->kind = static_cast<uint32_t>(request.kind);
    fields->dataSize = request.dataSize;
    fields->magic = kMagic;
  } else if (fields->magic != kMagic || fields->kind != static_cast<uint32_t>(request.kind)) {
    // The name belongs to an object of another kind.
    return {nullptr, false, ERROR_INVALID_HANDLE};
  }
  // Presence is held for reading before the guard goes. In the reverse order the other users could
  // leave in between, and a new opener would find itself alone and empty the file.
  LockByte(fd, kPresenceByte, F_RDLCK, false);
  LockByte(fd, kGuardByte, F_UNLCK, false);
  return {std::move(file), !alone, 0};
}

CNamedObjectFile::~CNamedObjectFile() {
  ::munmap(m_header, kDataOffset);
  ::close(m_fd);
}

// This is the size the creator chose, not the one in a later opener's request: opening a 4096-byte
// mapping with a request for 8192 still gives 4096.
uint64_t CNamedObjectFile::DataSize() const { return static_cast<const Header*>(m_header)->dataSize; }

// Threads sharing this instance share its descriptor, so the lock does not exclude them from each
// other; that is why callers hold their own lock as well.
CNamedObjectFile::Guard::Guard(const CNamedObjectFile& file) : m_fd(file.m_fd) {
  LockByte(m_fd, kGuardByte, F_WRLCK, true);
}

CNamedObjectFile::Guard::~Guard() { LockByte(m_fd, kGuardByte, F_UNLCK, false); }

bool CNamedObjectFile::TryTakeOwnership() { return LockByte(m_fd, kOwnershipByte, F_WRLCK, false); }

void CNamedObjectFile::DropOwnership() { LockByte(m_fd, kOwnershipByte, F_UNLCK, false); }

}  // namespace orva::win
