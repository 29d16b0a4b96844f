#include "remote/files/mapped_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "platform/win/file.h"
#include "platform/win/file_mapping.h"
#include "platform/win/handle_table.h"
#include "platform/win/last_error.h"

CMappedFile::~CMappedFile() { Close(); }

void CMappedFile::Close() {
  if (m_view != nullptr) {
    UnmapViewOfFile(m_view);
  }
  if (m_mapping != nullptr) {
    CloseHandle(m_mapping);
  }
  if (m_file != nullptr && m_file != INVALID_HANDLE_VALUE) {
    CloseHandle(m_file);
  }
  m_view = nullptr;
  m_mapping = nullptr;
  m_file = nullptr;
}

void CMappedFile::MapAllPagesNow() const {
  if (m_view == nullptr) {
    return;
  }
  const uintptr_t page = uintptr_t(::sysconf(_SC_PAGESIZE));
  const uintptr_t start = uintptr_t(m_view) & ~(page - 1);
  ::madvise(reinterpret_cast<void*>(start), uintptr_t(m_view) + m_size - start, MADV_POPULATE_READ);
}

bool CMappedFile::Fail(EStep step) {
  m_failed = step;
  m_error = GetLastError();
  Close();
  return false;
}

bool CMappedFile::MapAll(DWORD protect, DWORD access, uint32_t size) {
  m_mapping = CreateFileMapping(m_file, nullptr, protect, 0, size, nullptr);
  if (m_mapping == nullptr) {
    return Fail(EStep::kMapping);
  }
  m_view = MapViewOfFile(m_mapping, access, 0, 0, 0);
  if (m_view == nullptr) {
    return Fail(EStep::kView);
  }
  m_size = size;
  return true;
}

bool CMappedFile::OpenForRead(const std::wstring& path) {
  Close();
  m_file = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                      nullptr);
  if (m_file == INVALID_HANDLE_VALUE) {
    return Fail(EStep::kOpen);
  }
  LONG high = 0;
  const DWORD low = SetFilePointer(m_file, 0, &high, FILE_END);
  SetFilePointer(m_file, 0, nullptr, FILE_BEGIN);
  // Sizes travel as 32-bit words, so a larger file cannot be announced.
  if (low == 0 || low == INVALID_SET_FILE_POINTER || high != 0) {
    return Fail(EStep::kSize);
  }
  return MapAll(PAGE_READONLY, FILE_MAP_READ, low);
}

bool CMappedFile::OpenForWrite(const std::wstring& path, uint32_t size, bool keep) {
  Close();
  m_file = CreateFile(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                      keep ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (m_file == INVALID_HANDLE_VALUE) {
    return Fail(EStep::kOpen);
  }
  m_existed = keep && GetLastError() == ERROR_ALREADY_EXISTS;
  if (size == 0) {
    return Fail(EStep::kMapping);
  }
  if (!keep) {
    return MapAll(PAGE_READWRITE, FILE_MAP_WRITE, size);
  }
  // A kept file of another length is cut or grown to the size asked, so the
  // view never reaches past the file.
  SetFilePointer(m_file, LONG(size), nullptr, FILE_BEGIN);
  SetEndOfFile(m_file);
  return MapAll(PAGE_READWRITE, FILE_MAP_WRITE, size);
}
