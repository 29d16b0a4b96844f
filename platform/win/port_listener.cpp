/*
 * Takes window messages from other processes over a Unix-domain socket and hands them to the
 * target window's thread queue. The constructor binds the socket and starts a thread on which Run
 * accepts connections one by one; Serve checks the peer and reads the request, CheckRequest may
 * refuse it, and Dispatch posts or sends it. Responsibility for closing the connection moves down
 * this chain, ending for a sent message in its completion callback. The destructor wakes the
 * thread through m_stopFd and joins it.
 */
#include "platform/win/port_listener.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "platform/win/copy_data.h"
#include "platform/win/last_error.h"
#include "platform/win/message_filter.h"
#include "platform/win/messages.h"
#include "platform/win/window_table.h"

namespace orva::win {

namespace {

// A peer that stalls mid-request must not hold the port for long.
constexpr int kRequestReadTimeoutSeconds = 5;

// A stream may deliver a record in pieces, so this loops until all bytes are in. A closed peer (0)
// and an error, including the receive timeout set in Serve, both give false.
bool ReadFully(int fd, void* buffer, size_t size) {
  auto* bytes = static_cast<BYTE*>(buffer);
  while (size > 0) {
    ssize_t got = ::recv(fd, bytes, size, 0);
    if (got <= 0) {
      return false;
    }
    bytes += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

bool SamePeerUser(int connection) {
  ucred peer{};
  socklen_t length = sizeof(peer);
  if (::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) {
    return false;
  }
  return peer.uid == ::geteuid();
}

void AnswerAndClose(int connection, DWORD status, LRESULT result) {
  SPortReply reply;
  reply.status = status;
  reply.result = result;
  // MSG_NOSIGNAL turns writing to a peer that has gone into an error instead of a SIGPIPE. The
  // result is dropped because nobody is left to tell.
  [[maybe_unused]] ssize_t sent = ::send(connection, &reply, sizeof(reply), MSG_NOSIGNAL);
  ::close(connection);
}

// m_listenFd is set only once bind and listen have worked, so each early return leaves it at -1:
// Listening() is false and the destructor has nothing to stop.
CPortListener::CPortListener(std::filesystem::path socketPath) : m_socketPath(std::move(socketPath)) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = m_socketPath.string();
  // The copy below includes the terminating zero, so a path as long as sun_path is already too
  // long; with Linux's 108 bytes, 107 characters fit.
  if (path.size() >= sizeof(address.sun_path)) {
    return;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  std::error_code ignored;
  ::mkdir(m_socketPath.parent_path().c_str(), 0700);  // inside the runtime folder, which exists
  // bind fails on a path that already exists.
  std::filesystem::remove(m_socketPath, ignored);  // left by an earlier process with our id
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return;
  }
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 64) != 0) {
    ::close(fd);
    return;
  }
  ::chmod(path.c_str(), 0600);
  m_listenFd = fd;
  m_stopFd = ::eventfd(0, EFD_CLOEXEC);
  m_ownerProcess = ::getpid();
  // Started last, because Run reads both descriptors without a lock.
  m_thread = std::thread([this] { Run(); });
}

CPortListener::~CPortListener() {
  if (m_listenFd < 0) {
    return;
  }
  // In a fork the thread object still counts as joinable, and destroying it would call
  // std::terminate, so it is moved into a heap object that is never freed. Returning here also
  // leaves the socket file to the parent, which still listens on it.
  if (::getpid() != m_ownerProcess) {
    // A forked child inherited this object but not the thread: nothing to stop or join.
    new std::thread(std::move(m_thread));
    return;
  }
  uint64_t one = 1;
  // Makes the eventfd readable, which ends the endless poll in Run. The descriptors may be closed
  // only after the join, since the thread uses them until then.
  [[maybe_unused]] ssize_t written = ::write(m_stopFd, &one, sizeof(one));
  m_thread.join();
  ::close(m_listenFd);
  ::close(m_stopFd);
  std::error_code ignored;
  std::filesystem::remove(m_socketPath, ignored);
}

void CPortListener::Run() {
  for (;;) {
    pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      continue;
    }
    // Looked at before accepting, so a stop wins over connections still waiting.
    if (fds[1].revents) {
      return;
    }
    int connection = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection >= 0) {
      Serve(connection);
    }
  }
}

