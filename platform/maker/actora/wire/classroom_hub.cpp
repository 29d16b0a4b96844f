#include "platform/maker/actora/wire/classroom_hub.h"

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "platform/maker/streamlet/wire/streamlet_wire.h"

namespace orva::actora {

namespace {

constexpr const char* kDispatchName = "Activity_ResourceDispatch";

bool IsHubOnlyName(const std::string& name) { return name == "UserDisconnect" || name == "Network_Status_Change"; }

std::string TextOf(const Json::Value& data, const char* key) {
  return data.isObject() && data[key].isString() ? data[key].asString() : std::string();
}

}  // namespace

CClassroomHub::~CClassroomHub() { Stop(); }

uint16_t CClassroomHub::Start(uint16_t port) {
  return m_acceptor.Start(port, [this](int socket) { AddLink(socket); });
}

void CClassroomHub::Stop() {
  m_acceptor.Stop();
  {
    std::lock_guard lock(m_sendMutex);
    if (m_send) {
      m_send->cancelled = true;
    }
  }
  std::list<std::unique_ptr<Link>> links;
  {
    std::lock_guard lock(m_linksMutex);
    for (auto& link : m_links) {
      shutdown(link->socket, SHUT_RDWR);
    }
    links.swap(m_links);
  }
  for (auto& link : links) {
    link->reader.join();
  }
  std::list<std::thread> senders;
  {
    std::lock_guard lock(m_sendMutex);
    senders.swap(m_senders);
    m_send.reset();
  }
  for (auto& sender : senders) {
    sender.join();
  }
  for (auto& link : links) {
    close(link->socket);
  }
}

std::vector<CarriedMessage> CClassroomHub::Carried() const {
  std::lock_guard lock(m_carriedMutex);
  return m_carried;
}

bool CClassroomHub::WaitFor(const std::function<bool(const std::vector<CarriedMessage>&)>& done,
                            int deadlineMs) const {
  std::unique_lock lock(m_carriedMutex);
  return m_carriedChanged.wait_for(lock, std::chrono::milliseconds(deadlineMs), [&] { return done(m_carried); });
}

bool CClassroomHub::IsTeacherJoined() const {
  auto* self = const_cast<CClassroomHub*>(this);
  std::lock_guard lock(self->m_linksMutex);
  for (auto& link : m_links) {
    if (link->joined && link->teacher) {
      return true;
    }
  }
  return false;
}

void CClassroomHub::AddLink(int socket) {
  std::lock_guard lock(m_linksMutex);
  auto link = std::make_unique<Link>();
  link->socket = socket;
  Link* raw = link.get();
  m_links.push_back(std::move(link));
  raw->reader = std::thread([this, raw] { Serve(raw); });
}

void CClassroomHub::Serve(Link* link) {
  streamlet::WireMessage frame;
  // A frame over the limit, a join that is not understood or a message before
  // the join ends the link; a message that does not decode is only dropped.
  while (streamlet::ReadMessage(link->socket, &frame)) {
    if (frame.type == kJoin && !link->joined) {
      if (!Join(link, frame.data)) {
        break;
      }
    } else if (frame.type == kMessage && link->joined) {
      BusMessage message;
      if (!DecodeMessage(frame.data, &message)) {
        continue;
      }
      link->teacher ? FromTeacher(std::move(message)) : FromDevice(link, std::move(message));
    } else {
      break;
    }
  }
  bool announce = false;
  {
    std::lock_guard lock(m_linksMutex);
    announce = link->joined && !link->teacher && DeviceLink(link->deviceId) == link;
    link->joined = false;
    shutdown(link->socket, SHUT_RDWR);
  }
  if (announce) {
    BusMessage gone{"UserDisconnect", {}, Json::Value(Json::objectValue)};
    gone.data["deviceId"] = link->deviceId;
    Record("hub", gone);
    Dispatch(gone);
  }
}

bool CClassroomHub::Join(Link* link, const std::string& text) {
  Json::Value who;
  if (!ParseJson(text, &who) || !who.isObject()) {
    return false;
  }
  std::string role = TextOf(who, "role");
  std::string deviceId = TextOf(who, "deviceId");
  if (role != "teacher" && !(role == "device" && IsValidDeviceId(deviceId))) {
    return false;
  }
  std::lock_guard lock(m_linksMutex);
  if (role == "device") {
    // A device that links up again replaces its old link.
    if (Link* old = DeviceLink(deviceId)) {
      old->joined = false;
      shutdown(old->socket, SHUT_RDWR);
    }
  }
  link->teacher = role == "teacher";
  link->deviceId = deviceId;
  link->joined = true;
  return Write(link, kWelcome, std::string());
}

void CClassroomHub::FromTeacher(BusMessage message) {
  Record("teacher", message);
  if (message.name == kDispatchName) {
    std::string type = TextOf(message.data, "type");
    std::lock_guard lock(m_sendMutex);
    if (type == "start") {
      if (m_send) {
        m_send->cancelled = true;
      }
      m_send = std::make_shared<FileSend>();
      m_send->path = TextOf(message.data, "packagePath");
      Json::Value description(Json::objectValue);
      for (const char* key : {"packageName", "packageVersion", "packageMd5"}) {
        description[key] = TextOf(message.data, key);
      }
      description["packageSize"] = message.data["packageSize"].isIntegral() ? message.data["packageSize"] : 0;
      m_send->description = ToCompactJson(description);
      for (const std::string& receiver : message.receivers) {
        StartSendTo(m_send, receiver);
      }
    } else if (type == "addReceiver" && m_send && !m_send->cancelled) {
      StartSendTo(m_send, TextOf(message.data, "deviceId"));
    } else if (type == "stop" && m_send) {
      m_send->cancelled = true;
    }
    if (message.data.isObject()) {
      message.data.removeMember("packagePath");
    }
  }
  Dispatch(message);
}

void CClassroomHub::FromDevice(Link* link, BusMessage message) {
  if (IsHubOnlyName(message.name)) {
    return;
  }
  if (message.data.isObject() && message.data.isMember("deviceId") &&
      message.data["deviceId"] != Json::Value(link->deviceId)) {
    return;  // a device speaks only for itself
  }
  Record(link->deviceId, message);
  message.receivers.clear();
  std::lock_guard lock(m_linksMutex);
  std::string text = EncodeMessage(message);
  for (auto& other : m_links) {
    if (other->joined && other->teacher) {
      Write(other.get(), kMessage, text);
    }
  }
}

void CClassroomHub::Dispatch(const BusMessage& message) {
  std::string text = EncodeMessage(message);
  bool toTeachers = message.name == "UserDisconnect";
  std::lock_guard lock(m_linksMutex);
  for (auto& link : m_links) {
    if (!link->joined) {
      continue;
    }
    bool wanted = toTeachers ? link->teacher
                             : !link->teacher && (message.receivers.empty() || message.receivers.count(link->deviceId));
    if (wanted) {
      Write(link.get(), kMessage, text);
    }
  }
}

void CClassroomHub::StartSendTo(const std::shared_ptr<FileSend>& send, const std::string& deviceId) {
  Link* link = nullptr;
  {
    std::lock_guard lock(m_linksMutex);
    link = DeviceLink(deviceId);
  }
  if (link != nullptr) {
    m_senders.emplace_back([this, send, link] { SendFile(send, link); });
  }
}

void CClassroomHub::SendFile(std::shared_ptr<FileSend> send, Link* link) {
  std::ifstream file(send->path, std::ios::binary);
  if (!file || !Write(link, kFileBegin, send->description)) {
    Write(link, kFileCancel, std::string());
    return;
  }
  std::string chunk(kFileChunkBytes, '\0');
  while (file) {
    if (send->cancelled) {
      Write(link, kFileCancel, std::string());
      return;
    }
    file.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    std::string piece = chunk.substr(0, static_cast<size_t>(file.gcount()));
    if (!piece.empty() && !Write(link, kFileData, piece)) {
      return;
    }
  }
  Write(link, kFileEnd, std::string());
}

void CClassroomHub::Record(const std::string& from, const BusMessage& message) {
  {
    std::lock_guard lock(m_carriedMutex);
    m_carried.push_back({from, message});
  }
  m_carriedChanged.notify_all();
}

CClassroomHub::Link* CClassroomHub::DeviceLink(const std::string& deviceId) {
  for (auto it = m_links.rbegin(); it != m_links.rend(); ++it) {
    if ((*it)->joined && !(*it)->teacher && (*it)->deviceId == deviceId) {
      return it->get();
    }
  }
  return nullptr;
}

bool CClassroomHub::Write(Link* link, int32_t type, const std::string& data) {
  std::lock_guard lock(link->writeMutex);
  return streamlet::WriteMessage(link->socket, type, data.data(), static_cast<uint32_t>(data.size()));
}

}  // namespace orva::actora
