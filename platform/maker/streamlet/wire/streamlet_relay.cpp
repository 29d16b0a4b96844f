#include "platform/maker/streamlet/wire/streamlet_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/maker/streamlet/wire/streamlet_wire.h"

namespace orva::streamlet {

CStreamletRelay::~CStreamletRelay() { Stop(); }

uint16_t CStreamletRelay::Start() {
  return m_acceptor.Start(0, [this](int socket) { AddClient(socket); });
}

void CStreamletRelay::Stop() {
  m_acceptor.Stop();
  std::list<std::unique_ptr<Client>> clients;
  {
    std::lock_guard lock(m_clientsMutex);
    for (auto& client : m_clients) {
      shutdown(client->socket, SHUT_RDWR);
    }
    clients.swap(m_clients);
  }
  for (auto& client : clients) {
    client->reader.join();
    close(client->socket);
  }
}

void CStreamletRelay::AddClient(int socket) {
  std::lock_guard lock(m_clientsMutex);
  auto client = std::make_unique<Client>();
  client->socket = socket;
  Client* raw = client.get();
  m_clients.push_back(std::move(client));
  raw->reader = std::thread([this, raw] { ServeClient(raw); });
}

void CStreamletRelay::ServeClient(Client* client) {
  WireMessage message;
  while (ReadMessage(client->socket, &message)) {
    if (message.type == kHello && message.data.size() == 4) {
      uint32_t room;
      std::memcpy(&room, message.data.data(), 4);
      Welcome(client, room);
    } else if (message.type == kStateRequest) {
      AnswerState(client);
    } else if (message.type >= 0) {
      Forward(client, message.type, message.data);
    }
  }
  // The peer is gone or spoke out of turn: it leaves its room.
  std::lock_guard lock(m_clientsMutex);
  client->joined = false;
  shutdown(client->socket, SHUT_RDWR);
}

void CStreamletRelay::Welcome(Client* client, uint32_t room) {
  // Under the clients lock, as Forward writes: nothing the room sends can reach
  // the newcomer ahead of its welcome, and nothing sent after it is missed.
  std::lock_guard lock(m_clientsMutex);
  client->room = room;
  client->joined = true;
  std::lock_guard write(client->writeMutex);
  WriteMessage(client->socket, kWelcome, nullptr, 0);
}

void CStreamletRelay::Forward(Client* from, int32_t type, const std::string& data) {
  std::lock_guard lock(m_clientsMutex);
  if (!from->joined) {
    return;
  }
  for (auto& client : m_clients) {
    if (client.get() != from && client->joined && client->room == from->room) {
      std::lock_guard write(client->writeMutex);
      WriteMessage(client->socket, type, data.data(), static_cast<uint32_t>(data.size()));
    }
  }
}

void CStreamletRelay::AnswerState(Client* client) {
  int inRoom = 0;
  uint32_t room = 0;
  {
    std::lock_guard lock(m_clientsMutex);
    room = client->room;
    for (auto& other : m_clients) {
      inRoom += other->joined && other->room == room ? 1 : 0;
    }
  }
  std::string answer = "{\"connected\":true,\"room\":" + std::to_string(room) + ",\"clients\":" + std::to_string(inRoom) + "}";
  std::lock_guard write(client->writeMutex);
  WriteMessage(client->socket, kStateAnswer, answer.data(), static_cast<uint32_t>(answer.size()));
}

}  // namespace orva::streamlet
