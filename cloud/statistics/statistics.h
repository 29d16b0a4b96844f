// The one reporter of usage events to the statistics service.
//
// CStatistics knows the device, the program version, the installation
// channel and the signed-in user, turns an event id and its parameters into a
// record, and sends it as its own lowest-priority request through the engine
// the cloud layer was initialised with; replies are ignored and nothing is
// retried. The exit event (1011) cannot be sent while the program closes: it
// is written to a file and sent by the next start's Init. Events 1201 and 1202
// begin and end a session; the end record carries the session's seconds.
//
// Reports come from the user-interface thread and from the presentation
// workers, and the account handlers set the user id on the user-interface
// thread: every field is guarded by the reporter's lock, which is never held
// while a request is queued. Replies arrive on the user-interface thread.
// GetInstance makes the program's reporter on first use; it lives until exit.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "cloud/statistics/statistics_record.h"
#include "core/identity/adapter_list.h"

class CStatistics {
 public:
  static constexpr int32_t kEventExit = 1011;
  static constexpr int32_t kEventSessionStart = 1201;
  static constexpr int32_t kEventSessionEnd = 1202;

  using Clock = std::function<int64_t()>;  // seconds since 1970
  using AdapterSource = std::function<std::vector<SAdapterInfo>()>;

  static CStatistics* GetInstance();

  // On the system clock and the system's adapters.
  CStatistics();
  CStatistics(const CStatistics&) = delete;
  CStatistics& operator=(const CStatistics&) = delete;

  // Device id, re-sending of the cached records, version, channel. 1; 0 when
  // Version.dat cannot be opened (the device id is set and the cache sent by then).
  int Init();
  // Builds and sends the record (the exit record is cached instead); 0 when
  // there is no engine and nothing happened, else 1.
  int ReportEvent(int32_t eventId, const StatisticsParameters* parameters = nullptr);
  // A record whose event id is a text, for userId (0: the reporter's user); never cached.
  void PostEventData(const std::wstring& eventId, int32_t userId);

  // Set by the sign-in handlers, 0 after signing out.
  void SetUserId(int32_t userId);
  int32_t UserId() const;

  void SetClock(Clock clock);
  void SetAdapterSource(AdapterSource source);

  SStatisticsIdentity Identity() const;

 private:
  void AddSessionTime(int32_t eventId, int64_t now, StatisticsParameters& added);
  void AddRunTime(int64_t now, StatisticsParameters& added);
  uint32_t Send(const std::string& body);
  bool OnReply(void* argument);
  bool ReadVersion();
  void ReadChannel();

  mutable std::mutex m_lock;
  SStatisticsIdentity m_identity;
  int32_t m_userId = 0;
  int64_t m_sessionStart = 0;
  bool m_sessionRunning = false;
  int64_t m_startTime = 0;
  Clock m_clock;
  AdapterSource m_adapters;
};