void CPortListener::Serve(int connection) {
  timeval timeout{kRequestReadTimeoutSeconds, 0};
  ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
  if (!SamePeerUser(connection)) {
    AnswerAndClose(connection, ERROR_ACCESS_DENIED, 0);
    return;
  }
  SPortRequest request;
  if (!ReadFully(connection, &request, sizeof(request))) {
    ::close(connection);
    return;
  }
  // Must come before the buffer is allocated: it limits cbData to kMaxCopyDataBytes.
  if (DWORD refusal = CheckRequest(request); refusal != ERROR_SUCCESS) {
    AnswerAndClose(connection, refusal, 0);
    return;
  }
  std::vector<BYTE> bytes(request.cbData);
  if (!bytes.empty() && !ReadFully(connection, bytes.data(), bytes.size())) {
    ::close(connection);
    return;
  }
  Dispatch(connection, request, std::move(bytes));
}

DWORD CPortListener::CheckRequest(const SPortRequest& request) {
  bool posted = request.kind == static_cast<uint32_t>(EPortDelivery::Post);
  bool sent = request.kind == static_cast<uint32_t>(EPortDelivery::Send);
  if (request.magic != kPortRequestMagic || (!posted && !sent)) {
    return ERROR_INVALID_DATA;
  }
  // Only WM_COPYDATA may bring extra bytes: 16 bytes with it pass, 16 bytes with another message
  // are refused.
  if (request.cbData > kMaxCopyDataBytes || (request.message != WM_COPYDATA && request.cbData != 0)) {
    return ERROR_INVALID_PARAMETER;
  }
  HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(request.window));
  if (!IsLocalHandle(window) || !CWindowTable::Instance().Contains(window)) {
    return ERROR_INVALID_WINDOW_HANDLE;
  }
  if (!CCrossProcessFilter::Instance().Admits(request.message)) {
    return ERROR_ACCESS_DENIED;
  }
  // The bytes travel inside a CSentMessage, which a posted message does not have.
  if (posted && request.message == WM_COPYDATA) {
    return ERROR_MESSAGE_SYNC_ONLY;
  }
  return ERROR_SUCCESS;
}

void CPortListener::Dispatch(int connection, const SPortRequest& request, std::vector<BYTE> bytes) {
  HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(request.window));
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  // The window may have gone since CheckRequest, so it is looked up again; the locked pointer
  // keeps the queue alive through the hand-over.
  std::shared_ptr<CThreadQueue> queue = record ? record->queue.lock() : nullptr;
  if (!queue) {
    AnswerAndClose(connection, ERROR_INVALID_WINDOW_HANDLE, 0);
    return;
  }
  auto wParam = static_cast<WPARAM>(request.wParam);
  auto lParam = static_cast<LPARAM>(request.lParam);
  if (request.kind == static_cast<uint32_t>(EPortDelivery::Post)) {
    MSG msg{window, request.message, wParam, lParam, 0, {}};
    // A post is answered as soon as it is queued, without waiting for the window to handle it.
    AnswerAndClose(connection, queue->Post(msg) ? ERROR_SUCCESS : ERROR_INVALID_WINDOW_HANDLE, 0);
    return;
  }
  if ((request.flags & SMTO_ABORTIFHUNG) && queue->IsHung()) {
    AnswerAndClose(connection, ERROR_TIMEOUT, 0);
    return;
  }
  // Holds the descriptor by value and closes it, so it must run exactly once: by a second run the
  // number could belong to another connection. The peer waits for its reply until then.
  auto answer = [connection](bool delivered, LRESULT result) {
    AnswerAndClose(connection, delivered ? ERROR_SUCCESS : ERROR_INVALID_WINDOW_HANDLE, result);
  };
  std::shared_ptr<CSentMessage> sent =
      request.message == WM_COPYDATA
          ? std::make_shared<CSentMessage>(window, wParam, static_cast<ULONG_PTR>(request.dwData), std::move(bytes),
                                           answer)
          : std::make_shared<CSentMessage>(window, request.message, wParam, lParam, answer);
  // A refused hand-over answers through the message's own completion when it is dropped.
  queue->Send(std::move(sent));
}

}  // namespace orva::win
