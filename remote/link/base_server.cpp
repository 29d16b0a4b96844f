/*
 * Accepts phone connections, passes the frames they send to a data callback and sends framed
 * packets back. One thread accepts, one runs the socket service's completions, and one closes
 * connections that do not log on in time. They share the client and unlogged maps under m_lock; a
 * client is looked up by id and held by shared pointer, so it outlives its removal while in use.
 * Timeouts, socket errors, too many unsent bytes and Stop all end in CloseClient. Stop takes
 * things down in a fixed order, after which Start may be called again.
 */
#include "remote/link/base_server.h"

#include <unistd.h>

#include <algorithm>

#include "core/log/log.h"
#include "remote/link/packet_framing.h"
#include "remote/link/socket_options.h"

CBaseServer::CBaseServer(int connectionKind, ListenerFactory factory)
    : m_kind(connectionKind), m_factory(std::move(factory)) {}

CBaseServer::~CBaseServer() { Stop(); }

// To be called before Start, because the server's threads read both callbacks without a lock.
void CBaseServer::SetCallbacks(DataCallback onData, CloseCallback onClosed) {
  m_onData = std::move(onData);
  m_onClosed = std::move(onClosed);
}

bool CBaseServer::Start() {
  if (m_listener) {
    return true;
  }
  // The listener comes first, so a failure leaves no thread behind and a later Start can try
  // again.
  m_listener = m_factory();
  if (!m_listener) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"phone server kind %d: cannot listen, not started", m_kind);
    return false;
  }
  m_port = m_listener->Port();
  m_service = std::make_unique<CSocketService>(CSocketService::EThread::kRunByOwner);
  // Set before the watch thread starts, which would otherwise find it false and end at once. The
  // service must likewise exist before the accept thread adopts a socket onto it.
  m_watching = true;
  m_watchThread = std::thread([this] { LogonWatch(); });
  m_workThread = std::thread([this] { IOCPWorkThread(); });
  m_acceptThread = std::thread([this] { AcceptLoop(); });
  return true;
}

void CBaseServer::Stop() {
  if (!m_listener) {
    return;
  }
  // Accepting ends first, so no client can be added after the list of open ones is taken below.
  m_listener->Close();
  m_acceptThread.join();
  {
    std::lock_guard lock(m_lock);
    // Changed under the lock, so the watcher cannot test the old value and then sleep through the
    // wake-up.
    m_watching = false;
  }
  m_watchWake.notify_all();
  m_watchThread.join();
  std::vector<PhoneSocket> open;
  {
    std::lock_guard lock(m_lock);
    // The ids are copied because CloseClient erases from the map being walked.
    for (const auto& [id, client] : m_clients) open.push_back(id);
  }
  // No socket may outlive the service it runs on: each closed client is let go
  // here, and those its pending operations hold go with the service below. The
  // closes run on the worker before it ends.
  for (PhoneSocket id : open) CloseClient(id);
  m_service->Stop();
  m_workThread.join();
  m_service.reset();
  m_listener.reset();
}

void CBaseServer::AcceptLoop() {
  for (;;) {
    const int descriptor = m_listener->Accept();
    if (descriptor < 0) {
      return;
    }
    SendSmallPacketsAtOnce(descriptor);
    auto client = std::make_shared<SClient>();
    client->socket = CStreamSocket::Adopt(*m_service, descriptor);
    const PhoneSocket id = NewConnectionId();
    PhoneSocket crowdedOut = kNoPhoneSocket;
    {
      std::lock_guard lock(m_lock);
      // Registered before the first receive is posted, since OnReceived drops data for an id it
      // cannot find.
      m_clients[id] = client;
      crowdedOut = AddUnlogged(id);
    }
    // The watcher may be sleeping without a deadline because nobody was waiting for a logon.
    m_watchWake.notify_all();
    if (crowdedOut != kNoPhoneSocket) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"phone %d: %u connections wait for their logon, closed",
               int(crowdedOut), unsigned(m_limits.unloggedConnections));
      CloseClient(crowdedOut);
    }
    PostReceive(id, client);
  }
}

