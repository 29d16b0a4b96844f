#include "net/httplib/connections_manager.h"

#include "net/httplib/debug_line.h"
#include "net/httplib/exception.h"
#include "net/httplib/socket_watcher.h"
#include "platform/win/message_queue.h"
#include "platform/win/thread_identity.h"
#include "platform/win/window.h"

namespace httplib {
namespace {

constexpr std::chrono::microseconds kLongTimerWait{80000};
constexpr std::chrono::microseconds kNoTimerWait{60000000};
constexpr long kLongTimerMs = 1000;

template <typename Value>
void SetMultiOption(CURLM* multi, CURLMoption option, Value value) {
  const CURLMcode code = curl_multi_setopt(multi, option, value);
  if (code != CURLM_OK) {
    throw Exception(curl_multi_strerror(code));
  }
}

}  // namespace

ConnectionsManager::ConnectionsManager() : m_owningThread(GetCurrentThreadId()) {
  m_window = CreateWindowEx(0, L"Message", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (m_window == nullptr) {
    throw Exception("cannot create message wnd");
  }
  SetWindowLongPtr(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtr(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProcedure));
  try {
    m_multi = curl_multi_init();
    if (m_multi == nullptr) {
      WriteDebugLine("curlm init failed", kConnectionSource, 64);
      throw Exception("network error");
    }
    SetMultiOption(m_multi, CURLMOPT_SOCKETFUNCTION, &SocketCallback);
    SetMultiOption(m_multi, CURLMOPT_SOCKETDATA, this);
    SetMultiOption(m_multi, CURLMOPT_TIMERFUNCTION, &TimerCallback);
    SetMultiOption(m_multi, CURLMOPT_TIMERDATA, this);
    m_watcher = std::make_unique<SocketWatcher>(m_window, kNotifyMessage);
  } catch (...) {
    Shutdown();
    throw;
  }
}

ConnectionsManager::~ConnectionsManager() { Shutdown(); }

std::chrono::microseconds ConnectionsManager::WaitTimeFor(long timeoutMs) {
  if (timeoutMs < 0) {
    return kNoTimerWait;
  }
  if (timeoutMs >= kLongTimerMs) {
    return kLongTimerWait;
  }
  return std::chrono::milliseconds(timeoutMs);
}

void ConnectionsManager::Add(const ScopedObject<cUrlData>& transfer) {
  if (m_multi == nullptr || !transfer || transfer->easy == nullptr) {
    return;  // stopped: dropped without a word
  }
  if (GetCurrentThreadId() != m_owningThread) {
    {
      std::lock_guard lock(m_handOverLock);
      ScopedObject<cUrlData> kept(transfer);
      m_handedOver.push_back(kept.detach());
    }
    PostMessage(m_window, kHandedOverMessage, 0, 0);
    return;
  }
  AddOnOwningThread(transfer.get());
}

void ConnectionsManager::AddOnOwningThread(cUrlData* transfer) {
  const CURLMcode code = curl_multi_add_handle(m_multi, transfer->easy);
  if (code != CURLM_OK) {
    throw Exception(curl_multi_strerror(code));
  }
  void* kept = nullptr;
  curl_easy_getinfo(transfer->easy, CURLINFO_PRIVATE, &kept);
  if (kept == nullptr) {
    transfer->AddRef();  // the private pointer's reference, given back when the transfer leaves
    curl_easy_setopt(transfer->easy, CURLOPT_PRIVATE, transfer);
  }
  m_active.insert(transfer);
}

void ConnectionsManager::TakeHandedOver() {
  std::vector<cUrlData*> handedOver;
  {
    std::lock_guard lock(m_handOverLock);
    handedOver.swap(m_handedOver);
  }
  for (cUrlData* transfer : handedOver) {
    try {
      if (m_multi != nullptr) {
        AddOnOwningThread(transfer);
      }
    } catch (const std::exception& error) {
      if (transfer->callback) {
        transfer->callback->Fail(HttpRequest::kTransportError, error.what());
      }
    }
    transfer->Release();
  }
}

LRESULT ConnectionsManager::WindowProcedure(HWND window, UINT message, WPARAM, LPARAM) {
  auto* manager = reinterpret_cast<ConnectionsManager*>(GetWindowLongPtr(window, GWLP_USERDATA));
  if (manager == nullptr || (message != kNotifyMessage && message != kHandedOverMessage)) {
    return 0;
  }
  ScopedObject<ConnectionsManager> held(manager);
  try {
    if (message == kHandedOverMessage) {
      manager->TakeHandedOver();
    } else {
      manager->OnNotify();
    }
  } catch (...) {
    // The next notification tries again.
  }
  return 0;
}

int ConnectionsManager::SocketCallback(CURL*, curl_socket_t socket, int what, void* target, void*) {
  // No reference is taken here: libcurl calls this only from inside the
  // manager's own calls, which may be its destruction.
  auto* manager = static_cast<ConnectionsManager*>(target);
  if (what == CURL_POLL_REMOVE) {
    manager->m_sockets.erase(socket);
  } else {
    manager->m_sockets[socket] = static_cast<short>(((what & CURL_POLL_IN) != 0 ? POLLIN : 0) |
                                                    ((what & CURL_POLL_OUT) != 0 ? POLLOUT : 0));
  }
  if (manager->m_watcher) {
    manager->m_watcher->Wake();
  }
  return 0;
}

int ConnectionsManager::TimerCallback(CURLM*, long, void* target) {
  auto* manager = static_cast<ConnectionsManager*>(target);
  if (manager->m_watcher) {
    manager->m_watcher->Wake();
  }
  return 0;
}

void ConnectionsManager::OnNotify() {
  if (m_stopping || m_multi == nullptr) {
    return;
  }
  int running = 0;
  for (const pollfd& ready : m_watcher->TakeReady()) {
    const int mask = ((ready.revents & POLLIN) != 0 ? CURL_CSELECT_IN : 0) |
                     ((ready.revents & POLLOUT) != 0 ? CURL_CSELECT_OUT : 0) |
                     ((ready.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 ? CURL_CSELECT_ERR : 0);
    curl_multi_socket_action(m_multi, ready.fd, mask, &running);
  }
  curl_multi_socket_action(m_multi, CURL_SOCKET_TIMEOUT, 0, &running);
  ProcessDone();
  if (m_multi != nullptr) {
    HandOverToWatcher(running);
  }
}

void ConnectionsManager::HandOverToWatcher(int running) {
  long timeoutMs = -1;
  curl_multi_timeout(m_multi, &timeoutMs);
  std::vector<pollfd> sockets;
  for (const auto& [socket, events] : m_sockets) {
    sockets.push_back(pollfd{socket, events, 0});
  }
  m_watcher->HandOver(std::move(sockets), WaitTimeFor(timeoutMs), running);
}

void ConnectionsManager::ProcessDone() {
  int queued = 0;
  while (CURLMsg* message = m_multi != nullptr ? curl_multi_info_read(m_multi, &queued) : nullptr) {
    if (message->msg != CURLMSG_DONE) {
      continue;
    }
    CURL* easy = message->easy_handle;
    const CURLcode result = message->data.result;
    const char* url = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url);
    WriteDebugLine("DONE: " + WithoutQuery(url != nullptr ? url : ""), kConnectionSource, 224);
    curl_multi_remove_handle(m_multi, easy);
    void* kept = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &kept);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, nullptr);
    auto* transfer = static_cast<cUrlData*>(kept);
    if (transfer == nullptr) {
      continue;
    }
    m_active.erase(transfer);
    ScopedObject<cUrlData> held(transfer);
    transfer->Release();  // the private pointer's reference; `held` keeps it for now
    ScopedObject<HttpRequest::Callback> callback = std::move(transfer->callback);
    if (!callback) {
      continue;
    }
    // A transfer cut short (CURLE_PARTIAL_FILE included) brought less than
    // its answer: it is a failure, never a complete answer.
    if (result != CURLE_OK) {
      callback->Fail(HttpRequest::kTransportError, curl_easy_strerror(result));
      continue;
    }
    try {
      callback->OnResponse(HttpRequest::GetResult(*transfer));
    } catch (const std::exception& error) {
      WriteDebugLine(std::string("Result Exception: ") + error.what(), kConnectionSource, 259);
    } catch (...) {
      WriteDebugLine("callback unknown exception!", kConnectionSource, 263);
    }
  }
}

