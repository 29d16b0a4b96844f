#include "platform/maker/peerkit/device_link.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/maker/peerkit/peerkit_wire.h"

namespace peerkitsdk {

DeviceLink::DeviceLink(Handlers handlers) : m_handlers(std::move(handlers)) {}

DeviceLink::~DeviceLink() { Close(); }

bool DeviceLink::Connect(const std::string& ip, uint16_t port, const std::string& peerUid) {
  m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  if (m_fd < 0 || inet_pton(AF_INET, ip.c_str(), &address.sin_addr) != 1 ||
      ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    return false;
  }
  const int on = 1;
  ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  if (!wire::WriteFrame(m_fd, wire::kHello, 0, peerUid.data(), peerUid.size())) return false;
  m_reader = std::thread([this] { ReadLoop(); });
  return true;
}

bool DeviceLink::SendCmd(uint64_t sessionId, const std::string& text) {
  std::lock_guard lock(m_writeMutex);
  return m_fd >= 0 && wire::WriteFrame(m_fd, wire::kCmd, sessionId, text.data(), text.size());
}

bool DeviceLink::SendFileResult(uint64_t sessionId, uint32_t code) {
  std::lock_guard lock(m_writeMutex);
  return m_fd >= 0 && wire::WriteFrame(m_fd, wire::kFileResult, sessionId, &code, sizeof code);
}

void DeviceLink::Close() {
  if (m_fd >= 0) ::shutdown(m_fd, SHUT_RDWR);
  if (m_reader.joinable() && m_reader.get_id() != std::this_thread::get_id()) m_reader.join();
  std::lock_guard lock(m_writeMutex);
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

void DeviceLink::ReadLoop() {
  wire::FrameHeader header{};
  std::string payload;
  while (wire::ReadFrame(m_fd, header, payload)) {
    switch (header.type) {
      case wire::kCmd:
        if (m_handlers.onCmd) m_handlers.onCmd(header.sessionId, payload);
        break;
      case wire::kFileBegin: {
        uint64_t size = 0;
        std::string description, name;
        if (wire::DecodeFileBegin(payload, size, description, name) && m_handlers.onFileBegin) {
          m_handlers.onFileBegin(header.sessionId, size, description, name);
        }
        break;
      }
      case wire::kFileData:
        if (m_handlers.onFileData) m_handlers.onFileData(header.sessionId, payload.data(), payload.size());
        break;
      case wire::kFileEnd:
        if (m_handlers.onFileEnd) m_handlers.onFileEnd(header.sessionId);
        break;
      case wire::kFileCancel:
        if (m_handlers.onFileCancel) m_handlers.onFileCancel(header.sessionId);
        break;
      default:
        break;
    }
  }
  if (m_handlers.onClosed) m_handlers.onClosed();
}

}  // namespace peerkitsdk
