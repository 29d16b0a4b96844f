#include "platform/maker/streamlet/wire/loopback_acceptor.h"

#include <sys/socket.h>
#include <unistd.h>

#include "platform/maker/streamlet/wire/streamlet_wire.h"

namespace orva::streamlet {

uint16_t CLoopbackAcceptor::Start(uint16_t port, std::function<void(int socket)> accepted) {
  uint16_t bound = 0;
  m_listener = ListenLoopback(port, &bound);
  if (m_listener < 0) {
    return 0;
  }
  m_thread = std::thread([this, accepted = std::move(accepted)] {
    for (;;) {
      int socket = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (socket < 0) {
        return;
      }
      accepted(socket);
    }
  });
  return bound;
}

void CLoopbackAcceptor::Stop() {
  if (m_listener >= 0) {
    shutdown(m_listener, SHUT_RDWR);
  }
  if (m_thread.joinable()) {
    m_thread.join();
  }
  if (m_listener >= 0) {
    close(m_listener);
    m_listener = -1;
  }
}

}  // namespace orva::streamlet
