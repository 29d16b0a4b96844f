// The live-stream server of the stand-in: a loopback TCP relay that passes
// every message a client sends to the other clients of the same room, and
// answers state requests itself. A client counts in its room from the moment
// the relay welcomes it, so the joining side can tell when it is ready.
//
// Threads: one accepts, one per client reads; Stop closes every socket and
// joins them all. A client that sends a malformed message is dropped.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/maker/streamlet/wire/loopback_acceptor.h"

namespace orva::streamlet {

class CStreamletRelay {
 public:
  CStreamletRelay() = default;
  ~CStreamletRelay();
  CStreamletRelay(const CStreamletRelay&) = delete;
  CStreamletRelay& operator=(const CStreamletRelay&) = delete;

  // Listens on 127.0.0.1 at a free port and returns it; 0 on failure.
  uint16_t Start();
  void Stop();

 private:
  struct Client {
    int socket = -1;
    uint32_t room = 0;
    bool joined = false;
    std::mutex writeMutex;
    std::thread reader;
  };

  void AddClient(int socket);
  void ServeClient(Client* client);
  void Welcome(Client* client, uint32_t room);
  void Forward(Client* from, int32_t type, const std::string& data);
  void AnswerState(Client* client);

  CLoopbackAcceptor m_acceptor;
  std::mutex m_clientsMutex;
  std::list<std::unique_ptr<Client>> m_clients;
};

}  // namespace orva::streamlet
