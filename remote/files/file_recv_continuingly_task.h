// One file a phone sends in runs that may be cut off: the bytes collect in
// "<target>.tmp", a 20-byte header (size, offset of the last chunk written,
// CRC, two zero words) followed by the file's bytes at 20 + offset, so a later
// run continues the same file. A kept header is used only when it describes
// the same file (same size and CRC, zero reserved words). At the end the bytes
// become the target file only when their CRC is the announced one; otherwise,
// or when the copy fails, Finish reports failure and keeps the ".tmp" for a
// later run.
#pragma once

#include <cstdint>
#include <string>

#include "remote/files/mapped_file.h"

inline constexpr uint32_t kPartialHeaderBytes = 20;

struct SPartialHeader {
  uint32_t totalSize = 0;
  uint32_t lastOffset = 0;
  uint32_t crc = 0;
  uint32_t type = 0;
  uint32_t extension = 0;
};
static_assert(sizeof(SPartialHeader) == kPartialHeaderBytes);

class CFileRecvContinuinglyTask {
 public:
  CFileRecvContinuinglyTask(std::wstring targetPath, uint32_t totalSize, uint32_t crc);

  bool Start();
  bool WriteFileData(uint32_t offset, const uint8_t* data, size_t length);
  bool Finish();
  // Closes the partial file and deletes it.
  void Discard();

  const std::wstring& TargetPath() const { return m_targetPath; }
  const std::wstring& TempPath() const { return m_tempPath; }
  bool IsMapped() const { return m_file.IsOpen(); }

 private:
  SPartialHeader ReadHeader() const;
  void WriteHeader(const SPartialHeader& header);
  bool CopyToTarget(const uint8_t* bytes, uint32_t size);

  std::wstring m_targetPath;
  std::wstring m_tempPath;
  uint32_t m_totalSize;
  uint32_t m_crc;
  uint32_t m_received = 0;
  CMappedFile m_file;
};
