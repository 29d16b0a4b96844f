// One side's link to the classroom hub: joins it as the teacher or as a
// device, sends bus messages, and hands what arrives to its events on the
// link's reader thread. Close (never from the reader thread) shuts the link
// and joins the reader; Drop only shuts it, so an event handler may cut its
// own link. OnLinkClosed is the reader's last call.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/maker/actora/wire/actora_wire.h"

namespace orva::actora {

class IHubLinkEvents {
 public:
  virtual ~IHubLinkEvents() = default;
  virtual void OnBusMessage(const BusMessage& message) = 0;
  virtual void OnFileBegin(const Json::Value&) {}
  virtual void OnFileData(const char*, size_t) {}
  virtual void OnFileEnd() {}
  virtual void OnFileCancel() {}
  virtual void OnLinkClosed() {}
};

class CHubLink {
 public:
  explicit CHubLink(IHubLinkEvents& events) : m_events(events) {}
  ~CHubLink() { Close(); }
  CHubLink(const CHubLink&) = delete;
  CHubLink& operator=(const CHubLink&) = delete;

  static Json::Value Teacher();
  static Json::Value Device(const std::string& deviceId);

  // Connects to the hub on 127.0.0.1:port and joins as `who`; false when the
  // hub is not there or does not welcome it.
  bool Connect(uint16_t port, const Json::Value& who);
  bool IsOpen() const { return m_open.load(); }
  bool Send(const BusMessage& message);
  void Drop();
  void Close();

 private:
  void Read();

  IHubLinkEvents& m_events;
  std::mutex m_writeMutex;
  int m_socket = -1;
  std::atomic<bool> m_open{false};
  std::thread m_reader;
};

}  // namespace orva::actora
