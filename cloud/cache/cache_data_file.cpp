#include "cloud/cache/cache_data_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "cloud/cache/cache_location.h"
#include "core/text/string_convert.h"

namespace {

int OpenReadWrite(const std::wstring& path, int more = 0) {
  return open(WideToUtf8(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | more, 0644);
}

}  // namespace

bool CCacheDataFile::Open(const std::wstring& fullPath, int64_t size) {
  Close();
  m_data = OpenReadWrite(fullPath + L".zvf");
  if (m_data < 0 || size <= 0 || ftruncate(m_data, size) != 0) {
    Close();
    return false;
  }
  m_size = size;
  void* view = mmap(nullptr, static_cast<size_t>(size), PROT_READ | PROT_WRITE, MAP_SHARED, m_data, 0);
  m_view = view == MAP_FAILED ? nullptr : static_cast<char*>(view);
  // Emptied, so a shorter count never sits on a longer one; the run rewrites it at its first chunk.
  m_progress = OpenReadWrite(fullPath + L".zvs", O_TRUNC);
  return true;
}

int64_t CCacheDataFile::Write(int64_t offset, const char* bytes, int64_t count) {
  if (!IsOpen() || offset < 0 || offset >= m_size) {
    return 0;
  }
  const int64_t fits = std::min(count, m_size - offset);
  if (m_view != nullptr) {
    std::memcpy(m_view + offset, bytes, static_cast<size_t>(fits));
    return fits;
  }
  int64_t done = 0;
  while (done < fits) {
    const ssize_t wrote = pwrite(m_data, bytes + done, static_cast<size_t>(fits - done), offset + done);
    if (wrote <= 0) {
      break;
    }
    done += wrote;
  }
  return done;
}

void CCacheDataFile::RecordWritten(int64_t written) {
  if (m_progress >= 0) {
    const std::string count = EncodeResumeOffset(written);
    (void)!pwrite(m_progress, count.data(), count.size(), 0);
  }
}

void CCacheDataFile::Close() {
  if (m_view != nullptr) {
    munmap(m_view, static_cast<size_t>(m_size));
    m_view = nullptr;
  }
  for (int* handle : {&m_data, &m_progress}) {
    if (*handle >= 0) {
      close(*handle);
      *handle = -1;
    }
  }
  m_size = 0;
}
