#include "platform/net/stream_socket.h"

#include <sys/socket.h>
#include <sys/uio.h>

#include <asio.hpp>
#include <cerrno>
#include <deque>
#include <mutex>

struct CSocketService::SImpl {
  asio::io_context context;
  asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
  std::thread thread;
  bool stopped = false;
};

CSocketService::CSocketService(EThread thread) : m_impl(std::make_unique<SImpl>()) {
  if (thread == EThread::kOwn) {
    m_impl->thread = std::thread([this] { Run(); });
  }
}

CSocketService::~CSocketService() { Stop(); }

asio::io_context& CSocketService::Context() { return m_impl->context; }

void CSocketService::Run() { m_impl->context.run(); }

void CSocketService::Stop() {
  if (!m_impl->stopped) {
    m_impl->stopped = true;
    m_impl->work.reset();
    asio::post(m_impl->context, [impl = m_impl.get()] { impl->context.stop(); });
  }
  if (m_impl->thread.joinable()) {
    m_impl->thread.join();
  }
}

// A generic stream protocol carries both TCP and RFCOMM descriptors.
struct CStreamSocket::SImpl {
  explicit SImpl(asio::io_context& context) : socket(context) {}
  asio::generic::stream_protocol::socket socket;
  struct SWrite {
    std::vector<uint8_t> bytes;  // what was left to write
    size_t total = 0;            // the whole send's size, as its completion reports it
    Completion done;
  };
  // The descriptor is written by callers and by the service's thread, and
  // closed by the latter: the lock keeps the three apart. The front write is
  // the one the service's thread is writing; while there is one, every send
  // queues behind it.
  std::mutex lock;
  std::deque<SWrite> writes;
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
  // From the service's own thread (a receive completion asking for the next) it starts at once.
  asio::dispatch(m_impl->socket.get_executor(), [self = shared_from_this(), buffer, size, done = std::move(done)] {
    // Only this thread closes the socket, so it stays open until the read is started.
    bool closed = false;
    {
      std::lock_guard lock(self->m_impl->lock);
      closed = self->m_impl->closed;
    }
    if (closed) {
      done(int(asio::error::operation_aborted), 0);
      return;
    }
    self->m_impl->socket.async_read_some(asio::buffer(buffer, size),
                                         [self, done](const asio::error_code& error, size_t bytes) {
                                           done(error ? (error == asio::error::eof ? 0 : error.value()) : 0, bytes);
                                         });
  });
}

size_t CStreamSocket::WriteNow(std::span<const Bytes> parts, size_t skip) {
  size_t written = 0;
  for (;;) {
    iovec vectors[IOV_MAX];
    int count = 0;
    size_t offset = skip + written;
    for (const Bytes& part : parts) {
      if (offset >= part.size()) {
        offset -= part.size();
        continue;
      }
      vectors[count++] = {const_cast<uint8_t*>(part.data() + offset), part.size() - offset};
      offset = 0;
      if (count == IOV_MAX) break;
    }
    if (count == 0) {
      return written;
    }
    msghdr message{};
    message.msg_iov = vectors;
    message.msg_iovlen = size_t(count);
    const ssize_t sent = ::sendmsg(m_impl->socket.native_handle(), &message, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) {
      continue;
    }
    // A full socket, or a failure, which the service's thread meets again and reports.
    if (sent <= 0) {
      return written;
    }
    written += size_t(sent);
  }
}

void CStreamSocket::Send(std::span<const Bytes> parts, Completion done) {
  size_t total = 0;
  for (const Bytes& part : parts) total += part.size();
  std::unique_lock lock(m_impl->lock);
  if (m_impl->closed) {
    lock.unlock();
    asio::post(m_impl->socket.get_executor(),
               [self = shared_from_this(), done = std::move(done)] { done(int(asio::error::operation_aborted), 0); });
    return;
  }
  size_t written = 0;
  if (m_impl->writes.empty()) {
    written = WriteNow(parts, 0);
    if (written == total) {
      lock.unlock();
      done(0, total);
      return;
    }
  }
  std::vector<uint8_t> rest;
  rest.reserve(total - written);
  size_t skip = written;
  for (const Bytes& part : parts) {
    if (skip >= part.size()) {
      skip -= part.size();
      continue;
    }
    rest.insert(rest.end(), part.begin() + std::ptrdiff_t(skip), part.end());
    skip = 0;
  }
  m_impl->writes.push_back({std::move(rest), total, std::move(done)});
  if (m_impl->writes.size() == 1) {
    asio::post(m_impl->socket.get_executor(), [self = shared_from_this()] { self->WriteNext(); });
  }
}

// On the service's thread, with a write at the front of the queue.
void CStreamSocket::WriteNext() {
  std::vector<uint8_t>* bytes = nullptr;
  {
    std::lock_guard lock(m_impl->lock);
    bytes = &m_impl->writes.front().bytes;  // a deque's elements stay where they are while others are added
  }
  asio::async_write(m_impl->socket, asio::buffer(*bytes),
                    [self = shared_from_this()](const asio::error_code& error, size_t) {
                      SImpl::SWrite finished;
                      bool more = false;
                      {
                        std::lock_guard lock(self->m_impl->lock);
                        finished = std::move(self->m_impl->writes.front());
                        self->m_impl->writes.pop_front();
                        more = !self->m_impl->writes.empty();
                      }
                      finished.done(error ? error.value() : 0, finished.total);
                      if (more) {
                        self->WriteNext();
                      }
                    });
}

void CStreamSocket::HardClose() {
  asio::post(m_impl->socket.get_executor(), [self = shared_from_this()] {
    std::lock_guard lock(self->m_impl->lock);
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
