/*
 * Stores the bytes of a download at given offsets in a data file and keeps the byte count in a
 * second file beside it. Open sizes the data file and tries to map it whole; Write then copies
 * into the view or, without one, goes through WriteThrough. Write does not touch the count, so the
 * caller has to follow it with RecordWritten. Close also runs at the start of Open and when Open
 * fails, so one object can serve several files in turn.
 */
#include "cloud/cache/cache_data_file.h"

#include <algorithm>
#include <cstring>

#include "cloud/cache/cache_location.h"
#include "platform/win/file.h"
#include "platform/win/file_mapping.h"
#include "platform/win/handle_table.h"

namespace {

HANDLE OpenReadWrite(const std::wstring& path, DWORD disposition) {
  return CreateFile(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The file calls take a 64-bit value as two halves: 0x123456789 gives High 0x1 and Low 0x23456789.
DWORD High(int64_t value) { return static_cast<DWORD>(static_cast<uint64_t>(value) >> 32); }
DWORD Low(int64_t value) { return static_cast<DWORD>(static_cast<uint64_t>(value) & 0xFFFFFFFFu); }

bool Seek(HANDLE file, int64_t offset) {
  LONG high = static_cast<LONG>(High(offset));
  // INVALID_SET_FILE_POINTER is also a valid low half of a position, so only the last error tells
  // a failure from a seek that landed there.
  return SetFilePointer(file, static_cast<LONG>(Low(offset)), &high, FILE_BEGIN) != INVALID_SET_FILE_POINTER ||
         GetLastError() == ERROR_SUCCESS;
}

void CloseFile(HANDLE& file) {
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
  }
}

}  // namespace

bool CCacheDataFile::Open(const std::wstring& fullPath, int64_t size) {
  Close();
  // OPEN_ALWAYS keeps the bytes of an earlier attempt, which a resumed download builds on.
  m_data = OpenReadWrite(fullPath + L".zvf", OPEN_ALWAYS);
  // A data file left longer by an earlier answer is cut, so no stale tail outlives the rename.
  if (!IsOpen() || size <= 0 || !Seek(m_data, size) || !SetEndOfFile(m_data)) {
    Close();
    return false;
  }
  m_size = size;
  if (!MapView()) {
    Close();
    return false;
  }
  // Emptied, so a shorter count never sits on a longer one; the run rewrites it at its first chunk.
  m_progress = OpenReadWrite(fullPath + L".zvs", CREATE_ALWAYS);
  // A progress file that did not open is no failure: RecordWritten then does nothing, and the
  // download leaves no count to resume from.
  return true;
}

// A view the address space cannot hold leaves plain writes; any other failure fails the file.
bool CCacheDataFile::MapView() {
  m_mapping = CreateFileMapping(m_data, nullptr, PAGE_READWRITE, High(m_size), Low(m_size), nullptr);
  if (m_mapping == nullptr) {
    return false;
  }
  m_view = static_cast<char*>(MapViewOfFile(m_mapping, FILE_MAP_WRITE, 0, 0, static_cast<size_t>(m_size)));
  // Read before CloseHandle below, which could change the last error.
  const DWORD error = GetLastError();
  if (m_view != nullptr) {
    return true;
  }
  CloseHandle(m_mapping);
  m_mapping = nullptr;
  return error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_INVALID_PARAMETER;
}

int64_t CCacheDataFile::Write(int64_t offset, const char* bytes, int64_t count) {
  if (!IsOpen() || offset < 0 || offset >= m_size || count <= 0) {
    return 0;
  }
  // With m_size 100, offset 90 and count 20, only 10 bytes are written, and the return value tells
  // the caller so.
  const int64_t fits = std::min(count, m_size - offset);
  if (m_view == nullptr) {
    return WriteThrough(offset, bytes, fits);
  }
  std::memcpy(m_view + offset, bytes, static_cast<size_t>(fits));
  return fits;
}

int64_t CCacheDataFile::WriteThrough(int64_t offset, const char* bytes, int64_t count) {
  if (!Seek(m_data, offset)) {
    return 0;
  }
  int64_t done = 0;
  while (done < count) {
    // WriteFile takes a 32-bit count, so larger writes go out in pieces of at most 1 GiB.
    const auto chunk = static_cast<DWORD>(std::min<int64_t>(count - done, 1 << 30));
    DWORD wrote = 0;
    const bool ok = WriteFile(m_data, bytes + done, chunk, &wrote, nullptr);
    // Bytes of a failed call still count. A call that wrote nothing ends the loop, which could
    // otherwise run forever.
    done += wrote;
    if (!ok || wrote == 0) {
      break;
    }
  }
  return done;
}

void CCacheDataFile::RecordWritten(int64_t written) {
  // The count is overwritten from offset 0 without cutting the file. That works while counts grow,
  // since their encoding then only widens from 4 to 8 bytes.
  if (m_progress != INVALID_HANDLE_VALUE && Seek(m_progress, 0)) {
    const std::string count = EncodeResumeOffset(written);
    DWORD wrote = 0;
    WriteFile(m_progress, count.data(), static_cast<DWORD>(count.size()), &wrote, nullptr);
  }
}

void CCacheDataFile::Close() {
  // Released in reverse order of creation, and each member is reset so that a second Close, such
  // as the destructor's, does nothing.
  if (m_view != nullptr) {
    UnmapViewOfFile(m_view);
    m_view = nullptr;
  }
  if (m_mapping != nullptr) {
    CloseHandle(m_mapping);
    m_mapping = nullptr;
  }
  CloseFile(m_data);
  CloseFile(m_progress);
  m_size = 0;
}
