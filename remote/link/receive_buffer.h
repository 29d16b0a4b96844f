// Per-connection receive reassembly. Bytes are received into the free space
// behind the buffered ones; every complete frame at the front is handed to the
// callback as a pointer into the buffer (the consumer classifies it again) and
// the rest moved to the front. A frame that can never fit, and a size word
// below the least packet (which could never be consumed), discard everything
// buffered, so a connection neither stalls nor sees the same bytes twice. Used
// under the owning connection's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class CReceiveBuffer {
 public:
  using FrameCallback = std::function<void(const uint8_t* frame)>;

  explicit CReceiveBuffer(size_t capacity);

  uint8_t* FreeSpace() { return m_bytes.data() + m_count; }
  size_t FreeSize() const { return m_bytes.size() - m_count; }
  size_t Buffered() const { return m_count; }

  // Accounts for `received` bytes written into FreeSpace() and hands on every
  // complete frame. Returns the number of discards this call made.
  int Commit(size_t received, const FrameCallback& onFrame);

 private:
  std::vector<uint8_t> m_bytes;
  size_t m_count = 0;
};
