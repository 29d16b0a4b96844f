#include "platform/maker/peerkit/loopback_sdk.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/maker/peerkit/peerkit_wire.h"

namespace peerkitsdk {

namespace {

constexpr size_t kChunkBytes = 256 * 1024;
constexpr uint64_t kProgressStep = 1u << 20;
// A tablet that got the whole file but never confirms it counts as lost after this.
constexpr auto kResultWait = std::chrono::seconds(30);

}  // namespace

struct LoopbackSdk::Link {
  int id = 0;
  int fd = -1;
  std::string peerUid;
  std::string name;  // the peer uid, or the device uid once bound
  std::string address;
  std::mutex writeMutex;
  std::atomic<bool> alive{true};
  std::thread reader;

  // A frame left half-written breaks the link's framing: the tablet sees the link end.
  void Close() {
    alive = false;
    ::shutdown(fd, SHUT_RDWR);
  }
  // A tablet that takes nothing more is not waited for: it loses its link instead.
  void TellCancelled(uint64_t sessionId) {
    std::lock_guard write(writeMutex);
    if (!wire::WriteFrameUnless(fd, wire::kFileCancel, sessionId, nullptr, 0, [] { return true; })) Close();
  }
};

struct LoopbackSdk::FileSession {
  struct Target {
    std::shared_ptr<Link> link;
    uint64_t offset = 0;
    bool begun = false;
    bool sentAll = false;
    bool finished = false;
    int32_t code = kOk;
  };
  uint64_t sessionId = 0;
  int fd = -1;
  uint64_t size = 0;
  std::string description;
  std::string fileName;
  SendCallbackInterface* callback = nullptr;
  std::mutex mutex;
  std::condition_variable changed;
  std::map<std::string, Target> targets;  // by the name the link had when it joined
  // Read without the lock by a writer that waits for a tablet to take more.
  std::atomic<bool> cancelled{false};

  // The next frames of one target: the file's description first, then one chunk, then
  // the end mark. Gives up on a tablet that stopped reading once the send is cancelled.
  void SendNextChunk(Target& target, std::vector<char>& chunk) {
    Link& link = *target.link;
    const wire::GiveUp giveUp = [this, &link] { return cancelled || !link.alive; };
    std::lock_guard write(link.writeMutex);
    bool ok = true;
    if (!target.begun) {
      const std::string begin = wire::EncodeFileBegin(size, description, fileName);
      ok = wire::WriteFrameUnless(link.fd, wire::kFileBegin, sessionId, begin.data(), begin.size(), giveUp);
      target.begun = true;
    }
    if (ok && target.offset < size) {
      const ssize_t got = ::pread(fd, chunk.data(), chunk.size(), static_cast<off_t>(target.offset));
      ok = got > 0 && wire::WriteFrameUnless(link.fd, wire::kFileData, sessionId, chunk.data(),
                                             static_cast<uint64_t>(got), giveUp);
      if (ok) target.offset += static_cast<uint64_t>(got);
    }
    if (ok && target.offset >= size) {
      ok = wire::WriteFrameUnless(link.fd, wire::kFileEnd, sessionId, nullptr, 0, giveUp);
      target.sentAll = true;
    }
    if (!ok) link.Close();
  }
};

LoopbackSdk& LoopbackSdk::Instance() {
  static auto* instance = new LoopbackSdk;
  return *instance;
}

void LoopbackSdk::Record(const std::string& call) {
  std::lock_guard lock(m_mutex);
  m_calls.push_back(call);
}

bool LoopbackSdk::Start(const std::string& name, const std::string& ip, uint16_t port) {
  std::lock_guard lock(m_mutex);
  m_calls.push_back("Start " + name + " " + ip + " " + std::to_string(port));
  if (!m_startResult) return false;
  if (m_running) return true;
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  if (inet_pton(AF_INET, ip.empty() ? "0.0.0.0" : ip.c_str(), &address.sin_addr) != 1 ||
      ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 64) != 0) {
    ::close(listener);
    return false;
  }
  socklen_t length = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  m_port = ntohs(address.sin_port);
  m_listener = listener;
  m_running = true;
  m_acceptThread = std::thread([this, listener] { AcceptLoop(listener); });
  return true;
}

