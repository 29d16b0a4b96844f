/*
 * Carries the Windows file calls out with POSIX calls on a descriptor that a CFileObject owns.
 * CreateFile opens the file and puts the object into the handle table; the other calls look it up
 * and hold a shared pointer while they work. Reads, writes, SetFilePointer and SetEndOfFile all
 * use the descriptor's one position, so their order matters. System call errors pass from errno
 * through ErrorOf to the last error.
 */
#include "platform/win/file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/handle_table.h"
#include "platform/win/native_path.h"

namespace orva::win {

namespace {

constexpr DWORD kErrorFileExists = 80;
constexpr DWORD kErrorDiskFull = 112;
constexpr DWORD kErrorNegativeSeek = 131;

// open(2)'s creation flags for each disposition.
int CreationFlags(DWORD disposition) {
  switch (disposition) {
    case CREATE_NEW:
      return O_CREAT | O_EXCL;
    case CREATE_ALWAYS:
      return O_CREAT | O_TRUNC;
    case OPEN_EXISTING:
      return 0;
    case OPEN_ALWAYS:
      return O_CREAT;
    case TRUNCATE_EXISTING:
      return O_TRUNC;
    default:
      // Cannot be 0, which is the valid answer for OPEN_EXISTING; CreateFile refuses a negative
      // value.
      return -1;
  }
}

// Several causes share one Windows code, and a cause not listed becomes ERROR_INVALID_PARAMETER,
// so the way back to errno is lost.
DWORD ErrorOf(int error) {
  switch (error) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return kErrorFileExists;
    case ENOSPC:
      return kErrorDiskFull;
    case EPIPE:
      return ERROR_BROKEN_PIPE;
    case ENAMETOOLONG:
      return ERROR_INVALID_NAME;
    default:
      return ERROR_INVALID_PARAMETER;
  }
}

// Reads errno, so it has to run before another call can change it. The result is false so that a
// BOOL function can return it directly.
bool Failed() {
  SetLastError(ErrorOf(errno));
  return false;
}

}  // namespace

// Runs when the last shared pointer goes, so a transfer under way keeps its descriptor open.
CFileObject::~CFileObject() { close(m_descriptor); }

std::shared_ptr<CFileObject> FindFile(HANDLE file) { return CHandleTable::GetInstance().FindAs<CFileObject>(file); }

