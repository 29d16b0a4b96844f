#include "tests/support/cloudsim/protocol_splitter.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <iterator>
#include <stdexcept>
#include <string>

namespace orva::test::cloudsim {
namespace {

constexpr unsigned char kTlsHandshakeRecord = 0x16;
constexpr size_t kRelayBuffer = 64 << 10;

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Small writes of a relayed answer go out at once, as they would from the server itself.
void SendAtOnce(int socket) {
  const int on = 1;
  ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

int ConnectTo(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in address = Loopback(port);
  if (socket >= 0 && ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    SendAtOnce(socket);
    return socket;
  }
  if (socket >= 0) {
    ::close(socket);
  }
  return -1;
}

bool SendAll(int socket, const char* data, size_t length) {
  while (length > 0) {
    const ssize_t sent = ::send(socket, data, length, MSG_NOSIGNAL);
    if (sent <= 0) {
      return false;
    }
    data += sent;
    length -= static_cast<size_t>(sent);
  }
  return true;
}

}  // namespace

ProtocolSplitter::ProtocolSplitter(int plainPort, int tlsPort) : m_plainPort(plainPort), m_tlsPort(tlsPort) {
  int stop[2];
  if (::pipe2(stop, O_CLOEXEC) != 0) {
    throw std::runtime_error("the loopback cloud cannot make its stop pipe");
  }
  m_stopRead = stop[0];
  m_stopWrite = stop[1];
  m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(m_listener, SOMAXCONN) != 0 ||
      ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("the loopback cloud cannot bind its shared port");
  }
  m_port = ntohs(address.sin_port);
  m_acceptor = std::thread([this] { Accept(); });
}

ProtocolSplitter::~ProtocolSplitter() {
  ::close(m_stopWrite);  // every poll below wakes on the hang-up
  m_acceptor.join();
  {
    std::lock_guard lock(m_mutex);
    for (Relay& relay : m_relays) {
      // A relay blocked in a send to a side that reads nothing wakes too.
      for (int socket : {relay.client, relay.server}) {
        if (socket >= 0) {
          ::shutdown(socket, SHUT_RDWR);
        }
      }
    }
  }
  for (Relay& relay : m_relays) {
    relay.thread.join();
  }
  ::close(m_listener);
  ::close(m_stopRead);
}

void ProtocolSplitter::Accept() {
  while (true) {
    pollfd waits[] = {{m_listener, POLLIN, 0}, {m_stopRead, POLLIN, 0}};
    if (::poll(waits, 2, -1) < 0 || waits[1].revents != 0) {
      return;
    }
    const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
      continue;
    }
    SendAtOnce(client);
    JoinFinishedRelays();
    std::lock_guard lock(m_mutex);
    Relay& relay = m_relays.emplace_back();
    relay.client = client;
    relay.thread = std::thread([this, &relay] { Serve(relay); });
  }
}

void ProtocolSplitter::Serve(Relay& relay) {
  pollfd waits[] = {{relay.client, POLLIN, 0}, {m_stopRead, POLLIN, 0}};
  unsigned char first = 0;
  if (::poll(waits, 2, -1) > 0 && waits[1].revents == 0 && ::recv(relay.client, &first, 1, MSG_PEEK) == 1) {
    const int server = ConnectTo(first == kTlsHandshakeRecord ? m_tlsPort : m_plainPort);
    {
      std::lock_guard lock(m_mutex);
      relay.server = server;
    }
    if (server >= 0) {
      Pump(relay.client, server);
    }
  }
  std::lock_guard lock(m_mutex);
  for (int* socket : {&relay.client, &relay.server}) {
    if (*socket >= 0) {
      ::close(*socket);
      *socket = -1;
    }
  }
  relay.done = true;
}

void ProtocolSplitter::Pump(int client, int server) {
  std::string buffer(kRelayBuffer, '\0');
  while (true) {
    pollfd waits[] = {{client, POLLIN, 0}, {server, POLLIN, 0}, {m_stopRead, POLLIN, 0}};
    if (::poll(waits, 3, -1) < 0 || waits[2].revents != 0) {
      return;
    }
    for (int side = 0; side < 2; ++side) {
      if (waits[side].revents == 0) {
        continue;
      }
      const ssize_t got = ::recv(waits[side].fd, buffer.data(), buffer.size(), 0);
      if (got <= 0 || !SendAll(waits[1 - side].fd, buffer.data(), static_cast<size_t>(got))) {
        return;
      }
    }
  }
}

void ProtocolSplitter::JoinFinishedRelays() {
  std::list<Relay> finished;
  {
    std::lock_guard lock(m_mutex);
    for (auto relay = m_relays.begin(); relay != m_relays.end();) {
      auto next = std::next(relay);
      if (relay->done) {
        finished.splice(finished.end(), m_relays, relay);
      }
      relay = next;
    }
  }
  for (Relay& relay : finished) {
    relay.thread.join();
  }
}

}  // namespace orva::test::cloudsim
