#include "platform/maker/streamlet/wire/streamlet_wire.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstring>

namespace orva::streamlet {

namespace {

bool WriteAll(int socket, const char* data, size_t length) {
  while (length > 0) {
    ssize_t sent = send(socket, data, length, MSG_NOSIGNAL);
    if (sent <= 0) {
      return false;
    }
    data += sent;
    length -= static_cast<size_t>(sent);
  }
  return true;
}

bool ReadAll(int socket, char* data, size_t length) {
  while (length > 0) {
    ssize_t got = recv(socket, data, length, 0);
    if (got <= 0) {
      return false;
    }
    data += got;
    length -= static_cast<size_t>(got);
  }
  return true;
}

void PutLe32(char* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    at[i] = static_cast<char>(value >> (8 * i));
  }
}

uint32_t GetLe32(const char* at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    value |= static_cast<uint32_t>(static_cast<uint8_t>(at[i])) << (8 * i);
  }
  return value;
}

// Only a relay that never answers ends a join this way; a loaded machine is
// far quicker than this.
constexpr timeval kJoinGuard{10, 0};

}  // namespace

bool WriteMessage(int socket, int32_t type, const char* data, uint32_t length) {
  if (length > kMaxMessageBytes) {
    return false;
  }
  std::string frame(8 + length, '\0');
  PutLe32(frame.data(), static_cast<uint32_t>(type));
  PutLe32(frame.data() + 4, length);
  if (length > 0) {
    std::memcpy(frame.data() + 8, data, length);
  }
  return WriteAll(socket, frame.data(), frame.size());
}

bool ReadMessage(int socket, WireMessage* message) {
  char head[8];
  if (!ReadAll(socket, head, sizeof head)) {
    return false;
  }
  uint32_t length = GetLe32(head + 4);
  if (length > kMaxMessageBytes) {
    return false;
  }
  message->type = static_cast<int32_t>(GetLe32(head));
  message->data.assign(length, '\0');
  return ReadAll(socket, message->data.data(), length);
}

bool ReadMessageWithin(int socket, WireMessage* message, timeval guard) {
  timeval previous{};
  socklen_t length = sizeof previous;
  getsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &previous, &length);
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
  bool read = ReadMessage(socket, message);
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &previous, sizeof previous);
  return read;
}

bool EnterRoom(int socket, uint32_t room) {
  if (!WriteMessage(socket, kHello, reinterpret_cast<const char*>(&room), sizeof room)) {
    return false;
  }
  WireMessage answer;
  return ReadMessageWithin(socket, &answer, kJoinGuard) && answer.type == kWelcome;
}

int ConnectLoopback(uint16_t port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    return fd;
  }
  if (fd >= 0) {
    close(fd);
  }
  return -1;
}

int ListenLoopback(uint16_t port, uint16_t* bound) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int reuse = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd >= 0) {
      close(fd);
    }
    return -1;
  }
  *bound = ntohs(address.sin_port);
  return fd;
}

int JoinLoopbackRoom(uint16_t port, uint32_t room) {
  int joined = ConnectLoopback(port);
  if (joined >= 0 && !EnterRoom(joined, room)) {
    close(joined);
    return -1;
  }
  return joined;
}

}  // namespace orva::streamlet
