/*
 * Builds Win32 file mappings on mmap. CreateFileMapping sorts a request into three kinds: memory
 * shared by name, private memory, or an open file; each ends as a CFileMapping behind a handle in
 * CHandleTable. MapViewOfFile finds that object, lets it map a range, and records the address in
 * CViews together with a shared reference to the mapping. Closing the handle therefore leaves
 * existing views usable, and the descriptor goes only when the handle, the views and any call in
 * progress have let go of the mapping.
 */
#include "platform/win/file_mapping.h"

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/file.h"
#include "platform/win/named_object_registry.h"

namespace orva::win {

namespace {

constexpr DWORD kErrorDiskFull = 112;
constexpr DWORD kErrorFileInvalid = 1006;

class CFileMapping : public CKernelObject {
 public:
  explicit CFileMapping(std::unique_ptr<CNamedObjectFile> file)
      : m_file(std::move(file)), m_fd(m_file->Descriptor()), m_base(CNamedObjectFile::kDataOffset),
        m_size(m_file->DataSize()) {}
  // Owns `descriptor`: a memory file, or its own copy of an open file's descriptor.
  CFileMapping(int descriptor, uint64_t size) : m_fd(descriptor), m_base(0), m_size(size), m_ownsFd(true) {}
  ~CFileMapping() override {
    // For a named mapping m_ownsFd stays false: the descriptor was borrowed from m_file, so
    // closing it here would pull it from under its owner.
    if (m_ownsFd) {
      close(m_fd);
    }
  }

  struct View {
    void* address = nullptr;
    size_t length = 0;
  };

  // Returns a null address with the last error set when the range or the access is refused. With
  // 4096-byte pages and m_size 10000, offset 8192 and bytes 0 give a view of 1808 bytes, while
  // bytes 2000 is refused.
  View Map(DWORD access, uint64_t offset, size_t bytes) {
    auto page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    // The test offset > m_size must come before the subtraction, which is unsigned and would
    // otherwise wrap to a huge remainder. The page test is there because mmap takes only
    // page-aligned offsets.
    if (offset % page != 0 || offset > m_size || bytes > m_size - offset) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return {};
    }
    size_t length = bytes ? bytes : static_cast<size_t>(m_size - offset);
    // FILE_MAP_ALL_ACCESS contains this bit as well, so it also gives a writable view.
    bool write = (access & FILE_MAP_WRITE) != 0;
    // Reached when bytes is 0 and the offset is exactly the end of the mapping; mmap refuses a
    // zero length.
    if (length == 0) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return {};
    }
    void* view = mmap(nullptr, length, write ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, m_fd,
                      static_cast<off_t>(m_base + offset));
    if (view == MAP_FAILED) {
      // A file opened without the access the view asks for refuses it; anything else is a lack of room.
      SetLastError(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_NOT_ENOUGH_MEMORY);
      return {};
    }
    return {view, length};
  }

 private:
  // Must stay declared before m_fd and m_size: members are initialised in declaration order, and
  // both read from m_file in the first constructor.
  std::unique_ptr<CNamedObjectFile> m_file;
  int m_fd;
  // Where the mapping's first byte lies in the descriptor: kDataOffset for a named object's file,
  // 0 otherwise. Map adds it to the caller's offset.
  uint64_t m_base;
  uint64_t m_size;
  bool m_ownsFd = false;
};

// Open views, each holding its mapping. The table stays for the whole life of
// the process: a singleton that goes at exit (an open phone file transfer) may
// still unmap its views after any static object would have gone; the system
// takes what is left open when the process ends.
class CViews {
 public:
  static CViews& GetInstance() {
    static CViews* views = new CViews;
    return *views;
  }
  void Add(void* view, size_t length, std::shared_ptr<CFileMapping> mapping) {
    std::lock_guard lock(m_lock);
    m_views[view] = {length, std::move(mapping)};
  }
  // Takes only the exact address MapViewOfFile returned; one inside a view is not found and gives
  // false.
  bool Remove(const void* view) {
    // Declared before the lock so that it is destroyed after it: if this was the last reference,
    // the mapping's destructor runs with m_lock already free.
    std::shared_ptr<CFileMapping> released;
    std::lock_guard lock(m_lock);
    auto found = m_views.find(view);
    if (found == m_views.end()) {
      return false;
    }
    // Unmapping and erasing happen under one lock. Once unmapped, the address can be given to
    // another thread's new view, whose Add must wait until the old entry is gone.
    munmap(const_cast<void*>(found->first), found->second.length);
    released = std::move(found->second.mapping);
    m_views.erase(found);
    return true;
  }

 private:
  struct View {
    size_t length;
    std::shared_ptr<CFileMapping> mapping;
  };
  std::mutex m_lock;
  std::map<const void*, View> m_views;
};

