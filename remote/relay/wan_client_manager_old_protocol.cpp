#include "remote/relay/wan_client_manager_old_protocol.h"

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/log/log.h"
#include "core/system/system_information.h"
#include "core/text/string_convert.h"
#include "remote/relay/relay_packets.h"
#include "remote/relay/wan_thread.h"

CWANClientManagerOldProtocol::CWANClientManagerOldProtocol(CWANThread& thread, SPresentationIds ids,
                                                           SRelayTimings timings)
    : CRelayManager(thread), m_ids(std::move(ids)), m_timings(timings) {
  CEventBus::GetInstance()->Subscribe(event_id::kUnusedWanClient1049,
                                      MakeEventDelegate(this, &CWANClientManagerOldProtocol::OnSecureCodeEvent));
}

CWANClientManagerOldProtocol::~CWANClientManagerOldProtocol() {
  CEventBus::GetInstance()->Unsubscribe(event_id::kUnusedWanClient1049,
                                        MakeEventDelegate(this, &CWANClientManagerOldProtocol::OnSecureCodeEvent));
  Stop();
}

void CWANClientManagerOldProtocol::SetSecureCodeService(CHttpTaskManager* engine, const std::wstring& host,
                                                        int port) {
  m_handshake = std::make_unique<CSecureCodeHandshake>(
      engine, host, port, CSecureCodeHandshake::SHooks{m_ids.current, [this] { LogOnAgain(); }},
      m_timings.handshakeRetry);
}

bool CWANClientManagerOldProtocol::OnSecureCodeEvent(SEventRecord* record) {
  if (record == nullptr || record->first != 1 || !m_handshake) {
    return true;
  }
  if (m_handshake->SecureCode().empty()) {
    m_handshake->Start();
    return true;
  }
  bool idle = false;
  {
    std::lock_guard lock(m_stateLock);
    idle = !m_loggedOn && !m_needConnect;
  }
  if (idle && m_main && !m_main->IsConnected()) {
    m_handshake->ResetCount();
    m_handshake->Start();
  }
  return true;
}

bool CWANClientManagerOldProtocol::Initialize(const std::string& host, int port) {
  {
    std::lock_guard lock(m_lock);
    m_hostName = host.substr(0, 259);
    m_host = m_hostName;
    m_port = port;
    m_main = std::make_shared<CWANClient>(
        [this](PhoneSocket socket, int kind, const uint8_t* packet) { OnMainPacket(socket, kind, packet); },
        [this](PhoneSocket socket) { OnClientClosed(socket); });
  }
  {
    std::lock_guard lock(m_stateLock);
    m_stop = false;
    m_needConnect = true;
  }
  m_connectThread = std::thread([this] { ConnectThread(); });
  m_announceThread = std::thread([this] { AnnouncementThread(); });
  m_heartbeatThread = std::thread([this] { HeartbeatThread(); });
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"WANClientManagerOldProtocol Initialize finish, pptid:%u",
           m_ids.current());
  return true;
}

void CWANClientManagerOldProtocol::Stop() {
  {
    std::lock_guard lock(m_stateLock);
    m_stop = true;
  }
  m_changed.notify_all();
  for (std::thread* thread : {&m_heartbeatThread, &m_connectThread, &m_announceThread}) {
    if (thread->joinable()) thread->join();
  }
  std::vector<std::shared_ptr<CWANClient>> open;
  {
    std::lock_guard lock(m_lock);
    for (auto& [socket, client] : m_bySocket) open.push_back(client);
  }
  for (auto& client : open) client->Close();
}

bool CWANClientManagerOldProtocol::IsLoggedOn() {
  std::lock_guard lock(m_stateLock);
  return m_loggedOn;
}

std::string CWANClientManagerOldProtocol::Host() {
  std::lock_guard lock(m_lock);
  return m_host;
}

bool CWANClientManagerOldProtocol::WaitUntil(std::chrono::steady_clock::time_point until) {
  std::unique_lock lock(m_stateLock);
  return !m_changed.wait_until(lock, until, [this] { return m_stop; });
}

void CWANClientManagerOldProtocol::ConnectThread() {
  while (true) {
    {
      std::unique_lock lock(m_stateLock);
      m_changed.wait(lock, [this] { return m_stop || m_needConnect; });
      if (m_stop) return;
    }
    if (TryConnect()) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"old-conn succ");
      continue;
    }
    if (!WaitUntil(std::chrono::steady_clock::now() + m_timings.retry)) return;
  }
}

bool CWANClientManagerOldProtocol::TryConnect() {
  std::string host = Host();
  if (host == m_hostName) {
    // A dotted address resolves to itself and is used as it stands.
    const std::string address = Domain2Ip(m_hostName);
    if (address.empty()) {
      return false;
    }
    host = address;
    std::lock_guard lock(m_lock);
    m_host = host;
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"old-d2i, ip=%s", Utf8ToWide(host).c_str());
  }
  if (!m_main->Connect(m_thread.Service(), host, m_port, m_timings.connectTimeout)) {
    return false;
  }
  {
    std::lock_guard lock(m_stateLock);
    m_needConnect = false;
  }
  Enter(m_main, false);
  if (!BeginReceive(m_main) || !SendControl(m_main, m_main->Logon(0, m_ids.current()))) {
    m_main->Close();
    return false;
  }
  AddToHeartbeatSet(m_main);
  {
    std::lock_guard lock(m_stateLock);
    m_loggedOn = true;
  }
  m_changed.notify_all();
  return true;
}

