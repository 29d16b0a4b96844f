#include "remote/link/receive_buffer.h"

#include <cstring>

#include "remote/link/packet_framing.h"

CReceiveBuffer::CReceiveBuffer(size_t capacity) : m_bytes(capacity) {}

int CReceiveBuffer::Commit(size_t received, const FrameCallback& onFrame) {
  m_count += received > FreeSize() ? FreeSize() : received;
  int discards = 0;
  while (m_count >= kMinPacketLook) {
    const uint64_t frame = ClassifyPacket(m_bytes.data()).frameLength;
    if (frame < kMinPacketLook || frame > m_bytes.size()) {
      m_count = 0;
      ++discards;
      break;
    }
    if (m_count < frame) {
      break;
    }
    onFrame(m_bytes.data());
    m_count -= size_t(frame);
    std::memmove(m_bytes.data(), m_bytes.data() + frame, m_count);
  }
  return discards;
}
