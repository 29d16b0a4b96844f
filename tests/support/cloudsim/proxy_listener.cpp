#include "tests/support/cloudsim/proxy_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orva::test::cloudsim {

ProxyListener::ProxyListener() {
  m_socket = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(m_socket, 8);
  socklen_t length = sizeof address;
  getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
  m_port = ntohs(address.sin_port);
  m_thread = std::thread(&ProxyListener::Serve, this);
}

ProxyListener::~ProxyListener() {
  m_stopping = true;
  // Wakes the serving thread's wait for a connection.
  shutdown(m_socket, SHUT_RDWR);
  m_thread.join();
  close(m_socket);
}

std::string ProxyListener::Address() const { return "127.0.0.1:" + std::to_string(m_port); }

std::vector<std::string> ProxyListener::RequestLines() const {
  std::lock_guard lock(m_mutex);
  return m_lines;
}

std::vector<std::string> ProxyListener::Authorizations() const {
  std::lock_guard lock(m_mutex);
  return m_authorizations;
}

void ProxyListener::Serve() {
  while (!m_stopping) {
    const int peer = accept(m_socket, nullptr, nullptr);
    if (peer < 0) continue;
    std::string head;
    char chunk[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
      const ssize_t got = recv(peer, chunk, sizeof chunk, 0);
      if (got <= 0) break;
      head.append(chunk, static_cast<size_t>(got));
    }
    {
      std::lock_guard lock(m_mutex);
      m_lines.push_back(head.substr(0, head.find("\r\n")));
      const size_t auth = head.find("Proxy-Authorization: ");
      if (auth != std::string::npos) m_authorizations.push_back(head.substr(auth + 21, head.find("\r\n", auth) - auth - 21));
    }
    const std::string body = "<html><body>through the proxy</body></html>";
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
    close(peer);
  }
}

}  // namespace orva::test::cloudsim