void CWANClientManagerOldProtocol::LogOnAgain() {
  if (m_main && m_main->IsConnected()) {
    SendControl(m_main, m_main->Logon(0, m_ids.current()));
    return;
  }
  {
    std::lock_guard lock(m_stateLock);
    m_needConnect = true;
  }
  m_changed.notify_all();
}

void CWANClientManagerOldProtocol::OnMainClosed() {
  if (m_handshake) m_handshake->ResetCount();
  {
    std::lock_guard lock(m_stateLock);
    m_loggedOn = false;
    m_needConnect = true;
  }
  m_changed.notify_all();
}

void CWANClientManagerOldProtocol::OnMainPacket(PhoneSocket socket, int kind, const uint8_t* packet) {
  const uint32_t type = kind == kConnectionKindRelay ? RelayPacketType(packet, 8) : 0;
  uint32_t phoneId = 0;
  if (type == kRelayTypeAnnouncement && ReadAnnouncedPhone(packet, 20, phoneId)) {
    std::lock_guard lock(m_stateLock);
    if (m_announcements.size() >= kMaxPendingAnnouncements) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"OnMainWanClientPacket, too many announcements, %u dropped",
               phoneId);
      return;
    }
    m_announcements.push_back(phoneId);
    m_changed.notify_all();
    return;
  }
  if (type == kRelayTypeDuplicateId) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"==============ptid duplicate");
    if (m_ids.regenerate) m_ids.regenerate();
    m_main->Close();
    return;
  }
  if (m_onData) m_onData(socket, kind, packet);
}

void CWANClientManagerOldProtocol::AnnouncementThread() {
  while (true) {
    uint32_t phoneId = 0;
    {
      std::unique_lock lock(m_stateLock);
      m_changed.wait(lock, [this] { return m_stop || !m_announcements.empty(); });
      if (m_stop) return;
      phoneId = m_announcements.front();
      m_announcements.pop_front();
    }
    ConnectPhone(phoneId);
  }
}

void CWANClientManagerOldProtocol::ConnectPhone(uint32_t phoneId) {
  std::shared_ptr<CWANClient> replaced;
  {
    std::lock_guard lock(m_lock);
    auto it = m_byId.find(phoneId);
    if (it != m_byId.end()) {
      replaced = it->second;
    } else if (m_byId.size() >= kMaxRelayPhones) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"OnMainWanClientPacket, %u phones already, %u refused",
               unsigned(m_byId.size()), phoneId);
      return;
    }
  }
  auto phone = std::make_shared<CWANClient>(
      [this](PhoneSocket socket, int kind, const uint8_t* packet) {
        if (m_onData) m_onData(socket, kind, packet);
      },
      [this](PhoneSocket socket) { OnClientClosed(socket); });
  if (!phone->Connect(m_thread.Service(), Host(), m_port, m_timings.connectTimeout)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
             L"WANClientManagerOldProtocol::OnMainWanClientPacket, Connect PPTServer fail!ip:%s, port:%d",
             Utf8ToWide(Host()).c_str(), m_port);
    return;
  }
  if (replaced) replaced->Close();
  const std::vector<uint8_t> logon = phone->Logon(phoneId, m_ids.current());
  std::lock_guard lock(m_lock);
  Enter(phone, true);
  if (!BeginReceive(phone)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"OldProtocol WanClient Associate IOCP Failed");
    phone->Close();
    return;
  }
  if (!SendControl(phone, logon)) phone->Close();
}

void CWANClientManagerOldProtocol::SendHeartbeat(const std::shared_ptr<CWANClient>& client) {
  client->NoteHeartbeatSent();
  SendControl(client, BuildRelayHeartbeat());
}

void CWANClientManagerOldProtocol::HeartbeatThread() {
  using Clock = std::chrono::steady_clock;
  while (true) {
    {
      std::unique_lock lock(m_stateLock);
      m_changed.wait(lock, [this] { return m_stop || m_loggedOn; });
      if (m_stop) return;
    }
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"----------HeartBeat thread start to work!!!-------------");
    if (!WaitUntil(Clock::now() + m_timings.firstHeartbeat)) return;
    while (IsLoggedOn()) {
      const auto start = Clock::now();
      std::vector<std::shared_ptr<CWANClient>> set;
      {
        std::lock_guard lock(m_lock);
        set.assign(m_heartbeatSet.begin(), m_heartbeatSet.end());
        for (auto& client : set) SendHeartbeat(client);
      }
      for (int check = 1; check <= 2 && !set.empty(); ++check) {
        if (!WaitUntil(start + check * m_timings.ackCheck)) return;
        std::vector<std::shared_ptr<CWANClient>> waiting;
        {
          std::lock_guard lock(m_lock);
          for (auto& client : set) {
            if (client->AwaitsAck() && m_heartbeatSet.count(client)) waiting.push_back(client);
          }
          for (auto& client : waiting) {
            WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
                     L"OldProtocol DealHeartbeat, Have not receive heartbeat ack for %d times, will  break up the "
                     L"socket! client:%d",
                     check, int(client->Socket()));
            if (check == 1) SendHeartbeat(client);
          }
        }
        if (check == 2) {
          for (auto& client : waiting) client->Close();
        }
        set = waiting;
      }
      if (!WaitUntil(start + m_timings.cycle)) return;
    }
  }
}
