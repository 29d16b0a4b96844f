#include "platform/win/message_port.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/win/clock.h"
#include "platform/win/copy_data.h"
#include "platform/win/last_error.h"
#include "platform/win/messages.h"
#include "platform/win/port_listener.h"
#include "platform/win/runtime_folder.h"
#include "platform/win/thread_queue.h"

namespace orva::win {

namespace {

// One listener per runtime folder this process has listed windows in; the
// holder stops them all when the process exits.
class CListeners {
 public:
  static CListeners& Instance() {
    static CListeners listeners;
    return listeners;
  }
  void Ensure(const std::filesystem::path& folder) {
    // Keyed by process too: a forked child lists its windows under its own id.
    auto pid = static_cast<DWORD>(::getpid());
    std::lock_guard guard(m_lock);
    auto key = std::make_pair(folder, pid);
    if (!m_listeners.contains(key)) {
      m_listeners.emplace(key, std::make_unique<CPortListener>(PortPath(folder, pid)));
    }
  }

 private:
  std::mutex m_lock;
  std::map<std::pair<std::filesystem::path, DWORD>, std::unique_ptr<CPortListener>> m_listeners;
};

class CConnection {
 public:
  explicit CConnection(int fd) : m_fd(fd) {}
  ~CConnection() {
    if (m_fd >= 0) {
      ::close(m_fd);
    }
  }
  CConnection(const CConnection&) = delete;
  CConnection& operator=(const CConnection&) = delete;
  int Fd() const { return m_fd; }

 private:
  int m_fd;
};

// A post answers at once on its receipt; a listener that stopped accepting (its
// process is ending, or hangs) must not hold a poster beyond this.
constexpr UINT kPostBoundMs = 2000;

void SetSendBound(int fd, std::optional<UINT> boundMs) {
  timeval bound{};
  if (boundMs) {
    bound.tv_sec = static_cast<time_t>(*boundMs / 1000);
    bound.tv_usec = static_cast<suseconds_t>((*boundMs % 1000) * 1000);
    if (*boundMs == 0) bound.tv_usec = 1;  // zero would mean no bound at all
  }
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof(bound));
}

// A local socket's connect waits while the listener's backlog is full; the
// send bound limits that wait, and is lifted again for the request itself.
int Connect(const std::filesystem::path& socketPath, std::optional<UINT> boundMs) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = socketPath.string();
  if (path.size() >= sizeof(address.sun_path)) {
    return -1;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return -1;
  }
  if (boundMs) SetSendBound(fd, boundMs);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(fd);
    return -1;
  }
  if (boundMs) SetSendBound(fd, std::nullopt);
  return fd;
}

bool WriteFully(int fd, const void* data, size_t size) {
  const auto* bytes = static_cast<const BYTE*>(data);
  while (size > 0) {
    ssize_t sent = ::send(fd, bytes, size, MSG_NOSIGNAL);
    if (sent <= 0) {
      return false;
    }
    bytes += sent;
    size -= static_cast<size_t>(sent);
  }
  return true;
}

bool Readable(int fd) {
  pollfd probe{fd, POLLIN, 0};
  return ::poll(&probe, 1, 0) > 0;
}

// Waits for the reply, serving messages sent to this thread meanwhile.
std::optional<SPortReply> AwaitReply(int fd, std::optional<UINT> timeoutMs) {
  const std::shared_ptr<CThreadQueue>& self = CThreadQueue::Current();
  std::optional<uint64_t> deadline;
  if (timeoutMs) {
    deadline = GetTickCount64() + *timeoutMs;
  }
  for (;;) {
    self->ClearWake();
    self->ServeSentMessages();
    if (Readable(fd)) {
      SPortReply reply;
      if (::recv(fd, &reply, sizeof(reply), MSG_WAITALL) != static_cast<ssize_t>(sizeof(reply))) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);  // the other process went away first
        return std::nullopt;
      }
      return reply;
    }
    if (deadline && GetTickCount64() >= *deadline) {
      SetLastError(ERROR_TIMEOUT);
      return std::nullopt;
    }
    self->Wait(deadline, false, fd);
  }
}

}  // namespace

std::filesystem::path PortPath(const std::filesystem::path& runtimeFolder, DWORD processId) {
  return runtimeFolder / "ports" / (std::to_string(processId) + ".sock");
}

void CMessagePort::EnsureListening() {
  if (std::optional<std::filesystem::path> folder = RuntimeFolder()) {
    CListeners::Instance().Ensure(*folder);
  }
}

void CMessagePort::Withdraw() {
  if (std::optional<std::filesystem::path> folder = RuntimeFolderPath()) {
    std::error_code ignored;
    std::filesystem::remove(PortPath(*folder, static_cast<DWORD>(::getpid())), ignored);
  }
}

bool CMessagePort::Deliver(const SDirectoryEntry& target, EPortDelivery kind, UINT message, WPARAM wParam,
                           LPARAM lParam, UINT flags, std::optional<UINT> timeoutMs, LRESULT* result) {
  SPortRequest request;
  request.kind = static_cast<uint32_t>(kind);
  request.window = reinterpret_cast<uintptr_t>(target.handle);
  request.message = message;
  request.flags = flags;
  request.wParam = wParam;
  request.lParam = lParam;
  const COPYDATASTRUCT* copy = nullptr;
  if (message == WM_COPYDATA) {
    copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!copy || copy->cbData > kMaxCopyDataBytes || (copy->cbData > 0 && !copy->lpData)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
    }
    request.lParam = 0;  // the receiver points it at its own copy
    request.dwData = copy->dwData;
    request.cbData = copy->cbData;
  }
  const std::optional<UINT> bound = kind == EPortDelivery::Post ? std::optional<UINT>(kPostBoundMs) : timeoutMs;
  std::optional<std::filesystem::path> folder = RuntimeFolder();
  CConnection connection(folder ? Connect(PortPath(*folder, target.processId), bound) : -1);
  if (connection.Fd() < 0) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  // The listener is held to the check it makes of its peers: a socket that
  // another user's process listens on never receives this user's messages.
  if (!SamePeerUser(connection.Fd())) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  bool written = WriteFully(connection.Fd(), &request, sizeof(request)) &&
                 (!copy || copy->cbData == 0 || WriteFully(connection.Fd(), copy->lpData, copy->cbData));
  // A receiver that refuses on the header answers without reading the rest; its reason is still there.
  std::optional<SPortReply> reply = AwaitReply(connection.Fd(), written ? bound : std::optional<UINT>(0));
  if (!reply) {
    if (!written) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    }
    return false;
  }
  if (reply->status != ERROR_SUCCESS) {
    SetLastError(reply->status);
    return false;
  }
  if (result) {
    *result = static_cast<LRESULT>(reply->result);
  }
  return true;
}

}  // namespace orva::win
