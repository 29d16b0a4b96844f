// Watches the phones that asked for heartbeats (7/4). Its thread runs a pass
// every 10 s: it merges new registrations, drops phones whose connection was
// reported closed, closes the LAN or Bluetooth connection of a phone silent
// for 25 s (a relay phone is only dropped: the relay beats on its own), and
// sends every other watched phone a heartbeat 7/1 (key 0: every phone).
//
// Entries are keyed by the phone's user id; callers that hold only a socket
// look its user up in the registry first. Ticks are 64-bit milliseconds of a
// monotonic clock that tests replace with a stepped one, so no test waits out
// the real intervals. The processor thread registers and refreshes, the
// transports mark closes, the heartbeat thread passes; registrations go
// through a short pending list so the processor waits on nothing long. The
// pass closes connections and sends outside its locks, because a close runs
// the transports' close callback, which marks closes here.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

inline constexpr uint64_t kHeartbeatPassMs = 10000;
inline constexpr uint64_t kHeartbeatTimeoutMs = 25000;

class CHeartbeatManager {
 public:
  using Clock = std::function<uint64_t()>;  // monotonic milliseconds

  static CHeartbeatManager* GetInstance();
  CHeartbeatManager();
  explicit CHeartbeatManager(Clock clock);
  ~CHeartbeatManager();
  CHeartbeatManager(const CHeartbeatManager&) = delete;
  CHeartbeatManager& operator=(const CHeartbeatManager&) = delete;

  // Only while the thread is not running.
  void SetClock(Clock clock);
  void Start();
  // Ends the thread and forgets every phone; Start may follow.
  void Stop();

  void Register(int32_t first, int32_t second, uint32_t key);
  void SetLastTick(uint32_t key, uint64_t tick);
  void MarkClosed(uint32_t key);
  uint64_t Now() const { return m_clock(); }

  // One pass; returns the tick the next one is due (kHeartbeatPassMs after
  // the entries were judged).
  uint64_t RunPass();

 private:
  struct SRegistration {
    int32_t first = 0;
    int32_t second = 0;
    uint32_t key = 0;
    uint64_t tick = 0;
  };
  struct SClient {
    int32_t first = 0;
    int32_t second = 0;
    uint64_t lastTick = 0;
    uint64_t connectTick = 0;
    std::optional<uint64_t> closeTick;
  };

  void HeartbeatThread();
  void Merge(uint64_t now);
  template <typename Change>
  void UpdateEntry(uint32_t key, Change change);
  static void CloseSilentPhone(uint32_t key);

  Clock m_clock;
  std::mutex m_pendingLock;
  std::vector<SRegistration> m_pending;
  std::mutex m_tableLock;
  std::map<uint32_t, SClient> m_entries;
  std::mutex m_stopLock;
  std::condition_variable m_wake;
  bool m_stop = false;
  std::thread m_thread;
};
