#include "platform/maker/streamlet/library/streamlet_client.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/maker/streamlet/wire/streamlet_wire.h"

namespace orva::streamlet {

namespace {

int Connect(const char* host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (!host || port <= 0 || port > 65535 ||
      getaddrinfo(host, std::to_string(port).c_str(), &hints, &found) != 0) {
    return -1;
  }
  int connected = -1;
  for (addrinfo* at = found; at && connected < 0; at = at->ai_next) {
    int candidate = socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
    if (candidate >= 0 && connect(candidate, at->ai_addr, at->ai_addrlen) == 0) {
      connected = candidate;
    } else if (candidate >= 0) {
      close(candidate);
    }
  }
  freeaddrinfo(found);
  return connected;
}

}  // namespace

CStreamletClient& CStreamletClient::Instance() {
  static CStreamletClient client;
  return client;
}

CStreamletClient::~CStreamletClient() {
  Uninit();
  JoinEndedReader();
}

void CStreamletClient::JoinEndedReader() {
  std::thread ended;
  {
    std::lock_guard lock(m_mutex);
    if (m_endedReader.get_id() == std::this_thread::get_id()) return;  // still inside it
    ended.swap(m_endedReader);
  }
  if (ended.joinable()) ended.join();
}

bool CStreamletClient::Init(const char* host, int port, uint32_t b, uint32_t c) {
  Uninit();
  JoinEndedReader();
  int socket = Connect(host, port);
  if (socket < 0) {
    return false;
  }
  // Ready means in the room: a message the room sends right after this returns
  // must not pass this client by.
  if (!EnterRoom(socket, c != 0 ? c : b)) {
    close(socket);
    return false;
  }
  std::lock_guard lock(m_mutex);
  m_socket = socket;
  m_reader = std::thread([this, socket] { ReadMessages(socket); });
  return true;
}

void CStreamletClient::Uninit() {
  std::thread reader;
  int socket = -1;
  {
    std::lock_guard lock(m_mutex);
    socket = m_socket;
    m_socket = -1;
    reader.swap(m_reader);
  }
  if (socket >= 0) {
    shutdown(socket, SHUT_RDWR);
  }
  if (reader.joinable() && reader.get_id() != std::this_thread::get_id()) {
    reader.join();
  } else if (reader.joinable()) {
    JoinEndedReader();  // one let go before, then started again from inside its own callback
    std::lock_guard lock(m_mutex);
    m_endedReader = std::move(reader);  // uninitialised from one of its own callbacks
  }
  if (socket >= 0) {
    close(socket);
  }
}

bool CStreamletClient::Send(int type, const char* data, int length) {
  if (type < 0 || length < 0 || (length > 0 && !data)) {
    return false;
  }
  std::lock_guard lock(m_mutex);
  return m_socket >= 0 && WriteMessage(m_socket, type, data, static_cast<uint32_t>(length));
}

void CStreamletClient::RequestState() {
  {
    std::lock_guard lock(m_mutex);
    if (m_socket >= 0 && WriteMessage(m_socket, kStateRequest, nullptr, 0)) {
      return;  // the relay answers on the reader thread
    }
  }
  Notify("{\"connected\":false}");
}

void CStreamletClient::Notify(const std::string& text) {
  if (NotifyCallback notify = m_notify) {
    notify(text.c_str());
  }
}

void CStreamletClient::ReadMessages(int socket) {
  WireMessage message;
  while (ReadMessage(socket, &message)) {
    if (message.type == kStateAnswer) {
      Notify(message.data);
    } else if (DataCallback data = m_data; data && message.type >= 0) {
      data(message.type, message.data.data(), static_cast<int>(message.data.size()));
    }
  }
}

}  // namespace orva::streamlet
