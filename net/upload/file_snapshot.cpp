#include "net/upload/file_snapshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Large enough that the copy stays well ahead of any network, small enough
// that the first bytes can go at once.
constexpr int64_t kBlockBytes = 4 * 1024 * 1024;

}  // namespace

CFileSnapshot::~CFileSnapshot() {
  {
    std::lock_guard lock(m_lock);
    m_stopping = true;
  }
  if (m_thread.joinable()) {
    m_thread.join();
  }
  // Closing the last descriptor of a removed copy frees its blocks, which
  // waits for the disk when the system has begun writing them out: tens of
  // milliseconds for 50 MB. A thread of its own does it, so the upload's
  // worker goes on at once; nothing else waits for it.
  if (m_source < 0 && m_copy < 0 && m_reader < 0) return;
  std::thread([descriptors = std::array{m_source, m_copy, m_reader}] {
    for (int descriptor : descriptors) {
      if (descriptor >= 0) close(descriptor);
    }
  }).detach();
}

bool CFileSnapshot::Start(const std::string& source, const std::string& copyPath) {
  m_source = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (m_source < 0 || fstat(m_source, &status) != 0 || !S_ISREG(status.st_mode)) {
    Close();
    return false;
  }
  m_copy = open(copyPath.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  m_reader = open(copyPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (m_copy < 0 || m_reader < 0) {
    Close();
    return false;
  }
  m_size = status.st_size;
  m_thread = std::thread(&CFileSnapshot::Copy, this);
  return true;
}

void CFileSnapshot::Copy() {
  for (int64_t offset = 0; offset < m_size;) {
    const size_t size = static_cast<size_t>(std::min(kBlockBytes, m_size - offset));
    const bool copied = CopyBlock(offset, size);
    std::lock_guard lock(m_lock);
    if (!copied) {
      m_failed = true;
      m_progressed.notify_all();
      return;
    }
    offset += static_cast<int64_t>(size);
    m_copied = offset;
    m_progressed.notify_all();
    if (m_stopping) {
      return;
    }
  }
}

// In the kernel where the file system can (no pass through this process), else by reading and writing.
bool CFileSnapshot::CopyBlock(int64_t offset, size_t size) {
  loff_t in = offset;
  loff_t out = offset;
  size_t left = size;
  while (left > 0) {
    const ssize_t moved = copy_file_range(m_source, &in, m_copy, &out, left, 0);
    if (moved <= 0) {
      break;
    }
    left -= static_cast<size_t>(moved);
  }
  if (left == 0) {
    return true;
  }
  std::vector<char> buffer(left);
  size_t got = 0;
  while (got < left) {
    const ssize_t n = pread(m_source, buffer.data() + got, left - got, in + static_cast<off_t>(got));
    if (n <= 0) {
      return false;  // the file ended early, or cannot be read
    }
    got += static_cast<size_t>(n);
  }
  for (size_t put = 0; put < left;) {
    const ssize_t n = pwrite(m_copy, buffer.data() + put, left - put, out + static_cast<off_t>(put));
    if (n <= 0) {
      return false;
    }
    put += static_cast<size_t>(n);
  }
  return true;
}

bool CFileSnapshot::Read(char* buffer, int64_t offset, size_t size) {
  const int64_t end = offset + static_cast<int64_t>(size);
  {
    std::unique_lock lock(m_lock);
    m_progressed.wait(lock, [&] { return m_copied >= end || m_failed || m_copied == m_size; });
    if (m_copied < end) {
      return false;
    }
  }
  size_t got = 0;
  while (got < size) {
    const ssize_t n = pread(m_reader, buffer + got, size - got, offset + static_cast<off_t>(got));
    if (n <= 0) {
      return false;  // the copy was cut short under us
    }
    got += static_cast<size_t>(n);
  }
  return true;
}

bool CFileSnapshot::Failed() {
  std::lock_guard lock(m_lock);
  return m_failed;
}

void CFileSnapshot::Close() {
  for (int* descriptor : {&m_source, &m_copy, &m_reader}) {
    if (*descriptor >= 0) {
      close(*descriptor);
      *descriptor = -1;
    }
  }
}
