#include "remote/link/heartbeat_manager.h"

#include <chrono>

#include "core/log/log.h"
#include "core/thread/singleton.h"
#include "remote/packet/remote_packet.h"
#include "remote/users/mobile_user_registry.h"

namespace {

uint64_t SteadyMilliseconds() {
  return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count());
}

// How often the waiting thread looks at the clock: a stepped clock's jump is
// seen this soon, and a stop at once (it wakes the wait).
constexpr std::chrono::milliseconds kClockLook{300};

unsigned long long Ull(uint64_t tick) { return tick; }

void LogLine(const wchar_t* format, auto... values) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, format, values...);
}

}  // namespace

CHeartbeatManager* CHeartbeatManager::GetInstance() { return orva::CSingleton<CHeartbeatManager>::GetInstance(); }

CHeartbeatManager::CHeartbeatManager() : CHeartbeatManager(SteadyMilliseconds) {}

// The registry the heartbeat thread looks phones up in goes after this one at exit.
CHeartbeatManager::CHeartbeatManager(Clock clock) : m_clock(std::move(clock)) { CMobileUserRegistry::GetInstance(); }

CHeartbeatManager::~CHeartbeatManager() { Stop(); }

void CHeartbeatManager::SetClock(Clock clock) {
  if (!m_thread.joinable()) {
    m_clock = std::move(clock);
  }
}

void CHeartbeatManager::Start() {
  if (m_thread.joinable()) {
    return;
  }
  {
    std::lock_guard lock(m_stopLock);
    m_stop = false;
  }
  m_thread = std::thread([this] { HeartbeatThread(); });
}

void CHeartbeatManager::Stop() {
  {
    std::lock_guard lock(m_stopLock);
    m_stop = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) {
    m_thread.join();
  }
  std::scoped_lock lock(m_pendingLock, m_tableLock);
  m_pending.clear();
  m_entries.clear();
}

void CHeartbeatManager::HeartbeatThread() {
  for (;;) {
    uint64_t next = Now() + kHeartbeatPassMs;
    try {
      next = RunPass();
    } catch (...) {
      LogLine(L"CHeartbeatManager::HeartbeatThread, Catch Exception");
    }
    std::unique_lock lock(m_stopLock);
    while (!m_stop && Now() < next) {
      m_wake.wait_for(lock, kClockLook);
    }
    if (m_stop) {
      break;
    }
  }
  LogLine(L"HeartbeatThread Exit");
}

void CHeartbeatManager::Register(int32_t first, int32_t second, uint32_t key) {
  const uint64_t tick = Now();
  std::lock_guard lock(m_pendingLock);
  m_pending.push_back({first, second, key, tick});
}

template <typename Change>
void CHeartbeatManager::UpdateEntry(uint32_t key, Change change) {
  std::lock_guard lock(m_tableLock);
  auto it = m_entries.find(key);
  if (it != m_entries.end()) {
    change(it->second);
  }
}

void CHeartbeatManager::SetLastTick(uint32_t key, uint64_t tick) {
  UpdateEntry(key, [tick](SClient& client) { client.lastTick = tick; });
}

void CHeartbeatManager::MarkClosed(uint32_t key) {
  const uint64_t now = Now();
  UpdateEntry(key, [now](SClient& client) { client.closeTick = now; });
}

void CHeartbeatManager::Merge(uint64_t now) {
  std::vector<SRegistration> pending;
  {
    std::lock_guard lock(m_pendingLock);
    pending.swap(m_pending);
  }
  std::lock_guard lock(m_tableLock);
  for (const SRegistration& registration : pending) {
    // A new registration outlives any close mark it follows.
    m_entries[registration.key] = {registration.first, registration.second, registration.tick, now, std::nullopt};
  }
}

uint64_t CHeartbeatManager::RunPass() {
  Merge(Now());
  std::vector<uint32_t> silent;
  std::vector<uint32_t> alive;
  uint64_t now = 0;
  {
    std::lock_guard lock(m_tableLock);
    now = Now();
    for (auto it = m_entries.begin(); it != m_entries.end();) {
      const uint32_t key = it->first;
      const SClient& client = it->second;
      if (client.closeTick && *client.closeTick >= client.connectTick) {
        LogLine(L"CHeartbeatManager Client Closed, uid:%u, LastTick:%llu, CurTick:%llu, ConnTick:%llu, CloseTick:%llu",
                key, Ull(client.lastTick), Ull(now), Ull(client.connectTick), Ull(*client.closeTick));
        it = m_entries.erase(it);
      } else if (now >= client.lastTick + kHeartbeatTimeoutMs) {
        LogLine(L"CHeartbeatManager Client Timeout, uid:%u, LastTick:%llu, CurTick:%llu", key, Ull(client.lastTick),
                Ull(now));
        silent.push_back(key);
        it = m_entries.erase(it);
      } else {
        alive.push_back(key);
        ++it;
      }
    }
  }
  for (uint32_t key : silent) CloseSilentPhone(key);
  for (uint32_t key : alive) {
    CRemotePacket heartbeat;
    heartbeat.SetTargetUid(key);
    heartbeat.SendBarePacket(7, 1, -1);
  }
  return now + kHeartbeatPassMs;
}

void CHeartbeatManager::CloseSilentPhone(uint32_t key) {
  std::optional<CMobileUser> user = CMobileUserRegistry::GetInstance()->Find(key);
  if (!user || user->socket == kNoPhoneSocket) {
    LogLine(L"CHeartbeatClient::CloseClient Failed, uid:%u", key);
    return;
  }
  // The relay keeps its own heartbeat and decides about its connections.
  if (user->connectionKind == kConnectionKindRelay) {
    return;
  }
  CloseRemoteConnection(user->connectionKind, user->socket);
}
