// A TLS listener on 127.0.0.1 that presents a self-signed certificate made
// when it starts, as a host whose certificate no authority vouches for. A
// client that checks certificates must refuse it during the handshake; one
// that does not gets "HTTP/1.1 200 OK" with an empty body, so a test can tell
// the two apart. Serves from its own thread until destruction.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace orva::test::cloudsim {

class TlsListener {
 public:
  TlsListener();
  ~TlsListener();
  TlsListener(const TlsListener&) = delete;
  TlsListener& operator=(const TlsListener&) = delete;

  int Port() const { return m_port; }
  std::string Url(const std::string& target) const { return "https://127.0.0.1:" + std::to_string(m_port) + target; }
  // Handshakes that completed, that is clients that accepted the certificate.
  int Accepted() const { return m_accepted; }

 private:
  void Serve();

  void* m_context = nullptr;  // SSL_CTX
  int m_listener = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_accepted{0};
  std::thread m_thread;
};

}  // namespace orva::test::cloudsim