PhoneSocket CBaseServer::AddUnlogged(PhoneSocket id) {
  // Only names the connection to give up; CloseClient removes it. With a limit of 4 and four
  // waiting, a fifth is added and the oldest closed, leaving four. The test for empty covers a
  // limit of 0.
  const PhoneSocket oldest =
      m_unlogged.size() >= m_limits.unloggedConnections && !m_unlogged.empty() ? m_unlogged.begin()->first
                                                                               : kNoPhoneSocket;
  m_unlogged.emplace(id, std::chrono::steady_clock::now() + m_limits.logonTimeout);
  return oldest;
}

void CBaseServer::MarkLoggedOn(PhoneSocket socket) {
  std::lock_guard lock(m_lock);
  // The watcher needs no wake-up: at the old deadline it looks at the map again. A logon that
  // comes after the watcher has taken the entry out is too late, and the connection is still
  // closed.
  m_unlogged.erase(socket);
}

// Ids grow with each accept and every connection gets the same time, so the
// first waiting connection is always the next to run out of time.
void CBaseServer::LogonWatch() {
  std::unique_lock lock(m_lock);
  while (m_watching) {
    if (m_unlogged.empty()) {
      m_watchWake.wait(lock);
      continue;
    }
    // Copied, not referenced, because the entry may be erased while the wait has released the
    // lock.
    const auto [id, deadline] = *m_unlogged.begin();
    if (std::chrono::steady_clock::now() < deadline) {
      m_watchWake.wait_until(lock, deadline);
      continue;
    }
    m_unlogged.erase(m_unlogged.begin());
    // CloseClient takes the lock itself and runs the close callback, so the watcher lets go first
    // and tests m_watching again afterwards.
    lock.unlock();
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"phone %d: no logon within %d ms, closed", int(id),
             int(m_limits.logonTimeout.count()));
    CloseClient(id);
    lock.lock();
  }
}

void CBaseServer::PostReceive(PhoneSocket id, const std::shared_ptr<SClient>& client) {
  // The receive writes into the client's buffer until it completes, so the
  // client lives at least that long, even when it was closed meanwhile.
  client->socket->Receive(client->buffer.FreeSpace(), client->buffer.FreeSize(),
                          [this, id, client](int error, size_t bytes) { OnReceived(id, error, bytes); });
}

// The socket service's completions are this server's port: they run here, as
// the reads finish, with no further hand-over.
void CBaseServer::IOCPWorkThread() { m_service->Run(); }

void CBaseServer::OnReceived(PhoneSocket id, int error, size_t bytes) {
  // Zero bytes mean the phone ended the stream. A client that was already closed is not found
  // again, so this does nothing then.
  if (error != 0 || bytes == 0) {
    CloseClient(id);
    return;
  }
  std::shared_ptr<SClient> client;
  {
    std::lock_guard lock(m_lock);
    auto it = m_clients.find(id);
    if (it == m_clients.end()) {
      // No new receive is posted, which ends the chain for a closed client and releases the
      // reference the last one held.
      return;
    }
    client = it->second;
    // The data callback runs with m_lock held, so accepts, lookups and closes on other threads
    // wait until it returns.
    client->buffer.Commit(bytes, [this, id](const uint8_t* frame) {
      if (m_onData) m_onData(id, m_kind, frame);
    });
  }
  PostReceive(id, client);
}

std::shared_ptr<CBaseServer::SClient> CBaseServer::FindClient(PhoneSocket id) {
  std::lock_guard lock(m_lock);
  auto it = m_clients.find(id);
  return it == m_clients.end() ? nullptr : it->second;
}

bool CBaseServer::HasClient(PhoneSocket socket) { return FindClient(socket) != nullptr; }

