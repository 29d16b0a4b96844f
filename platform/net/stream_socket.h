// Connected stream sockets (TCP, or RFCOMM where a radio exists) driven by one
// I/O thread per CSocketService. Operations may be started from any thread:
// they are handed to the service's thread, which alone touches the socket.
// A receive completes once with the bytes read (0 when the peer closed); a
// send completes once the whole buffer is written or the write failed. Sends
// are written in the order given. HardClose resets the connection (linger 0)
// and cancels what is pending, whose completions then report an error.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace asio {
class io_context;
}

class CSocketService {
 public:
  CSocketService();
  ~CSocketService();
  CSocketService(const CSocketService&) = delete;
  CSocketService& operator=(const CSocketService&) = delete;
  asio::io_context& Context();
  void Stop();

 private:
  struct SImpl;
  std::unique_ptr<SImpl> m_impl;
};

class CStreamSocket : public std::enable_shared_from_this<CStreamSocket> {
 public:
  using Completion = std::function<void(int error, size_t bytes)>;

  // Takes ownership of a connected descriptor.
  static std::shared_ptr<CStreamSocket> Adopt(CSocketService& service, int descriptor);
  ~CStreamSocket();

  void Receive(uint8_t* buffer, size_t size, Completion done);
  void Send(std::shared_ptr<const std::vector<uint8_t>> bytes, Completion done);
  void HardClose();

 private:
  struct SImpl;
  explicit CStreamSocket(std::unique_ptr<SImpl> impl);
  void WriteNext();
  std::unique_ptr<SImpl> m_impl;
};
