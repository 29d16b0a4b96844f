// One file a phone sends in a single run: the target file is made at its
// announced size and filled through a writable mapping, chunk by chunk; bytes
// past the size are cut and logged. The file counts as received only when
// every byte came and their CRC is the announced one; otherwise Finish deletes
// it and reports failure, so no short or corrupted file is taken as complete.
#pragma once

#include <cstdint>
#include <string>

#include "remote/files/mapped_file.h"

class CFileRecvTask {
 public:
  CFileRecvTask(std::wstring targetPath, uint32_t totalSize, uint32_t crc);

  bool Start();
  bool WriteFileData(const uint8_t* data, size_t length);
  bool Finish();
  // Closes the file and deletes it.
  void Discard();

  const std::wstring& TargetPath() const { return m_targetPath; }
  uint32_t TotalSize() const { return m_totalSize; }
  uint32_t Received() const { return m_received; }
  bool IsMapped() const { return m_file.IsOpen(); }

 private:
  std::wstring m_targetPath;
  uint32_t m_totalSize;
  uint32_t m_crc;
  uint32_t m_received = 0;
  CMappedFile m_file;
};
