// A forward proxy on loopback for the web client's proxy tests: it accepts
// connections, records each request's line as sent (the absolute form a proxy
// is asked in) and its Proxy-Authorization, and answers every request itself
// with a small page. One thread serves the connections one at a time until the
// listener is destroyed.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orva::test::cloudsim {

class ProxyListener {
 public:
  ProxyListener();
  ~ProxyListener();
  ProxyListener(const ProxyListener&) = delete;
  ProxyListener& operator=(const ProxyListener&) = delete;

  // "127.0.0.1:<port>".
  std::string Address() const;
  std::vector<std::string> RequestLines() const;
  std::vector<std::string> Authorizations() const;

 private:
  void Serve();

  int m_socket = -1;
  int m_port = 0;
  std::atomic<bool> m_stopping{false};
  mutable std::mutex m_mutex;
  std::vector<std::string> m_lines;
  std::vector<std::string> m_authorizations;
  std::thread m_thread;
};

}  // namespace orva::test::cloudsim
