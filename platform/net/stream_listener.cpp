/*
 * Waits on a listening socket and a wake pipe together, so that Close can end a blocked Accept
 * from another thread. Both factories bind, listen and read back the bound address before they
 * build the object, which then owns the descriptor. Close only sets a flag and writes to the pipe;
 * the descriptors are closed in the destructor. Accept must therefore have returned before the
 * object is destroyed.
 */
#include "platform/net/stream_listener.h"

#include <bluetooth/bluetooth.h>
#include <bluetooth/rfcomm.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr int kBacklog = SOMAXCONN;
constexpr int kOutOfDescriptorsPauseMs = 100;

int OpenReserve() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

}  // namespace

CStreamListener::CStreamListener(int descriptor, uint16_t port) : m_descriptor(descriptor), m_port(port) {
  if (::pipe(m_wake) != 0) {
    m_wake[0] = m_wake[1] = -1;
  }
  m_reserve = OpenReserve();
}

CStreamListener::~CStreamListener() {
  Close();
  for (int fd : {m_descriptor, m_wake[0], m_wake[1], m_reserve}) {
    if (fd >= 0) ::close(fd);
  }
}

std::unique_ptr<CStreamListener> CStreamListener::ListenTcp(uint16_t port, bool loopbackOnly) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return nullptr;
  }
  // Lets a restarted server bind its port while old connections still linger in TIME_WAIT.
  const int reuse = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(loopbackOnly ? INADDR_LOOPBACK : INADDR_ANY);
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, kBacklog) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return nullptr;
  }
  // getsockname has overwritten the address, so a requested port 0 is by now the port the system
  // picked.
  return std::unique_ptr<CStreamListener>(new CStreamListener(fd, ntohs(address.sin_port)));
}

std::unique_ptr<CStreamListener> CStreamListener::ListenRfcomm(const SBluetoothService& service) {
  const int fd = ::socket(AF_BLUETOOTH, SOCK_STREAM | SOCK_CLOEXEC, BTPROTO_RFCOMM);
  if (fd < 0) {
    return nullptr;
  }
  // Channel 0 lets the stack pick one; the service record tells phones which.
  sockaddr_rc address{};
  address.rc_family = AF_BLUETOOTH;
  bdaddr_t any{};
  std::memcpy(&address.rc_bdaddr, &any, sizeof any);
  address.rc_channel = 0;
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, kBacklog) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return nullptr;
  }
  // Registration has to follow bind and getsockname, because the channel to advertise is known
  // only then.
  auto record = CBluetoothServiceRecord::Register(service, address.rc_channel);
  if (!record) {
    ::close(fd);
    return nullptr;
  }
  auto listener = std::unique_ptr<CStreamListener>(new CStreamListener(fd, address.rc_channel));
  listener->m_record = std::move(record);
  return listener;
}

int CStreamListener::Accept() {
  while (!m_closed) {
    pollfd waits[2] = {{m_descriptor, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    if (::poll(waits, 2, -1) < 0) {
      continue;
    }
    // The wake byte is never read, so the pipe stays readable and ends every Accept that is
    // waiting.
    if (m_closed || (waits[1].revents & POLLIN)) {
      break;
    }
    const int client = ::accept4(m_descriptor, nullptr, nullptr, SOCK_CLOEXEC);
    if (client >= 0) {
      return client;
    }
    // After other failures, such as a peer that gave up while queued, the loop simply waits again.
    if (errno == EMFILE || errno == ENFILE) {
      ShedConnection();
    }
  }
  return -1;
}

void CStreamListener::ShedConnection() {
  if (m_reserve >= 0) {
    ::close(m_reserve);
    const int taken = ::accept4(m_descriptor, nullptr, nullptr, SOCK_CLOEXEC);
    if (taken >= 0) ::close(taken);
    m_reserve = OpenReserve();
  }
  // Waiting on the pipe instead of sleeping lets Close cut the pause short.
  pollfd wake{m_wake[0], POLLIN, 0};
  ::poll(&wake, 1, kOutOfDescriptorsPauseMs);
}

void CStreamListener::Close() {
  // The exchange lets only the first call write to the pipe.
  if (m_closed.exchange(true)) {
    return;
  }
  const char byte = 1;
  if (m_wake[1] >= 0) {
    [[maybe_unused]] const ssize_t written = ::write(m_wake[1], &byte, 1);
  }
}
