/*
 * Gives bounds-checked reads at absolute offsets, through pread on a regular file or memcpy from
 * the caller's bytes. The constructor picks the source and fixes the size that Read checks
 * against.
 */
#include "platform/maker/unpaxo/archive_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace orva::unpaxo {

CArchiveBytes::CArchiveBytes(const std::filesystem::path& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  struct stat status {};
  if (m_fd >= 0 && (::fstat(m_fd, &status) != 0 || !S_ISREG(status.st_mode))) {
    ::close(m_fd);
    m_fd = -1;
  }
  if (m_fd >= 0) m_size = static_cast<uint64_t>(status.st_size);
}

CArchiveBytes::CArchiveBytes(std::string_view bytes)
    : m_memory(bytes.data() != nullptr ? bytes : std::string_view("", 0)), m_size(bytes.size()) {}

CArchiveBytes::~CArchiveBytes() {
  if (m_fd >= 0) ::close(m_fd);
}

bool CArchiveBytes::Read(uint64_t offset, void* into, size_t size) const {
  // Comparing with the room left avoids a sum that could wrap: at size 100, offset 90 leaves 10,
  // so 20 bytes are refused.
  if (offset > m_size || size > m_size - offset) return false;
  if (m_fd < 0) {
    std::memcpy(into, m_memory.data() + offset, size);
    return true;
  }
  auto* at = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t read = ::pread(m_fd, at, size, static_cast<off_t>(offset));
    // Zero here means the file ended early, having shrunk since its size was taken.
    if (read <= 0) return false;
    at += read;
    offset += static_cast<uint64_t>(read);
    size -= static_cast<size_t>(read);
  }
  return true;
}

}  // namespace orva::unpaxo
