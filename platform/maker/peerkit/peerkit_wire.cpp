/*
 * Moves frames over a connected socket and packs the payload that opens a file transfer. The frame
 * writers join header and payload into one string and pass it to a byte writer that loops over
 * partial sends; ReadFrame does the reverse. Nothing here locks, so callers sharing a descriptor
 * must keep their frames from interleaving.
 */
#include "platform/maker/peerkit/peerkit_wire.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace peerkitsdk::wire {

namespace {

// How long a full link may stay full before the writer asks whether to give up.
constexpr int kFullLinkPollMs = 100;

// One buffer, so that small frames leave in one segment.
std::string Frame(uint32_t type, uint64_t sessionId, const void* payload, uint64_t length) {
  const FrameHeader header{type, 0, sessionId, length};
  std::string frame(reinterpret_cast<const char*>(&header), sizeof header);
  if (length > 0) frame.append(static_cast<const char*>(payload), length);
  return frame;
}

}  // namespace

bool WriteAll(int fd, const void* data, size_t length) {
  const auto* at = static_cast<const char*>(data);
  while (length > 0) {
    // MSG_NOSIGNAL turns a closed peer into an EPIPE error; SIGPIPE would by default end the
    // process.
    const ssize_t sent = ::send(fd, at, length, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    at += sent;
    length -= static_cast<size_t>(sent);
  }
  return true;
}

bool WriteAllUnless(int fd, const void* data, size_t length, const GiveUp& giveUp) {
  const auto* at = static_cast<const char*>(data);
  while (length > 0) {
    pollfd writable{fd, POLLOUT, 0};
    const int ready = ::poll(&writable, 1, kFullLinkPollMs);
    if (ready < 0 && errno != EINTR) return false;
    if (ready <= 0) {
      // Only a full timeout asks giveUp; a signal that interrupts poll just leads to another poll.
      if (ready == 0 && giveUp()) return false;
      continue;
    }
    // poll promises room for some bytes, not for all of them, so without MSG_DONTWAIT a large send
    // could block here and giveUp would go unasked.
    const ssize_t sent = ::send(fd, at, length, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (sent <= 0) return false;
    at += sent;
    length -= static_cast<size_t>(sent);
  }
  return true;
}

bool ReadAll(int fd, void* data, size_t length) {
  auto* at = static_cast<char*>(data);
  while (length > 0) {
    const ssize_t got = ::recv(fd, at, length, 0);
    if (got < 0 && errno == EINTR) continue;
    // 0 means the peer closed its side, which gives false even between two frames.
    if (got <= 0) return false;
    at += got;
    length -= static_cast<size_t>(got);
  }
  return true;
}

bool WriteFrame(int fd, uint32_t type, uint64_t sessionId, const void* payload, uint64_t length) {
  const std::string frame = Frame(type, sessionId, payload, length);
  return WriteAll(fd, frame.data(), frame.size());
}

bool WriteFrameUnless(int fd, uint32_t type, uint64_t sessionId, const void* payload, uint64_t length,
                      const GiveUp& giveUp) {
  const std::string frame = Frame(type, sessionId, payload, length);
  return WriteAllUnless(fd, frame.data(), frame.size(), giveUp);
}

bool ReadFrame(int fd, FrameHeader& header, std::string& payload) {
  // The length is checked before the resize, so a corrupt header cannot demand a huge allocation.
  if (!ReadAll(fd, &header, sizeof header) || header.length > kMaxPayload) return false;
  payload.resize(header.length);
  return header.length == 0 || ReadAll(fd, payload.data(), header.length);
}

// The name needs no length of its own because it runs to the payload's end: description "ab" and
// name "c.txt" give 8 + 4 + 2 + 5 = 19 bytes.
std::string EncodeFileBegin(uint64_t size, const std::string& description, const std::string& name) {
  std::string out(reinterpret_cast<const char*>(&size), sizeof size);
  const auto length = static_cast<uint32_t>(description.size());
  out.append(reinterpret_cast<const char*>(&length), sizeof length);
  out += description;
  out += name;
  return out;
}

bool DecodeFileBegin(const std::string& payload, uint64_t& size, std::string& description, std::string& name) {
  uint32_t length = 0;
  if (payload.size() < sizeof size + sizeof length) return false;
  std::memcpy(&size, payload.data(), sizeof size);
  std::memcpy(&length, payload.data() + sizeof size, sizeof length);
  const size_t start = sizeof size + sizeof length;
  // The subtraction cannot wrap after the check above. A 14-byte payload claiming a 3-byte
  // description has 2 left and is refused.
  if (payload.size() - start < length) return false;
  description = payload.substr(start, length);
  name = payload.substr(start + length);
  return true;
}

}  // namespace peerkitsdk::wire
