// A listening socket on 127.0.0.1 with the thread that accepts on it: each
// accepted socket is handed to the owner's callback on that thread, which then
// owns the socket. Stop cuts the listener, so the thread leaves, and joins it;
// sockets already handed over stay open.
#pragma once

#include <cstdint>
#include <functional>
#include <thread>

namespace orva::streamlet {

class CLoopbackAcceptor {
 public:
  CLoopbackAcceptor() = default;
  ~CLoopbackAcceptor() { Stop(); }
  CLoopbackAcceptor(const CLoopbackAcceptor&) = delete;
  CLoopbackAcceptor& operator=(const CLoopbackAcceptor&) = delete;

  // Listens on `port` (0: a free one) and returns the port, or 0 when it cannot listen.
  uint16_t Start(uint16_t port, std::function<void(int socket)> accepted);
  void Stop();

 private:
  int m_listener = -1;
  std::thread m_thread;
};

}  // namespace orva::streamlet