int LoopbackSdk::Stop() {
  std::unique_lock lock(m_mutex);
  m_calls.push_back("Stop");
  if (m_stopResult != 0) return m_stopResult;
  if (!m_running) return 0;
  m_running = false;
  ::shutdown(m_listener, SHUT_RDWR);
  ::close(m_listener);
  m_listener = -1;
  auto links = std::move(m_links);
  m_links.clear();
  for (auto& [id, session] : m_sessions) {
    std::lock_guard sessionLock(session->mutex);
    session->cancelled = true;
    session->changed.notify_all();
  }
  std::thread acceptThread = std::move(m_acceptThread);
  lock.unlock();
  acceptThread.join();
  for (auto& [id, link] : links) {
    link->alive = false;
    ::shutdown(link->fd, SHUT_RDWR);
  }
  for (auto& [id, link] : links) {
    if (link->reader.joinable()) link->reader.join();
    ::close(link->fd);
  }
  lock.lock();
  m_sessionsChanged.wait(lock, [this] { return m_sessions.empty(); });
  std::vector<std::thread> senders = TakeEndedSenders();
  lock.unlock();
  for (std::thread& sender : senders) sender.join();
  // Nothing of this run is reported after Stop: callers may free their callbacks then.
  m_delivery.WaitIdle();
  return 0;
}

std::vector<std::thread> LoopbackSdk::TakeEndedSenders() { return std::exchange(m_endedSenders, {}); }

