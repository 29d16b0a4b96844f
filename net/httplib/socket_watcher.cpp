/*
 * Runs a thread that polls sockets for the owning thread and reports by window message. In each
 * round Run copies the handed-over set under the lock, polls without the lock, stores the ready
 * sockets, posts, and then sleeps until HandOver or Stop signals. The owner answers a post with
 * TakeReady and HandOver.
 */
#include "net/httplib/socket_watcher.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "net/httplib/exception.h"
#include "platform/win/message_queue.h"

namespace httplib {
namespace {

constexpr size_t kDrainBytes = 256;

void CloseIfOpen(int& descriptor) {
  if (descriptor >= 0) {
    close(descriptor);
    descriptor = -1;
  }
}

}  // namespace

// Binding to port 0 lets the system pick a free port, which getsockname reads back for connect.
// One thread can do both sides because the listen queue completes the connection before accept4
// takes it.
int CreateLoopbackSocketPair(int ends[2]) {
  ends[0] = ends[1] = -1;
  int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  if (listener < 0) {
    return -1;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  const int reuse = 1;
  bool ok = setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) == 0 &&
            bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0 && listen(listener, 1) == 0;
  if (ok) {
    ends[0] = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ok = ends[0] >= 0 && connect(ends[0], reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  if (ok) {
    ends[1] = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    ok = ends[1] >= 0;
  }
  // Saved first, because the close calls below may overwrite it.
  const int error = errno;
  close(listener);
  if (!ok) {
    CloseIfOpen(ends[0]);
    CloseIfOpen(ends[1]);
    errno = error;
    return -1;
  }
  return 0;
}

SocketWatcher::SocketWatcher(HWND window, UINT notifyMessage) : m_window(window), m_message(notifyMessage) {
  if (CreateLoopbackSocketPair(m_pair) != 0) {
    throw Exception("network error");
  }
  m_thread = std::thread(&SocketWatcher::Run, this);
}

SocketWatcher::~SocketWatcher() { Stop(); }

// Replaces the whole set. It signals the condition only, so it does not cut short a poll in
// progress; sockets handed over during one are cleared when that round ends.
void SocketWatcher::HandOver(std::vector<pollfd> sockets, std::chrono::microseconds wait, int running) {
  if (m_stop) {
    return;
  }
  std::lock_guard lock(m_lock);
  m_sockets = std::move(sockets);
  m_wait = wait;
  m_running = running;
  m_signalled = true;
  m_handedOver.notify_one();
}

std::vector<pollfd> SocketWatcher::TakeReady() {
  std::lock_guard lock(m_lock);
  return std::move(m_ready);
}

void SocketWatcher::Wake() {
  const char zero = 0;
  if (m_pair[1] >= 0) {
    // A full pipe already holds a wake-up; nothing is lost when this one is dropped.
    (void)send(m_pair[1], &zero, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
  }
}

void SocketWatcher::Stop() {
  if (m_thread.joinable()) {
    // The flag comes first, then the byte ends a poll and the notification ends a hand-over wait.
    // The pair is closed only after the join, as Run still polls it. A second Stop finds nothing
    // to do.
    m_stop = true;
    Wake();
    {
      std::lock_guard lock(m_lock);
      m_signalled = true;
      m_handedOver.notify_one();
    }
    m_thread.join();
  }
  CloseIfOpen(m_pair[0]);
  CloseIfOpen(m_pair[1]);
}

void SocketWatcher::Run() {
  while (!m_stop) {
    std::vector<pollfd> watched;
    std::chrono::microseconds wait{0};
    int running = 0;
    {
      std::lock_guard lock(m_lock);
      watched = m_sockets;
      wait = m_wait;
      running = m_running;
    }
    // Work in progress without a socket yet (a name being resolved): look again soon.
    if (running != 0 && watched.empty() && wait > kNoSocketYetWait) {
      wait = kNoSocketYetWait;
    }
    // The wake-up end goes last, so back() finds it and the loop over ready sockets can stop one
    // short of it.
    watched.push_back(pollfd{m_pair[0], POLLIN, 0});
    // Splits microseconds into seconds and nanoseconds: 1500000 becomes 1 s and 500000000 ns.
    const timespec limit{static_cast<time_t>(wait.count() / 1000000), static_cast<long>(wait.count() % 1000000) * 1000};
    const int ready = ppoll(watched.data(), watched.size(), &limit, nullptr);
    if (ready > 0 && (watched.back().revents & POLLIN) != 0) {
      char drained[kDrainBytes];
      (void)recv(m_pair[0], drained, sizeof drained, MSG_DONTWAIT);
    }
    if (m_stop) {
      break;
    }
    {
      std::lock_guard lock(m_lock);
      m_ready.clear();
      for (size_t i = 0; ready > 0 && i + 1 < watched.size(); ++i) {
        if (watched[i].revents != 0) {
          m_ready.push_back(watched[i]);
        }
      }
      m_sockets.clear();
      // Cleared before the post; done afterwards, it could erase a hand-over that the owner had
      // already made in reply.
      m_signalled = false;
    }
    PostMessage(m_window, m_message, 0, 0);
    std::unique_lock lock(m_lock);
    // If no hand-over comes within the limit, the loop goes round with no sockets and posts again.
    m_handedOver.wait_for(lock, kHandOverWait, [this] { return m_signalled || m_stop; });
  }
}

}  // namespace httplib
