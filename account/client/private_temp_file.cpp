#include "account/client/private_temp_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iterator>

#include "core/text/string_convert.h"
#include "platform/win/clock.h"
#include "platform/win/temp_path.h"

namespace {

// Names come from the tick count; a name already taken tries the next one.
constexpr int kNameAttempts = 64;

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

}  // namespace

CPrivateTempFile::CPrivateTempFile(std::wstring prefix, std::wstring extension)
    : m_prefix(std::move(prefix)), m_extension(std::move(extension)) {}

CPrivateTempFile::~CPrivateTempFile() { Remove(); }

void CPrivateTempFile::Remove() {
  if (!m_current.empty()) unlink(WideToUtf8(m_current).c_str());
  m_current.clear();
}

std::wstring CPrivateTempFile::Replace(const std::string& bytes) {
  // A viewer that keeps pictures by name must never be handed the old name for new content.
  const std::wstring previous = m_current;
  Remove();
  wchar_t folder[1024];
  DWORD length = GetTempPath(static_cast<DWORD>(std::size(folder)), folder);
  if (length == 0 || length >= std::size(folder)) return L"";
  unsigned long tick = GetTickCount();
  for (int attempt = 0; attempt < kNameAttempts; ++attempt, ++tick) {
    wchar_t name[32];
    std::swprintf(name, std::size(name), L"%08lX", tick & 0xFFFFFFFFul);
    const std::wstring path = std::wstring(folder) + m_prefix + name + m_extension;
    if (path == previous) continue;
    int fd = open(WideToUtf8(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return L"";
    const bool written = WriteAll(fd, bytes);
    close(fd);
    if (!written) {
      unlink(WideToUtf8(path).c_str());
      return L"";
    }
    m_current = path;
    return path;
  }
  return L"";
}
