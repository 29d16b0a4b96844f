// The tablet side of a loopback link, for test devices: connects, announces its peer
// uid, and reports what arrives on its own reader thread. Sends may come from any
// thread. Close (or destruction) ends the link and joins the reader.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/maker/peerkit/peerkit_sdk.h"

namespace peerkitsdk {

class PEERKIT_EXPORT DeviceLink {
 public:
  struct Handlers {
    std::function<void(uint64_t sessionId, const std::string& text)> onCmd;
    std::function<void(uint64_t sessionId, uint64_t size, const std::string& description, const std::string& name)>
        onFileBegin;
    std::function<void(uint64_t sessionId, const char* data, size_t length)> onFileData;
    std::function<void(uint64_t sessionId)> onFileEnd;
    std::function<void(uint64_t sessionId)> onFileCancel;
    std::function<void()> onClosed;
  };

  explicit DeviceLink(Handlers handlers);
  ~DeviceLink();
  DeviceLink(const DeviceLink&) = delete;
  DeviceLink& operator=(const DeviceLink&) = delete;

  bool Connect(const std::string& ip, uint16_t port, const std::string& peerUid);
  bool SendCmd(uint64_t sessionId, const std::string& text);
  bool SendFileResult(uint64_t sessionId, uint32_t code);
  void Close();

 private:
  void ReadLoop();

  Handlers m_handlers;
  int m_fd = -1;
  std::mutex m_writeMutex;
  std::thread m_reader;
};

}  // namespace peerkitsdk
