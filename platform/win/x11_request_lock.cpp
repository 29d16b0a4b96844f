#include "platform/win/x11_request_lock.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace orva::win {

CX11RequestLock::CX11RequestLock() : m_wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

CX11RequestLock::~CX11RequestLock() {
  if (m_wake >= 0) close(m_wake);
}

void CX11RequestLock::Attach(Display* display) { m_display = display; }

void CX11RequestLock::lock() { m_mutex.lock(); }

void CX11RequestLock::unlock() {
  // Reading what the socket already holds also moves events that Xlib's own
  // reply reading left with the transport into the queue, where they count.
  const bool queued = m_display != nullptr && XEventsQueued(m_display, QueuedAfterReading) > 0;
  m_mutex.unlock();
  if (queued && m_wake >= 0) {
    const uint64_t one = 1;
    // A full counter already wakes the reader.
    [[maybe_unused]] const ssize_t written = write(m_wake, &one, sizeof one);
  }
}

void CX11RequestLock::AwaitEvents() {
  pollfd watched[2] = {{ConnectionNumber(m_display), POLLIN, 0}, {m_wake, POLLIN, 0}};
  while (poll(watched, m_wake >= 0 ? 2 : 1, -1) < 0 && errno == EINTR) {
  }
  if (m_wake >= 0 && (watched[1].revents & POLLIN) != 0) {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(m_wake, &count, sizeof count);
  }
}

}  // namespace orva::win