void ConnectionsManager::DropTransfer(cUrlData* transfer, bool cancelled) {
  ScopedObject<cUrlData> held(transfer);
  ScopedObject<HttpRequest::Callback> callback = std::move(transfer->callback);
  if (cancelled && callback) {
    callback->Fail(HttpRequest::kCancelled, "cancelled");
  }
}

void ConnectionsManager::CancelAll() {
  std::set<cUrlData*> active;
  active.swap(m_active);
  for (cUrlData* transfer : active) {
    try {
      ScopedObject<cUrlData> held(transfer);
      if (m_multi != nullptr) {
        curl_multi_remove_handle(m_multi, transfer->easy);
      }
      curl_easy_setopt(transfer->easy, CURLOPT_PRIVATE, nullptr);
      transfer->Release();  // the private pointer's reference
      DropTransfer(transfer, true);
    } catch (...) {
    }
  }
  std::vector<cUrlData*> handedOver;
  {
    std::lock_guard lock(m_handOverLock);
    handedOver.swap(m_handedOver);
  }
  for (cUrlData* transfer : handedOver) {
    DropTransfer(transfer, true);
    transfer->Release();
  }
}

void ConnectionsManager::Shutdown() {
  m_stopping = true;
  CancelAll();
  m_watcher.reset();
  if (m_multi != nullptr) {
    curl_multi_cleanup(m_multi);
    m_multi = nullptr;
  }
  if (m_window != nullptr) {
    SetWindowLongPtr(m_window, GWLP_USERDATA, 0);
    DestroyWindow(m_window);
    m_window = nullptr;
  }
}

}  // namespace httplib
