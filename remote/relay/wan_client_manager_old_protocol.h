// The relay manager the program runs. Its connect thread keeps the main
// connection to the relay up: it resolves the relay's name once, connects,
// logs on with this computer's presentation id and wakes the heartbeat
// thread; when the main connection closes it connects again, every retry
// interval, until Stop. The relay announces phones on the main connection;
// each announcement is handed to the announcement thread, which connects one
// more connection for that phone outside the manager lock (bounded in time
// and in number: at most kMaxRelayPhones connections and
// kMaxPendingAnnouncements waiting) and logs it on with the phone's id; a
// second announcement of the same phone replaces its connection. The relay's
// report of a presentation id in use makes the program take a new id and log
// on again. The heartbeat thread sends the main connection a heartbeat every
// cycle, again after one check interval without an acknowledgement, and
// closes it after two. Stop ends and joins all three threads and closes every
// connection.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <string>
#include <thread>

#include "remote/relay/relay_manager.h"
#include "remote/relay/relay_settings.h"
#include "remote/relay/secure_code_handshake.h"

class CHttpTaskManager;
struct SEventRecord;

inline constexpr size_t kMaxRelayPhones = 64;
inline constexpr size_t kMaxPendingAnnouncements = 16;

struct SPresentationIds {
  std::function<uint32_t()> current;
  // Makes and keeps a new id; answers it.
  std::function<uint32_t()> regenerate;
};

class CWANClientManagerOldProtocol : public CRelayManager {
 public:
  CWANClientManagerOldProtocol(CWANThread& thread, SPresentationIds ids, SRelayTimings timings = {});
  ~CWANClientManagerOldProtocol() override;

  // Starts the connect and heartbeat threads towards host:port.
  bool Initialize(const std::string& host, int port);
  void Stop();

  bool IsLoggedOn();
  std::string Host();
  // Logs the main connection on again (after a valid secure code), or has it connected.
  void LogOnAgain();

  // The secure-code service this manager's handshake asks; the engine is the
  // program's unless given.
  void SetSecureCodeService(CHttpTaskManager* engine, const std::wstring& host, int port);
  CSecureCodeHandshake* Handshake() { return m_handshake.get(); }
  // Event 1049 with first argument 1: starts the handshake when no secure code
  // is held, or again when the main connection is down and nothing connects.
  bool OnSecureCodeEvent(SEventRecord* record);

 private:
  void OnMainClosed() override;
  void OnMainPacket(PhoneSocket socket, int kind, const uint8_t* packet);
  void ConnectThread();
  bool TryConnect();
  void AnnouncementThread();
  void ConnectPhone(uint32_t phoneId);
  void HeartbeatThread();
  bool WaitUntil(std::chrono::steady_clock::time_point until);
  void SendHeartbeat(const std::shared_ptr<CWANClient>& client);

  std::unique_ptr<CSecureCodeHandshake> m_handshake;
  SPresentationIds m_ids;
  SRelayTimings m_timings;
  std::string m_hostName;
  std::string m_host;
  int m_port = 0;

  std::mutex m_stateLock;
  std::condition_variable m_changed;
  bool m_stop = false;
  bool m_needConnect = false;
  bool m_loggedOn = false;
  std::deque<uint32_t> m_announcements;
  std::thread m_connectThread;
  std::thread m_announceThread;
  std::thread m_heartbeatThread;
};
