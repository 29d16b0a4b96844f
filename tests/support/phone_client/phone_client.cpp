#include "tests/support/phone_client/phone_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

CTestPhone::~CTestPhone() { Close(); }

bool CTestPhone::Connect(uint16_t port) {
  m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    return false;
  }
  m_reader = std::thread([this] { ReadLoop(); });
  return true;
}

bool CTestPhone::ConnectRelay(uint16_t port, uint32_t phoneId) {
  constexpr uint32_t kRelayPhoneHello = 0xFFFD;
  return Connect(port) && SendRaw(Binary({kRelayPhoneHello, 0, phoneId}));
}

void CTestPhone::Close() {
  if (m_fd >= 0) {
    ::shutdown(m_fd, SHUT_RDWR);
  }
  m_paused = false;
  if (m_reader.joinable()) {
    m_reader.join();
  }
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
}

bool CTestPhone::SendRaw(const std::vector<uint8_t>& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += size_t(n);
  }
  return true;
}

std::vector<uint8_t> CTestPhone::Binary(std::initializer_list<uint32_t> words, const std::string& text,
                                        bool withText) {
  std::vector<uint8_t> packet(4);
  for (uint32_t word : words)
    for (int i = 0; i < 4; ++i) packet.push_back(uint8_t(word >> (8 * i)));
  if (withText) {
    packet.insert(packet.end(), text.begin(), text.end());
    packet.push_back(0);
  }
  const uint32_t size = uint32_t(packet.size());
  for (int i = 0; i < 4; ++i) packet[i] = uint8_t(size >> (8 * i));
  return packet;
}

bool CTestPhone::SendBinary(std::initializer_list<uint32_t> words) { return SendRaw(Binary(words)); }

bool CTestPhone::SendEnvelope(const std::string& payload) {
  const uint32_t length = uint32_t(payload.size());
  std::vector<uint8_t> bytes = {uint8_t(length >> 24), uint8_t(length >> 16), uint8_t(length >> 8), uint8_t(length)};
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  return SendRaw(bytes);
}

void CTestPhone::ReadLoop() {
  uint8_t block[65536];
  for (;;) {
    while (m_paused) {
      pollfd wait{m_fd, POLLRDHUP, 0};
      ::poll(&wait, 1, 20);
      if (!m_paused) break;
    }
    const ssize_t n = ::recv(m_fd, block, sizeof block, 0);
    std::lock_guard lock(m_lock);
    if (n <= 0) {
      m_closed = true;
      m_changed.notify_all();
      return;
    }
    m_received += size_t(n);
    Take(block, size_t(n));
    m_changed.notify_all();
  }
}

// A read is framed where it lies; only a frame cut by the read's end waits,
// so a read of many small frames costs no more than its bytes.
void CTestPhone::Take(const uint8_t* bytes, size_t size) {
  if (m_pending.empty()) {
    const size_t taken = Split(bytes, size);
    m_pending.assign(bytes + taken, bytes + size);
    return;
  }
  m_pending.insert(m_pending.end(), bytes, bytes + size);
  m_pending.erase(m_pending.begin(), m_pending.begin() + long(Split(m_pending.data(), m_pending.size())));
}

// The phone's own reading: an envelope's length prefix has its high byte
// first and is small, so its first byte is 0 while a size word's is not.
size_t CTestPhone::Split(const uint8_t* bytes, size_t size) {
  size_t at = 0;
  while (size - at >= 4) {
    const uint8_t* p = bytes + at;
    const uint32_t little = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    const uint32_t big = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
    const size_t frame = little <= 8192 ? little : size_t(big) + 4;
    if (frame < 4 || size - at < frame) break;
    m_frames.emplace_back(p, p + frame);
    at += frame;
  }
  return at;
}

bool CTestPhone::WaitFor(const std::function<bool(const std::vector<Frame>&)>& test,
                         std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_lock);
  return m_changed.wait_for(lock, timeout, [&] { return test(m_frames); });
}

bool CTestPhone::WaitForClose(std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_lock);
  return m_changed.wait_for(lock, timeout, [&] { return m_closed; });
}

std::vector<CTestPhone::Frame> CTestPhone::Frames() {
  std::lock_guard lock(m_lock);
  return m_frames;
}

size_t CTestPhone::BytesReceived() {
  std::lock_guard lock(m_lock);
  return m_received;
}
