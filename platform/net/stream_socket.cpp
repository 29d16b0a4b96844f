#include "platform/net/stream_socket.h"

#include <asio.hpp>
#include <deque>
#include <mutex>

struct CSocketService::SImpl {
  asio::io_context context;
  asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
  std::thread thread;
};

CSocketService::CSocketService() : m_impl(std::make_unique<SImpl>()) {
  m_impl->thread = std::thread([impl = m_impl.get()] { impl->context.run(); });
}

CSocketService::~CSocketService() { Stop(); }

asio::io_context& CSocketService::Context() { return m_impl->context; }

void CSocketService::Stop() {
  if (!m_impl->thread.joinable()) {
    return;
  }
  m_impl->work.reset();
  m_impl->context.stop();
  m_impl->thread.join();
}

// A generic stream protocol carries both TCP and RFCOMM descriptors.
struct CStreamSocket::SImpl {
  explicit SImpl(asio::io_context& context) : socket(context) {}
  asio::generic::stream_protocol::socket socket;
  struct SWrite {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    Completion done;
  };
  std::deque<SWrite> writes;  // touched on the service's thread only
  bool closed = false;
};

CStreamSocket::CStreamSocket(std::unique_ptr<SImpl> impl) : m_impl(std::move(impl)) {}
CStreamSocket::~CStreamSocket() = default;

std::shared_ptr<CStreamSocket> CStreamSocket::Adopt(CSocketService& service, int descriptor) {
  auto impl = std::make_unique<SImpl>(service.Context());
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length);
  asio::error_code error;
  impl->socket.assign(asio::generic::stream_protocol(address.ss_family, 0), descriptor, error);
  return std::shared_ptr<CStreamSocket>(new CStreamSocket(std::move(impl)));
}

void CStreamSocket::Receive(uint8_t* buffer, size_t size, Completion done) {
  asio::post(m_impl->socket.get_executor(), [self = shared_from_this(), buffer, size, done = std::move(done)] {
    if (self->m_impl->closed) {
      done(int(asio::error::operation_aborted), 0);
      return;
    }
    self->m_impl->socket.async_read_some(asio::buffer(buffer, size),
                                         [self, done](const asio::error_code& error, size_t bytes) {
                                           done(error ? (error == asio::error::eof ? 0 : error.value()) : 0, bytes);
                                         });
  });
}

void CStreamSocket::Send(std::shared_ptr<const std::vector<uint8_t>> bytes, Completion done) {
  asio::post(m_impl->socket.get_executor(), [self = shared_from_this(), bytes, done = std::move(done)] {
    if (self->m_impl->closed) {
      done(int(asio::error::operation_aborted), 0);
      return;
    }
    self->m_impl->writes.push_back({bytes, done});
    if (self->m_impl->writes.size() == 1) {
      self->WriteNext();
    }
  });
}

void CStreamSocket::WriteNext() {
  auto& front = m_impl->writes.front();
  asio::async_write(m_impl->socket, asio::buffer(*front.bytes),
                    [self = shared_from_this()](const asio::error_code& error, size_t bytes) {
                      auto done = std::move(self->m_impl->writes.front().done);
                      self->m_impl->writes.pop_front();
                      done(error ? error.value() : 0, bytes);
                      if (!self->m_impl->writes.empty()) {
                        self->WriteNext();
                      }
                    });
}

void CStreamSocket::HardClose() {
  asio::post(m_impl->socket.get_executor(), [self = shared_from_this()] {
    if (self->m_impl->closed) {
      return;
    }
    self->m_impl->closed = true;
    const linger reset{1, 0};
    ::setsockopt(self->m_impl->socket.native_handle(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    asio::error_code ignored;
    self->m_impl->socket.close(ignored);
  });
}
