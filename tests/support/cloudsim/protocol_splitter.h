// One loopback port in front of two servers: a connection whose first byte
// opens a TLS handshake is relayed to the TLS server, any other to the plain
// one, byte for byte in both directions until either side closes. So one
// host setting ("127.0.0.1:<port>") reaches the cloud by http and by https, as
// a real host answers on both of its ports.
//
// An accepting thread and one relay thread per connection, all ended and
// joined by the destructor, which also cuts the connections still open.
#pragma once

#include <atomic>
#include <list>
#include <mutex>
#include <thread>

namespace orva::test::cloudsim {

class ProtocolSplitter {
 public:
  ProtocolSplitter(int plainPort, int tlsPort);
  ~ProtocolSplitter();
  ProtocolSplitter(const ProtocolSplitter&) = delete;
  ProtocolSplitter& operator=(const ProtocolSplitter&) = delete;

  int Port() const { return m_port; }

 private:
  struct Relay {
    int client = -1;
    int server = -1;
    std::atomic<bool> done{false};
    std::thread thread;
  };

  void Accept();
  void Serve(Relay& relay);
  // Copies what one side sends to the other until a side closes or the splitter stops.
  void Pump(int client, int server);
  void JoinFinishedRelays();

  int m_plainPort;
  int m_tlsPort;
  int m_listener = -1;
  int m_port = 0;
  int m_stopRead = -1;  // readable (hung up) once the splitter stops
  int m_stopWrite = -1;
  std::mutex m_mutex;
  std::list<Relay> m_relays;
  std::thread m_acceptor;
};

}  // namespace orva::test::cloudsim
