// The two partial files of a running cache download: P.zvf, the data, sized
// for the whole file and written through one shared memory view (plain
// positioned writes when no view can be made), and P.zvs, the count of bytes
// written so far, rewritten after every chunk so an interrupted download
// continues from the last chunk that reached the disk. Bytes past the size
// the data file was opened with are never written. Used by one thread at a time.
#pragma once

#include <cstdint>
#include <string>

class CCacheDataFile {
 public:
  CCacheDataFile() = default;
  ~CCacheDataFile() { Close(); }
  CCacheDataFile(const CCacheDataFile&) = delete;
  CCacheDataFile& operator=(const CCacheDataFile&) = delete;

  // Opens (or creates) <fullPath>.zvf with room for `size` bytes and <fullPath>.zvs.
  bool Open(const std::wstring& fullPath, int64_t size);
  bool IsOpen() const { return m_data >= 0; }
  bool WritesThrough() const { return m_view == nullptr; }
  // Writes what fits below the size at `offset`; the number of bytes written.
  int64_t Write(int64_t offset, const char* bytes, int64_t count);
  void RecordWritten(int64_t written);
  void Close();

 private:
  int m_data = -1;
  int m_progress = -1;
  char* m_view = nullptr;
  int64_t m_size = 0;
};