CNamedObjectFile::Request MappingRequest(bool create, uint64_t size) {
  CNamedObjectFile::Request request;
  request.kind = CNamedObjectFile::Kind::FileMapping;
  request.dataSize = size;
  request.create = create;
  request.initialise = [](void*) {};
  return request;
}

std::shared_ptr<CKernelObject> WrapMapping(std::unique_ptr<CNamedObjectFile> file) {
  return std::make_shared<CFileMapping>(std::move(file));
}

// A mapping over an open file: of the whole file for size 0, and a writable
// mapping larger than the file grows the file to its size first.
HANDLE CreateOverFile(HANDLE file, DWORD protect, uint64_t size) {
  const auto object = FindFile(file);
  if (!object) {
    return nullptr;
  }
  // Checked against the handle's own access below, so a file opened only for reading cannot back a
  // PAGE_READWRITE mapping.
  const bool writable = protect == PAGE_READWRITE;
  struct stat status {};
  if ((writable && !object->Writable()) || fstat(object->Descriptor(), &status) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  const auto fileSize = static_cast<uint64_t>(status.st_size);
  size = size == 0 ? fileSize : size;
  // Still 0 only when no size was given and the file is empty, which leaves nothing to map.
  if (size == 0) {
    SetLastError(kErrorFileInvalid);
    return nullptr;
  }
  // Only a writable mapping may grow its file.
  if (size > fileSize && (!writable || ftruncate(object->Descriptor(), static_cast<off_t>(size)) != 0)) {
    SetLastError(writable ? kErrorDiskFull : ERROR_ACCESS_DENIED);
    return nullptr;
  }
  // The mapping gets its own descriptor, so closing the file handle does not affect it.
  const int descriptor = fcntl(object->Descriptor(), F_DUPFD_CLOEXEC, 0);
  if (descriptor < 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Clears any older error: callers of CreateFileMapping read the last error after success to tell
  // a new mapping from an existing one.
  SetLastError(ERROR_SUCCESS);
  return CHandleTable::GetInstance().Add(std::make_shared<CFileMapping>(descriptor, size));
}

HANDLE CreateUnnamed(uint64_t size) {
  int memfd = memfd_create("orvashow-mapping", MFD_CLOEXEC);
  // A new memory file is empty; ftruncate gives it its size, and the added bytes read as zero.
  if (memfd < 0 || ftruncate(memfd, static_cast<off_t>(size)) != 0) {
    if (memfd >= 0) {
      close(memfd);
    }
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  SetLastError(ERROR_SUCCESS);
  return CHandleTable::GetInstance().Add(std::make_shared<CFileMapping>(memfd, size));
}

}  // namespace

}  // namespace orva::win

HANDLE CreateFileMapping(HANDLE file, SECURITY_ATTRIBUTES*, DWORD protect, DWORD maximumSizeHigh,
                         DWORD maximumSizeLow, const wchar_t* name) {
  using namespace orva::win;
  // Joins the two halves: high 1 and low 0 make 4294967296 bytes. The cast comes first because
  // shifting a 32-bit value by 32 is undefined.
  uint64_t size = (static_cast<uint64_t>(maximumSizeHigh) << 32) | maximumSizeLow;
  if (protect != PAGE_READWRITE && protect != PAGE_READONLY) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // INVALID_HANDLE_VALUE asks for memory instead of a file, and memory has no size of its own to
  // fall back on, hence the refusal of 0 further down.
  if (file != INVALID_HANDLE_VALUE) {
    if (name && *name) {
      SetLastError(ERROR_NOT_SUPPORTED);
      return nullptr;
    }
    return CreateOverFile(file, protect, size);
  }
  if (size == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!name || !*name) {
    return CreateUnnamed(size);
  }
  return OpenNamedHandle<CFileMapping>(name, MappingRequest(true, size), WrapMapping).handle;
}

HANDLE OpenFileMapping(DWORD, BOOL, const wchar_t* name) {
  using namespace orva::win;
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Size 0 is enough here, as the CFileMapping takes its size from the opened object's DataSize().
  return OpenNamedHandle<CFileMapping>(name, MappingRequest(false, 0), WrapMapping).handle;
}

void* MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow, size_t bytes) {
  using namespace orva::win;
  auto object = CHandleTable::GetInstance().FindAs<CFileMapping>(mapping);
  if (!object) {
    return nullptr;
  }
  uint64_t offset = (static_cast<uint64_t>(offsetHigh) << 32) | offsetLow;
  auto view = object->Map(desiredAccess, offset, bytes);
  // On failure Map has already set the last error, and nothing is recorded.
  if (view.address) {
    CViews::GetInstance().Add(view.address, view.length, object);
  }
  return view.address;
}

BOOL UnmapViewOfFile(const void* view) {
  if (!orva::win::CViews::GetInstance().Remove(view)) {
    SetLastError(ERROR_INVALID_ADDRESS);
    return FALSE;
  }
  return TRUE;
}
