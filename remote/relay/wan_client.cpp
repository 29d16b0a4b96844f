#include "remote/relay/wan_client.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "platform/net/stream_socket.h"
#include "remote/link/packet_framing.h"
#include "remote/link/socket_options.h"
#include "remote/relay/relay_packets.h"

namespace {

// A connected descriptor, or -1; never waits longer than the time-out.
int ConnectBounded(const std::string& host, int port, std::chrono::milliseconds timeout) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(uint16_t(port));
  if (port <= 0 || port > 65535 || inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
    return -1;
  }
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return -1;
  }
  int result = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  if (result != 0 && errno == EINPROGRESS) {
    pollfd waiting{fd, POLLOUT, 0};
    int error = 0;
    socklen_t length = sizeof error;
    result = poll(&waiting, 1, int(timeout.count())) == 1 &&
                     getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0
                 ? 0
                 : -1;
  }
  if (result != 0) {
    close(fd);
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

CWANClient::CWANClient(DataCallback onData, CloseCallback onClosed)
    : m_onData(std::move(onData)), m_onClosed(std::move(onClosed)), m_buffer(kRelayBufferBytes) {}

CWANClient::~CWANClient() {
  std::lock_guard lock(m_lock);
  if (m_stream) m_stream->HardClose();
}

bool CWANClient::Connect(CSocketService& service, const std::string& host, int port,
                         std::chrono::milliseconds timeout) {
  const int fd = ConnectBounded(host, port, timeout);
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"MainClient conn, ret=%d, ip=%s", fd < 0 ? -1 : 0,
           Utf8ToWide(host).c_str());
  if (fd < 0) {
    return false;
  }
  SendSmallPacketsAtOnce(fd);
  std::lock_guard lock(m_lock);
  m_stream = CStreamSocket::Adopt(service, fd);
  m_socket = NewConnectionId();
  m_buffered = 0;
  m_awaitingAck = false;
  m_missed = 0;
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"MainClient conn finish, ret=0, ip=%s",
           Utf8ToWide(host).c_str());
  return true;
}

void CWANClient::Close() {
  PhoneSocket closed = kNoPhoneSocket;
  {
    std::lock_guard lock(m_lock);
    if (!m_stream) {
      return;
    }
    m_stream->HardClose();
    m_stream.reset();
    closed = m_socket;
    m_socket = kNoPhoneSocket;
  }
  if (m_onClosed) m_onClosed(closed);
}

PhoneSocket CWANClient::Socket() const {
  std::lock_guard lock(m_lock);
  return m_socket;
}

bool CWANClient::Receive(std::function<void(int error, size_t bytes)> done) {
  std::lock_guard lock(m_lock);
  if (!m_stream || m_buffered >= m_buffer.size()) {
    return false;
  }
  m_stream->Receive(m_buffer.data() + m_buffered, m_buffer.size() - m_buffered, std::move(done));
  return true;
}

bool CWANClient::SendFramed(std::shared_ptr<const std::vector<uint8_t>> bytes) {
  std::shared_ptr<CStreamSocket> stream;
  {
    std::lock_guard lock(m_lock);
    stream = m_stream;
  }
  if (!stream) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"SendData, Invalidate Socket");
    return false;
  }
  stream->Send(CStreamSocket::Bytes(*bytes), [](int, size_t) {});
  return true;
}

std::vector<uint8_t> CWANClient::Logon(uint32_t id, uint32_t presentationId) {
  m_id = id;
  return BuildRelayLogon(id, presentationId);
}

void CWANClient::NoteHeartbeatSent() {
  ++m_missed;
  m_awaitingAck = true;
}

void CWANClient::TakeFront(size_t bytes) {
  bytes = std::min(bytes, m_buffered);
  std::memmove(m_buffer.data(), m_buffer.data() + bytes, m_buffered - bytes);
  m_buffered -= bytes;
}

bool CWANClient::DealRecvData(size_t received) {
  m_buffered = std::min(m_buffered + received, m_buffer.size());
  while (m_buffered >= kMinPacketLook) {
    const uint8_t* packet = m_buffer.data();
    const SPacketClass shape = ClassifyPacket(packet);
    const bool binary = shape.kind != kPacketKindProto;
    if (m_awaitingAck && binary && RelayPacketType(packet, m_buffered) == kRelayTypeHeartbeatAck) {
      m_awaitingAck = false;
      m_missed = 0;
      TakeFront(kRelayAckBytes);
      continue;
    }
    if (shape.frameLength == 0 || (binary && shape.frameLength < kMinPacketLook)) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CWANClient::DealRecvData, bad size word, dropped %u",
               unsigned(m_buffered));
      m_buffered = 0;
      return false;
    }
    if (shape.frameLength > m_buffer.size()) {
      m_buffered = 0;
      return true;
    }
    if (m_buffered < shape.frameLength) {
      return true;
    }
    if (m_onData) m_onData(Socket(), kConnectionKindRelay, packet);
    TakeFront(size_t(shape.frameLength));
  }
  return true;
}
