#include "platform/win/file_mapping.h"

#include <map>
#include <memory>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/win/named_object_registry.h"

namespace orva::win {

namespace {

class CFileMapping : public CKernelObject {
 public:
  explicit CFileMapping(std::unique_ptr<CNamedObjectFile> file)
      : m_file(std::move(file)), m_fd(m_file->Descriptor()), m_base(CNamedObjectFile::kDataOffset),
        m_size(m_file->DataSize()) {}
  CFileMapping(int memfd, uint64_t size) : m_fd(memfd), m_base(0), m_size(size), m_ownsFd(true) {}
  ~CFileMapping() override {
    if (m_ownsFd) {
      close(m_fd);
    }
  }

  struct View {
    void* address = nullptr;
    size_t length = 0;
  };

  View Map(DWORD access, uint64_t offset, size_t bytes) {
    auto page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    if (offset % page != 0 || offset > m_size || bytes > m_size - offset) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return {};
    }
    size_t length = bytes ? bytes : static_cast<size_t>(m_size - offset);
    bool write = (access & FILE_MAP_WRITE) != 0;
    if (length == 0) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return {};
    }
    void* view = mmap(nullptr, length, write ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, m_fd,
                      static_cast<off_t>(m_base + offset));
    if (view == MAP_FAILED) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return {};
    }
    return {view, length};
  }

 private:
  std::unique_ptr<CNamedObjectFile> m_file;
  int m_fd;
  uint64_t m_base;
  uint64_t m_size;
  bool m_ownsFd = false;
};

// Open views, each holding its mapping.
class CViews {
 public:
  static CViews& GetInstance() {
    static CViews views;
    return views;
  }
  void Add(void* view, size_t length, std::shared_ptr<CFileMapping> mapping) {
    std::lock_guard lock(m_lock);
    m_views[view] = {length, std::move(mapping)};
  }
  bool Remove(const void* view) {
    std::shared_ptr<CFileMapping> released;
    std::lock_guard lock(m_lock);
    auto found = m_views.find(view);
    if (found == m_views.end()) {
      return false;
    }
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

HANDLE CreateUnnamed(uint64_t size) {
  int memfd = memfd_create("orvashow-mapping", MFD_CLOEXEC);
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
  uint64_t size = (static_cast<uint64_t>(maximumSizeHigh) << 32) | maximumSizeLow;
  if (file != INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  if (size == 0 || (protect != PAGE_READWRITE && protect != PAGE_READONLY)) {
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
