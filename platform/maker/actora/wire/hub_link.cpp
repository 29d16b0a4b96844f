#include "platform/maker/actora/wire/hub_link.h"

#include <sys/socket.h>
#include <unistd.h>

#include "platform/maker/streamlet/wire/streamlet_wire.h"

namespace orva::actora {

Json::Value CHubLink::Teacher() {
  Json::Value who(Json::objectValue);
  who["role"] = "teacher";
  return who;
}

Json::Value CHubLink::Device(const std::string& deviceId) {
  Json::Value who(Json::objectValue);
  who["role"] = "device";
  who["deviceId"] = deviceId;
  return who;
}

bool CHubLink::Connect(uint16_t port, const Json::Value& who) {
  Close();
  int fd = streamlet::ConnectLoopback(port);
  if (fd < 0) {
    return false;
  }
  if (!JoinHub(fd, who)) {
    close(fd);
    return false;
  }
  std::lock_guard lock(m_writeMutex);
  m_socket = fd;
  m_open = true;
  m_reader = std::thread([this] { Read(); });
  return true;
}

bool CHubLink::Send(const BusMessage& message) {
  std::string text = EncodeMessage(message);
  std::lock_guard lock(m_writeMutex);
  return m_open && streamlet::WriteMessage(m_socket, kMessage, text.data(), static_cast<uint32_t>(text.size()));
}

void CHubLink::Drop() {
  std::lock_guard lock(m_writeMutex);
  if (m_socket >= 0) {
    shutdown(m_socket, SHUT_RDWR);
  }
}

void CHubLink::Close() {
  Drop();
  if (m_reader.joinable()) {
    m_reader.join();
  }
  std::lock_guard lock(m_writeMutex);
  if (m_socket >= 0) {
    close(m_socket);
    m_socket = -1;
  }
}

void CHubLink::Read() {
  streamlet::WireMessage frame;
  while (streamlet::ReadMessage(m_socket, &frame)) {
    switch (frame.type) {
      case kMessage: {
        BusMessage message;
        if (DecodeMessage(frame.data, &message)) {
          m_events.OnBusMessage(message);
        }
        break;
      }
      case kFileBegin: {
        Json::Value description;
        if (ParseJson(frame.data, &description) && description.isObject()) {
          m_events.OnFileBegin(description);
        }
        break;
      }
      case kFileData:
        m_events.OnFileData(frame.data.data(), frame.data.size());
        break;
      case kFileEnd:
        m_events.OnFileEnd();
        break;
      case kFileCancel:
        m_events.OnFileCancel();
        break;
      default:
        break;
    }
  }
  m_open = false;
  m_events.OnLinkClosed();
}

}  // namespace orva::actora