void LoopbackSdk::AcceptLoop(int listener) {
  for (;;) {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    const int fd = ::accept4(listener, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    auto link = std::make_shared<Link>();
    link->fd = fd;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
    link->address = std::string(text) + ":" + std::to_string(ntohs(peer.sin_port));
    std::lock_guard lock(m_mutex);
    if (!m_running) {
      ::close(fd);
      continue;
    }
    link->id = m_nextLinkId++;
    m_links[link->id] = link;
    link->reader = std::thread([this, link] { ReadLoop(link); });
  }
}

void LoopbackSdk::ReadLoop(std::shared_ptr<Link> link) {
  wire::FrameHeader header{};
  std::string payload;
  bool helloSeen = false;
  while (wire::ReadFrame(link->fd, header, payload)) {
    if (header.type == wire::kHello && !helloSeen) {
      helloSeen = true;
      std::string name;
      {
        std::lock_guard lock(m_mutex);
        link->peerUid = link->name = payload;
        name = link->name;
      }
      m_delivery.Post([this, name] {
        if (auto* callback = m_statusCallback) callback->OnClientConnected(name);
      });
    } else if (header.type == wire::kCmd && helloSeen) {
      std::string name;
      {
        std::lock_guard lock(m_mutex);
        name = link->name;
      }
      const uint64_t sessionId = header.sessionId;
      m_delivery.Post([this, name, sessionId, text = payload] {
        if (auto* callback = m_cmdCallback) callback->OnCmdArrive(sessionId, name, text.c_str(), static_cast<int>(text.size()));
      });
    } else if (header.type == wire::kFileResult && payload.size() >= sizeof(uint32_t)) {
      uint32_t code = 0;
      std::memcpy(&code, payload.data(), sizeof code);
      std::shared_ptr<FileSession> session;
      {
        std::lock_guard lock(m_mutex);
        const auto found = m_sessions.find(header.sessionId);
        if (found != m_sessions.end()) session = found->second;
      }
      if (!session) continue;
      std::lock_guard lock(session->mutex);
      for (auto& [name, target] : session->targets) {
        if (target.link == link && !target.finished) {
          target.finished = true;
          target.code = static_cast<int32_t>(code);
        }
      }
      session->changed.notify_all();
    }
  }
  link->alive = false;
  std::string name;
  bool announce;
  {
    std::lock_guard lock(m_mutex);
    name = link->name;
    // A link whose name another live link has taken over ends silently: the device is
    // still there.
    announce = m_running && helloSeen && !FindLink(name);
    for (auto& [id, session] : m_sessions) {
      std::lock_guard sessionLock(session->mutex);
      session->changed.notify_all();
    }
  }
  if (announce) {
    m_delivery.Post([this, name] {
      if (auto* callback = m_statusCallback) callback->OnClientDisconnected(name, kLinkLost);
    });
  }
}

std::shared_ptr<LoopbackSdk::Link> LoopbackSdk::FindLink(const std::string& uid) {
  for (auto& [id, link] : m_links) {
    if (link->alive && link->name == uid) return link;
  }
  return nullptr;
}

bool LoopbackSdk::BindClient(const std::string& peerUid, const std::string& deviceUid, ClientBindCallbackInterface*) {
  std::lock_guard lock(m_mutex);
  m_calls.push_back("BindClient " + peerUid + " " + deviceUid);
  if (!m_bindResult || deviceUid.empty()) return false;
  std::shared_ptr<Link> link;
  for (auto& [id, candidate] : m_links) {
    if (candidate->alive && candidate->peerUid == peerUid) link = candidate;
  }
  if (!link) return false;
  // A device uid names one live link. Only the same peer linking up again (its old link
  // not yet seen closed) may take the name over; the old link is then closed.
  for (auto& [id, other] : m_links) {
    if (other == link || !other->alive || other->name != deviceUid) continue;
    if (other->peerUid != peerUid) return false;
    other->alive = false;
    ::shutdown(other->fd, SHUT_RDWR);
  }
  link->name = deviceUid;
  return true;
}

uint64_t LoopbackSdk::CreateSessionId() { return m_nextSession.fetch_add(1); }

void LoopbackSdk::DeliverCompleteAll(SendCallbackInterface* callback, uint64_t sessionId, std::set<std::string> all,
                                     std::set<std::string> failed) {
  bool drop;
  {
    std::lock_guard lock(m_mutex);
    drop = m_dropCompleteAll;
  }
  if (drop || !callback) return;
  const int32_t errcode = failed.empty() ? kOk : kLinkLost;
  m_delivery.Post([callback, sessionId, all = std::move(all), failed = std::move(failed), errcode] {
    callback->OnSendCompleteAll(sessionId, all, failed, errcode);
  });
}

uint64_t LoopbackSdk::SendCmd(uint64_t sessionId, const std::set<std::string>& uids, const char* text, int length,
                              int, SendCallbackInterface* callback) {
  std::vector<std::pair<std::string, std::shared_ptr<Link>>> targets;
  {
    std::lock_guard lock(m_mutex);
    if (!m_running) return kNotRunning;
    if (m_refuseSends) return kRefused;
    for (const auto& uid : uids) targets.emplace_back(uid, FindLink(uid));
  }
  std::set<std::string> failed;
  for (auto& [uid, link] : targets) {
    bool sent = false;
    if (link) {
      std::lock_guard write(link->writeMutex);
      sent = wire::WriteFrame(link->fd, wire::kCmd, sessionId, text, length > 0 ? static_cast<uint64_t>(length) : 0);
    }
    if (!sent) failed.insert(uid);
  }
  DeliverCompleteAll(callback, sessionId, uids, failed);
  return sessionId;
}

uint64_t LoopbackSdk::SendFile(uint64_t sessionId, const std::set<std::string>& uids, const char* utf8Path,
                               const char* text, int length, int, SendCallbackInterface* callback) {
  auto session = std::make_shared<FileSession>();
  session->sessionId = sessionId;
  session->callback = callback;
  if (text && length > 0) session->description.assign(text, static_cast<size_t>(length));
  const std::string path = utf8Path ? utf8Path : "";
  session->fileName = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  std::lock_guard lock(m_mutex);
  if (!m_running) return kNotRunning;
  if (m_refuseSends) return kRefused;
  if (m_sessions.count(sessionId)) return kRefused;  // that session still sends
  session->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (session->fd < 0 || ::fstat(session->fd, &st) != 0) {
    if (session->fd >= 0) ::close(session->fd);
    return kFileUnreadable;
  }
  session->size = static_cast<uint64_t>(st.st_size);
  for (const auto& uid : uids) session->targets[uid].link = FindLink(uid);
  m_sessions[sessionId] = session;
  // A sender hands itself over as ended under this lock, the last time it uses it.
  for (std::thread& ended : TakeEndedSenders()) ended.join();
  m_senders[sessionId] = std::thread([this, session] { RunSession(session); });
  return sessionId;
}

int LoopbackSdk::AddReceiver(uint64_t sessionId, const std::string& uid) {
  std::lock_guard lock(m_mutex);
  const auto found = m_sessions.find(sessionId);
  if (found == m_sessions.end()) return kNoSuchTarget;
  auto link = FindLink(uid);
  if (!link) return kNoSuchTarget;
  std::lock_guard sessionLock(found->second->mutex);
  if (found->second->cancelled || found->second->targets.count(uid)) return kRefused;
  found->second->targets[uid].link = link;
  found->second->changed.notify_all();
  return 0;
}

void LoopbackSdk::CancelSend(uint64_t sessionId) {
  std::lock_guard lock(m_mutex);
  m_calls.push_back("CancelSend " + std::to_string(sessionId));
  const auto found = m_sessions.find(sessionId);
  if (found == m_sessions.end()) return;
  std::lock_guard sessionLock(found->second->mutex);
  found->second->cancelled = true;
  found->second->changed.notify_all();
}

// Sends the file to every target from its own offset, so a late receiver catches up in
// the same session; then waits for each tablet's confirmation. The session's lock is
// not held while writing, so a cancel, a new receiver or a confirmation never waits for
// a tablet that stopped reading; only this thread touches a target's offset and marks.
void LoopbackSdk::RunSession(std::shared_ptr<FileSession> session) {
  std::vector<char> chunk(kChunkBytes);
  std::unique_lock lock(session->mutex);
  auto lastActivity = std::chrono::steady_clock::now();
  for (;;) {
    bool anyOpen = false;
    std::vector<std::pair<std::string, FileSession::Target*>> sending;
    std::vector<std::shared_ptr<Link>> toTell;
    std::vector<std::pair<std::string, int32_t>> newlyFailed;
    for (auto& [name, target] : session->targets) {
      if (target.finished) continue;
      if (!target.link || !target.link->alive || session->cancelled) {
        target.finished = true;
        target.code = session->cancelled ? kCancelled : kLinkLost;
        if (target.link && target.link->alive) toTell.push_back(target.link);
        newlyFailed.emplace_back(name, target.code);
        continue;
      }
      anyOpen = true;
      if (!target.sentAll) sending.emplace_back(name, &target);
    }
    lock.unlock();
    for (auto& link : toTell) link->TellCancelled(session->sessionId);
    std::map<std::string, uint32_t> progress;
    for (auto& [name, target] : sending) {
      const uint64_t before = target->offset;
      session->SendNextChunk(*target, chunk);
      if (before / kProgressStep != target->offset / kProgressStep || target->sentAll) {
        progress[name] = static_cast<uint32_t>(std::min<uint64_t>(target->offset, UINT32_MAX));
      }
    }
    SendCallbackInterface* callback = session->callback;
    const uint64_t sessionId = session->sessionId;
    if (!progress.empty() && callback) {
      m_delivery.Post([callback, sessionId, progress] { callback->OnSendProgress(sessionId, progress); });
    }
    for (auto& [name, code] : newlyFailed) {
      if (callback) m_delivery.Post([callback, sessionId, name, code] { callback->OnSendFailed(sessionId, name, code, 0); });
    }
    lock.lock();
    if (!anyOpen) break;
    if (!sending.empty()) {
      lastActivity = std::chrono::steady_clock::now();
      continue;
    }
    session->changed.wait_for(lock, std::chrono::milliseconds(100));
    if (std::chrono::steady_clock::now() - lastActivity > kResultWait) {
      for (auto& [name, target] : session->targets) {
        if (!target.finished) target.link->alive = false;
      }
    }
  }
  std::set<std::string> all, failed;
  for (auto& [name, target] : session->targets) {
    all.insert(name);
    if (target.code != kOk) failed.insert(name);
  }
  lock.unlock();
  ::close(session->fd);
  DeliverCompleteAll(session->callback, session->sessionId, all, failed);
  std::lock_guard registry(m_mutex);
  m_sessions.erase(session->sessionId);
  const auto self = m_senders.find(session->sessionId);
  m_endedSenders.push_back(std::move(self->second));
  m_senders.erase(self);
  m_sessionsChanged.notify_all();
}

void LoopbackSdk::SetStatusChangeCallback(StatusChangeCallbackInterface* callback) {
  Record("SetStatusChangeCallback");
  m_statusCallback = callback;
}
void LoopbackSdk::SetConnectionStatusCallback(ConnectionStatusCallbackInterface*) { Record("SetConnectionStatusCallback"); }
void LoopbackSdk::SetBroadcastArriveCallback(BroadcastArriveCallbackInterface*) { Record("SetBroadcastArriveCallback"); }
void LoopbackSdk::SetCmdArriveCallback(CmdArriveCallbackInterface* callback) {
  Record("SetCmdArriveCallback");
  m_cmdCallback = callback;
}
void LoopbackSdk::SetCmdExArriveCallback(CmdExArriveCallbackInterface*) { Record("SetCmdExArriveCallback"); }
void LoopbackSdk::SetDataArriveCallback(DataArriveCallbackInterface*) { Record("SetDataArriveCallback"); }
void LoopbackSdk::SetFileArriveCallback(FileArriveCallbackInterface*) { Record("SetFileArriveCallback"); }
void LoopbackSdk::SetSdkExceptionCallback(SdkExceptionCallbackInterface*) { Record("SetSdkExceptionCallback"); }
void LoopbackSdk::SetLogPath(const std::string& logFolder, const std::string& sdkLogPath) {
  Record("SetLogPath " + logFolder + " " + sdkLogPath);
}

std::string LoopbackSdk::GetClientAddress(const std::string& uid) {
  std::lock_guard lock(m_mutex);
  for (auto& [id, link] : m_links) {
    if (link->name == uid || link->peerUid == uid) return link->address;
  }
  return {};
}

void LoopbackSdk::SetBroadcastPort(uint16_t port) { Record("SetBroadcastPort " + std::to_string(port)); }
void LoopbackSdk::PrepareStart() { Record("PrepareStart"); }
void LoopbackSdk::PrepareStartInternal() { Record("PrepareStartInternal"); }

uint16_t LoopbackSdk::BoundPort() {
  std::lock_guard lock(m_mutex);
  return m_port;
}
void LoopbackSdk::WaitIdle() { m_delivery.WaitIdle(); }
std::vector<std::string> LoopbackSdk::Calls() {
  std::lock_guard lock(m_mutex);
  return m_calls;
}
void LoopbackSdk::SetStartResult(bool ok) {
  std::lock_guard lock(m_mutex);
  m_startResult = ok;
}
void LoopbackSdk::SetStopResult(int code) {
  std::lock_guard lock(m_mutex);
  m_stopResult = code;
}
void LoopbackSdk::SetBindResult(bool ok) {
  std::lock_guard lock(m_mutex);
  m_bindResult = ok;
}
void LoopbackSdk::SetRefuseSends(bool refuse) {
  std::lock_guard lock(m_mutex);
  m_refuseSends = refuse;
}
void LoopbackSdk::SetDropCompleteAll(bool drop) {
  std::lock_guard lock(m_mutex);
  m_dropCompleteAll = drop;
}
void LoopbackSdk::SeedSessionIds(uint64_t next) { m_nextSession = next; }

SdkInterface* SdkFactory::GetInstance() { return &LoopbackSdk::Instance(); }
SdkInternalInterface* SdkFactory::GetSdkInternalInterface() { return &LoopbackSdk::Instance(); }
LoopbackControl* SdkFactory::GetLoopbackControl() { return &LoopbackSdk::Instance(); }

}  // namespace peerkitsdk
