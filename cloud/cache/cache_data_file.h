// The two partial files of a running cache download: P.zvf, the data, sized
// for the whole file and written through one writable view of a mapping of
// it (plain writes at the file's position when the address space cannot hold
// the view), and P.zvs, the count of bytes written so far, rewritten after
// every chunk so an interrupted download continues from the last chunk that
// reached the disk. Bytes past the size the data file was opened with are
// never written. Used by one thread at a time.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/win_types.h"

class CCacheDataFile {
 public:
  CCacheDataFile() = default;
  ~CCacheDataFile() { Close(); }
  CCacheDataFile(const CCacheDataFile&) = delete;
  CCacheDataFile& operator=(const CCacheDataFile&) = delete;

  // Opens (or creates) <fullPath>.zvf with room for exactly `size` bytes and <fullPath>.zvs.
  bool Open(const std::wstring& fullPath, int64_t size);
  bool IsOpen() const { return m_data != INVALID_HANDLE_VALUE; }
  bool WritesThrough() const { return m_view == nullptr; }
  // Writes what fits below the size at `offset`; the number of bytes written.
  int64_t Write(int64_t offset, const char* bytes, int64_t count);
  void RecordWritten(int64_t written);
  void Close();

 private:
  bool MapView();
  int64_t WriteThrough(int64_t offset, const char* bytes, int64_t count);

  HANDLE m_data = INVALID_HANDLE_VALUE;
  HANDLE m_progress = INVALID_HANDLE_VALUE;
  HANDLE m_mapping = nullptr;
  char* m_view = nullptr;
  int64_t m_size = 0;
};
