// Random reads of an archive's raw bytes, from a file or from memory. The
// unpacker reads every entry's records and data through it by the offsets it
// checked itself, since the directory walker's own reading trusts 32-bit
// sizes and offsets that zip64 archives leave at 0xFFFFFFFF.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace orva::unpaxo {

class CArchiveBytes {
 public:
  // Over a file; IsOpen() tells whether it could be opened.
  explicit CArchiveBytes(const std::filesystem::path& path);
  // Over bytes that must outlive this object.
  explicit CArchiveBytes(std::string_view bytes);
  ~CArchiveBytes();
  CArchiveBytes(const CArchiveBytes&) = delete;
  CArchiveBytes& operator=(const CArchiveBytes&) = delete;

  bool IsOpen() const { return m_fd >= 0 || m_memory.data() != nullptr; }
  uint64_t Size() const { return m_size; }
  // Exactly size bytes at offset, or false when they are not all there.
  bool Read(uint64_t offset, void* into, size_t size) const;

 private:
  int m_fd = -1;
  std::string_view m_memory;
  uint64_t m_size = 0;
};

}  // namespace orva::unpaxo
