/*
 * Moves bytes between one blocking loopback socket and a growing record of frames. The caller's
 * thread connects and sends; the reader thread alone moves the block pointers, so receiving needs
 * no lock, while the frames, the byte count and the closed flag change under m_lock and are
 * announced through m_changed. Each round of the reader makes room, receives, then splits off the
 * whole frames and leaves a cut one for the next round. Close joins the reader but keeps the
 * blocks, so recorded frames stay readable.
 */
#include "tests/support/phone_client/phone_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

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
  // Started only once connected, so the reader finds m_fd settled. After a failed connect the
  // descriptor stays in m_fd until Close.
  m_reader = std::thread([this] { ReadLoop(); });
  return true;
}

bool CTestPhone::ConnectRelay(uint16_t port, uint32_t phoneId) {
  constexpr uint32_t kRelayPhoneHello = 0xFFFD;
  // True means only that the 16-byte hello went out; the pairing is not awaited.
  return Connect(port) && SendRaw(Binary({kRelayPhoneHello, 0, phoneId}));
}

// The order matters: shutdown makes a blocked recv return, clearing m_paused lets a paused reader
// reach that recv, and the descriptor is closed only after the join, so the reader cannot use a
// number the system has given away again.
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
    // send may take only part of the bytes, hence the loop; with MSG_NOSIGNAL a peer that has gone
    // is an error here, not a SIGPIPE that ends the test.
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
  // The size counts its own word: three words make 4 + 12 = 16, sent as 10 00 00 00.
  const uint32_t size = uint32_t(packet.size());
  for (int i = 0; i < 4; ++i) packet[i] = uint8_t(size >> (8 * i));
  return packet;
}

bool CTestPhone::SendBinary(std::initializer_list<uint32_t> words) { return SendRaw(Binary(words)); }

bool CTestPhone::SendEnvelope(const std::string& payload) {
  // Unlike Binary's size, this length leaves out its own four bytes: a payload of 300 is prefixed
  // 00 00 01 2C.
  const uint32_t length = uint32_t(payload.size());
  std::vector<uint8_t> bytes = {uint8_t(length >> 24), uint8_t(length >> 16), uint8_t(length >> 8), uint8_t(length)};
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  return SendRaw(bytes);
}

void CTestPhone::ReadLoop() {
  for (;;) {
    // A pause takes hold between reads: a recv already waiting still records what it gets.
    while (m_paused) {
      pollfd wait{m_fd, POLLRDHUP, 0};
      ::poll(&wait, 1, 20);
      if (!m_paused) break;
    }
    MakeRoom();
    // Past the recorded frames: nothing else looks at these bytes until they are framed.
    const ssize_t n = ::recv(m_fd, m_filled, size_t(m_blockEnd - m_filled), 0);
    std::lock_guard lock(m_lock);
    if (n <= 0) {
      m_closed = true;
      m_changed.notify_all();
      return;
    }
    m_received += size_t(n);
    m_filled += n;
    m_unframed += Split(m_unframed, size_t(m_filled - m_unframed));
    m_changed.notify_all();
  }
}

void CTestPhone::SFree::operator()(uint8_t* block) const { std::free(block); }

// Blocks double from a small first one, so that a phone of a few packets holds
// little while a file's phone fills large blocks on few page faults.
namespace {

constexpr size_t kReadBytes = 64u << 10;
constexpr size_t kHugePage = 2u << 20;

// `size` goes in as the need and comes out as the room given: from 2 MiB up it is rounded to whole
// huge pages, as aligned_alloc wants, so 3 MiB becomes 4.
uint8_t* NewBlock(size_t& size) {
  const bool huge = size >= kHugePage;
  if (huge) size = (size + kHugePage - 1) / kHugePage * kHugePage;
  auto* block = static_cast<uint8_t*>(huge ? std::aligned_alloc(kHugePage, size) : std::malloc(size));
  if (!block) throw std::bad_alloc();
  if (huge) ::madvise(block, size, MADV_HUGEPAGE);
  return block;
}

}  // namespace

void CTestPhone::Reserve(size_t bytes) {
  // The margin exists because MakeRoom wants kReadBytes free before every read, the last one
  // included.
  size_t size = bytes + 2 * kReadBytes + (8u << 10);
  std::unique_ptr<uint8_t, SFree> block(NewBlock(size));
  std::memset(block.get(), 0, size);
  std::lock_guard lock(m_lock);
  m_reserved = std::move(block);
  m_reservedSize = size;
}

void CTestPhone::MakeRoom() {
  if (size_t(m_blockEnd - m_filled) >= kReadBytes) return;
  const size_t unframed = size_t(m_filled - m_unframed);
  // 128 KiB doubles with each block held and stops at 8 MiB from the seventh on; the next line
  // still lets a longer frame outgrow that.
  const size_t next = std::min(size_t(4 * kHugePage), (2 * kReadBytes) << std::min(m_blocks.size(), size_t(8)));
  size_t size = std::max(next, 2 * unframed + kReadBytes);
  std::unique_ptr<uint8_t, SFree> block;
  {
    std::lock_guard lock(m_lock);
    if (m_reserved && m_reservedSize >= size) {
      block = std::move(m_reserved);
      size = m_reservedSize;
    }
  }
  if (!block) block.reset(NewBlock(size));
  // Only the cut frame moves. Recorded frames keep pointing into the old block, which is why
  // m_blocks never drops one.
  if (unframed > 0) std::memcpy(block.get(), m_unframed, unframed);
  m_unframed = block.get();
  m_filled = m_unframed + unframed;
  m_blockEnd = m_unframed + size;
  m_blocks.push_back(std::move(block));
}

// The phone's own reading: an envelope's length prefix has its high byte
// first and is small, so its first byte is 0 while a size word's is not.
size_t CTestPhone::Split(const uint8_t* bytes, size_t size) {
  size_t at = 0;
  while (size - at >= 4) {
    const uint8_t* p = bytes + at;
    const uint32_t little = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    const uint32_t big = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
    // 10 00 00 00 reads as 16, a binary packet; 00 00 01 2C reads little-endian far above 8192, so
    // it is an envelope of 300 + 4 bytes.
    const size_t frame = little <= 8192 ? little : size_t(big) + 4;
    if (frame < 4 || size - at < frame) break;
    m_frames.emplace_back(p, frame);
    at += frame;
  }
  return at;
}

bool CTestPhone::WaitFor(const std::function<bool(const std::vector<Frame>&)>& test,
                         std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_lock);
  // The test runs with m_lock held, so calling Frames or BytesReceived from it would deadlock.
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