namespace {

// The file of one synchronous read or write, or null with the error set.
std::shared_ptr<CFileObject> TransferFile(HANDLE file, const void* buffer, DWORD count, DWORD* transferred,
                                          OVERLAPPED* overlapped) {
  // Cleared before the checks, so a refused call also reports 0 bytes.
  if (transferred != nullptr) {
    *transferred = 0;
  }
  auto object = FindFile(file);
  // A null buffer is accepted when the count is 0. An overlapped request is refused even for a
  // valid file, and its error code takes precedence.
  if (object && (overlapped != nullptr || (buffer == nullptr && count > 0))) {
    SetLastError(overlapped != nullptr ? ERROR_NOT_SUPPORTED : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return object;
}

}  // namespace

}  // namespace orva::win

HANDLE CreateFile(const wchar_t* fileName, DWORD desiredAccess, DWORD, SECURITY_ATTRIBUTES*, DWORD creationDisposition,
                  DWORD, HANDLE) {
  using namespace orva::win;
  const int creation = CreationFlags(creationDisposition);
  const bool reads = (desiredAccess & GENERIC_READ) != 0;
  const bool writes = (desiredAccess & GENERIC_WRITE) != 0;
  if (fileName == nullptr || !*fileName || creation < 0 || (!reads && !writes)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  // The access modes are values and not bits to be joined: O_RDONLY is 0 on Linux, so joining it
  // with O_WRONLY would still mean write only.
  const int access = reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
  const std::string name = NativePath(fileName).string();
  struct stat before {};
  // Has to be asked before open, which may create the file and so hide whether it was there.
  const bool existed = stat(name.c_str(), &before) == 0;
  // O_CLOEXEC keeps the descriptor out of programs started with exec. The mode counts only for a
  // file created here, and the umask may narrow it.
  const int descriptor = open(name.c_str(), access | creation | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    Failed();
    return INVALID_HANDLE_VALUE;
  }
  const bool reportsExisting = creationDisposition == OPEN_ALWAYS || creationDisposition == CREATE_ALWAYS;
  // Set on success too: callers of OPEN_ALWAYS and CREATE_ALWAYS learn from it whether the file
  // was already there.
  SetLastError(existed && reportsExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return CHandleTable::GetInstance().Add(std::make_shared<CFileObject>(descriptor, writes));
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten, OVERLAPPED* overlapped) {
  using namespace orva::win;
  const auto object = TransferFile(file, buffer, bytesToWrite, bytesWritten, overlapped);
  if (!object) {
    return FALSE;
  }
  DWORD done = 0;
  // One write may take less than asked. If 4096 of 10000 bytes go out, the next round starts at
  // offset 4096 with 5904 left. A count of 0 skips the loop and succeeds.
  while (done < bytesToWrite) {
    const ssize_t wrote = write(object->Descriptor(), static_cast<const char*>(buffer) + done, bytesToWrite - done);
    // A signal came before anything was written, so the same part is tried again.
    if (wrote < 0 && errno == EINTR) {
      continue;
    }
    if (wrote <= 0) {
      if (bytesWritten != nullptr) {
        *bytesWritten = done;
      }
      // A write that returns 0 sets no errno, so a full disk is reported in place of a stale
      // value.
      errno = wrote == 0 ? ENOSPC : errno;
      return Failed();
    }
    done += static_cast<DWORD>(wrote);
  }
  if (bytesWritten != nullptr) {
    *bytesWritten = done;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

// A distance of -10 without a high half moves back 10 bytes. With a high half of 0 the same 32
// bits mean 4294967286 bytes forward, so a caller moving back has to pass -1 there.
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod) {
  using namespace orva::win;
  const auto object = FindFile(file);
  if (!object) {
    return INVALID_SET_FILE_POINTER;
  }
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  // Without a high half the distance is a signed 32-bit value; with one, the two make a signed 64-bit value.
  const int64_t move = distanceHigh != nullptr
                           ? static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                                                  static_cast<uint32_t>(distance))
                           : distance;
  // Must stay ahead of the seek, as moveMethod indexes the three-entry kWhence.
  if (moveMethod > FILE_END) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  const off_t position = lseek(object->Descriptor(), static_cast<off_t>(move), kWhence[moveMethod]);
  if (position < 0) {
    SetLastError(errno == EINVAL ? kErrorNegativeSeek : ErrorOf(errno));
    return INVALID_SET_FILE_POINTER;
  }
  if (distanceHigh != nullptr) {
    *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(position) >> 32);
  }
  // A valid low half can equal INVALID_SET_FILE_POINTER, so the cleared error is what tells
  // success from failure. Position 0x100000005 stores 1 in the high half and returns 5.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(static_cast<uint64_t>(position) & 0xFFFFFFFFu);
}

BOOL SetEndOfFile(HANDLE file) {
  using namespace orva::win;
  const auto object = FindFile(file);
  if (!object) {
    return FALSE;
  }
  // A seek by 0 only asks for the position. ftruncate then cuts the file there or extends it with
  // zero bytes, and leaves the position alone.
  const off_t position = lseek(object->Descriptor(), 0, SEEK_CUR);
  if (position < 0 || ftruncate(object->Descriptor(), position) != 0) {
    return Failed();
  }
  return TRUE;
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD bytesToRead, DWORD* bytesRead, OVERLAPPED* overlapped) {
  using namespace orva::win;
  const auto object = TransferFile(file, buffer, bytesToRead, bytesRead, overlapped);
  if (!object) {
    return FALSE;
  }
  ssize_t got = 0;
  do {
    // Reads once, unlike the loop in WriteFile: fewer bytes than asked is a normal result, and a
    // pipe hands over what it has without waiting for the rest.
    got = read(object->Descriptor(), buffer, bytesToRead);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    return Failed();
  }
  // A pipe whose writers are all gone reads as broken, as Windows reports it.
  struct stat kind {};
  // At the end of an ordinary file the call succeeds with 0 bytes. The count is tested because a
  // request for 0 bytes also gets 0, even from a pipe that still has writers.
  if (got == 0 && bytesToRead > 0 && fstat(object->Descriptor(), &kind) == 0 && S_ISFIFO(kind.st_mode)) {
    SetLastError(ERROR_BROKEN_PIPE);
    return FALSE;
  }
  if (bytesRead != nullptr) {
    *bytesRead = static_cast<DWORD>(got);
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
