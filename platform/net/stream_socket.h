// Connected stream sockets (TCP, or RFCOMM where a radio exists) whose I/O a
// CSocketService handles on one thread: the service's own, or the owner's
// thread that calls Run. A receive is handed to that thread and completes
// once with the bytes read (0 when the peer closed). A send writes on the
// calling thread what the socket takes at once while nothing is queued before
// it, and completes there and then when that was all; whatever is left is
// copied and written by the service's thread, so the caller's bytes need to
// live only during the call. A send completes once its bytes are all written
// or the write failed; sends are written in the order given. HardClose resets
// the connection (linger 0) and cancels what is pending, whose completions
// then report an error.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <thread>
#include <vector>

namespace asio {
class io_context;
}

class CSocketService {
 public:
  enum class EThread { kOwn, kRunByOwner };
  explicit CSocketService(EThread thread = EThread::kOwn);
  ~CSocketService();
  CSocketService(const CSocketService&) = delete;
  CSocketService& operator=(const CSocketService&) = delete;
  asio::io_context& Context();
  // A service run by its owner: handles the sockets' I/O on the calling
  // thread until Stop.
  void Run();
  // Ends the I/O once what was handed to the service's thread before it (a
  // close, say) has run; joins the service's own thread.
  void Stop();

 private:
  struct SImpl;
  std::unique_ptr<SImpl> m_impl;
};

class CStreamSocket : public std::enable_shared_from_this<CStreamSocket> {
 public:
  using Completion = std::function<void(int error, size_t bytes)>;
  using Bytes = std::span<const uint8_t>;

  // Takes ownership of a connected descriptor.
  static std::shared_ptr<CStreamSocket> Adopt(CSocketService& service, int descriptor);
  ~CStreamSocket();

  void Receive(uint8_t* buffer, size_t size, Completion done);
  // The parts go out back to back, as one write.
  void Send(std::span<const Bytes> parts, Completion done);
  void Send(Bytes bytes, Completion done) { Send(std::span<const Bytes>(&bytes, 1), std::move(done)); }
  void HardClose();

 private:
  struct SImpl;
  explicit CStreamSocket(std::unique_ptr<SImpl> impl);
  // What the socket takes now of the parts, from `skip` bytes in; under the write lock.
  size_t WriteNow(std::span<const Bytes> parts, size_t skip);
  void WriteNext();
  std::unique_ptr<SImpl> m_impl;
};
