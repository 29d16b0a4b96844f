// The classroom hub on loopback: the teacher side and the devices join it and
// it carries bus messages between them. A teacher's message goes to its
// receivers, or to every device when it names none; a device's message goes
// to every teacher, and only when its "deviceId" (if any) is the id the device
// joined with. Only the hub speaks "UserDisconnect" {"deviceId"} (a device's
// link ended); devices cannot send that name or "Network_Status_Change".
//
// The hub moves the package itself: "Activity_ResourceDispatch" with "start"
// sends the file at "packagePath" to each receiver, "addReceiver" adds the
// named device to the running send, "stop" ends it. The path never leaves the
// hub: devices get the message without it and the file as file frames.
//
// Threads: one accepts, one per link reads, one per device and send writes the
// file. Stop shuts every link and joins them all. Every message it carried is
// kept for tests, in order, with its sender ("teacher", a device id, or "hub").
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/maker/actora/wire/actora_wire.h"
#include "platform/maker/streamlet/wire/loopback_acceptor.h"

namespace orva::actora {

struct CarriedMessage {
  std::string from;
  BusMessage message;
};

class CClassroomHub {
 public:
  CClassroomHub() = default;
  ~CClassroomHub();
  CClassroomHub(const CClassroomHub&) = delete;
  CClassroomHub& operator=(const CClassroomHub&) = delete;

  // Listens on 127.0.0.1 at `port` (0: a free one) and returns it; 0 on failure.
  uint16_t Start(uint16_t port = 0);
  void Stop();

  std::vector<CarriedMessage> Carried() const;
  // Waits until the test holds for what was carried; false after the deadline.
  bool WaitFor(const std::function<bool(const std::vector<CarriedMessage>&)>& done, int deadlineMs = 20000) const;
  bool IsTeacherJoined() const;

 private:
  struct Link {
    int socket = -1;
    bool joined = false;
    bool teacher = false;
    std::string deviceId;
    std::mutex writeMutex;
    std::thread reader;
  };
  struct FileSend {
    std::string path;
    std::string description;
    std::atomic<bool> cancelled{false};
  };

  void AddLink(int socket);
  void Serve(Link* link);
  bool Join(Link* link, const std::string& text);
  void FromTeacher(BusMessage message);
  void FromDevice(Link* link, BusMessage message);
  void Dispatch(const BusMessage& message);
  void StartSendTo(const std::shared_ptr<FileSend>& send, const std::string& deviceId);
  void SendFile(std::shared_ptr<FileSend> send, Link* link);
  void Record(const std::string& from, const BusMessage& message);
  Link* DeviceLink(const std::string& deviceId);  // under m_linksMutex
  static bool Write(Link* link, int32_t type, const std::string& data);

  streamlet::CLoopbackAcceptor m_acceptor;
  std::mutex m_linksMutex;
  std::list<std::unique_ptr<Link>> m_links;
  std::mutex m_sendMutex;
  std::shared_ptr<FileSend> m_send;
  std::list<std::thread> m_senders;
  mutable std::mutex m_carriedMutex;
  mutable std::condition_variable m_carriedChanged;
  std::vector<CarriedMessage> m_carried;
};

}  // namespace orva::actora