bool CBaseServer::SendPacket(PhoneSocket socket, const uint8_t* data, size_t size) {
  const std::span<const uint8_t> payload(data, size);
  return SendPacketParts(socket, PacketParts(&payload, 1));
}

bool CBaseServer::SendPacketParts(PhoneSocket socket, PacketParts parts) {
  // The frame is told by the payload's first word.
  if (parts.empty() || parts.front().size() < 4) {
    return IRemoteConnection::SendPacketParts(socket, parts);
  }
  size_t size = 0;
  for (const auto& part : parts) size += part.size();
  // The prefix depends on the total size of the parts, so they go out as one frame however the
  // payload is split.
  const auto prefix = FramePrefix(parts.front().data(), size);
  auto client = FindClient(socket);
  if (!prefix || !client) {
    return false;
  }
  const size_t bytes = prefix->size + size;
  // Adding before comparing makes concurrent senders see each other's bytes. If 100 bytes are
  // pending and two threads add 50 each, one of them sees 200.
  if (client->pendingBytes.fetch_add(bytes) + bytes > kMaxPendingSendBytes) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"phone %d: %u bytes unsent, closed", int(socket),
             unsigned(client->pendingBytes.load()));
    CloseClient(socket);
    return false;
  }
  // Written from the caller's bytes where the socket takes them at once, so a
  // large write is neither copied nor handed to the worker.
  std::vector<CStreamSocket::Bytes> wire;
  wire.reserve(parts.size() + 1);
  wire.emplace_back(prefix->bytes, prefix->size);
  wire.insert(wire.end(), parts.begin(), parts.end());
  // A weak reference, so this callback does not keep a closed client alive; once the client is
  // gone there is no count left to lower.
  std::weak_ptr<SClient> weak = client;
  client->socket->Send(wire, [this, weak, socket, bytes](int error, size_t) {
    if (auto alive = weak.lock()) {
      bool roomy = false;
      {
        // The count drops under roomLock so that a waiter cannot check it, miss the notification
        // and sleep on. Waiters are woken only once the count is down to the largest room wanted.
        std::lock_guard lock(alive->roomLock);
        alive->pendingBytes -= bytes;
        roomy = alive->waiters > 0 && alive->pendingBytes.load() <= alive->roomWanted;
      }
      if (roomy) alive->roomFreed.notify_all();
    }
    if (error != 0) CloseClient(socket);
  });
  return true;
}

size_t CBaseServer::PendingSendBytes(PhoneSocket socket) {
  auto client = FindClient(socket);
  return client ? client->pendingBytes.load() : 0;
}

bool CBaseServer::WaitForSendRoom(PhoneSocket socket, size_t room, std::chrono::microseconds patience) {
  auto client = FindClient(socket);
  if (!client) {
    // With the client gone there is nothing to wait for; false is kept for patience running out.
    return true;
  }
  std::unique_lock lock(client->roomLock);
  // Holds the largest room among the waiters. With 1000 and 4000 wanted it is 4000, so 3500
  // pending bytes wake both: the second returns, the first checks its own limit and waits on.
  client->roomWanted = client->waiters++ == 0 ? room : std::max(client->roomWanted, room);
  const bool roomy = client->roomFreed.wait_for(lock, patience, [&] { return client->pendingBytes.load() <= room; });
  if (--client->waiters == 0) client->roomWanted = 0;
  return roomy;
}

void CBaseServer::CloseClient(PhoneSocket socket) {
  std::shared_ptr<SClient> client;
  {
    std::lock_guard lock(m_lock);
    auto it = m_clients.find(socket);
    if (it == m_clients.end()) {
      return;
    }
    client = it->second;
    // Erasing under the lock decides who closes: of several threads closing one id, the one that
    // finds it goes on, so the close callback runs once per connection.
    m_clients.erase(it);
    m_unlogged.erase(socket);
  }
  // The local reference keeps the client alive here although the map has let it go.
  client->socket->HardClose();
  if (m_onClosed) {
    m_onClosed(socket, m_kind);
  }
}
