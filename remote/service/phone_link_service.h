// The phone link's one start and one stop. Start gives the envelopes this
// computer's presentation id, starts the presentation-information sender's
// export thread, the packet processor (and with it the heartbeat manager) and
// the file transfer's worker, installs the file transfer for the phone
// requests with the content service as its cloud route, and the way the
// cloud-file commands reach the phones, then starts the Bluetooth and the LAN
// server with the processor's callbacks, making each server that listens the
// transport of its connection kind, and last the relay. Stop ends the relay, withdraws the transports,
// stops the servers (joining their threads), the processor, the heartbeat
// manager, the file transfer and the sender, in that order. A link still
// started when the process exits is stopped first among the exit routines,
// before the singletons its threads reach go, whoever owns it. The listener
// factories and the relay are parameters so tests run over loopback. The
// bounds on connections and receives come from the settings at each Start.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/services/phone_link.h"
#include "app/settings/setting_keys.h"
#include "remote/files/cloud_file_sender.h"
#include "remote/files/phone_cloud_file_link.h"
#include "remote/link/phone_servers.h"
#include "remote/relay/relay_link.h"

namespace setting {
inline constexpr SSettingKey kPhoneLanPort{L"Phone", L"LanPort", L"17777"};
// Connections of each phone server that may wait for their logon at a time,
// and the seconds each may take to log on.
inline constexpr SSettingKey kUnloggedConnectionLimit{L"Phone", L"UnloggedConnectionLimit", L"64"};
inline constexpr SSettingKey kLogonTimeout{L"Phone", L"LogonTimeout", L"15"};
// Files a phone may be sending at a time, and the seconds one of them may go
// without a packet before it is closed.
inline constexpr SSettingKey kOpenTransferLimit{L"Phone", L"OpenTransferLimit", L"8"};
inline constexpr SSettingKey kTransferIdleTimeout{L"Phone", L"TransferIdleTimeout", L"60"};
}

class CPacketProcessor;
class CHeartbeatManager;

struct SPhoneLinkParts {
  CBaseServer::ListenerFactory bluetooth;  // empty: RFCOMM where a radio exists
  CBaseServer::ListenerFactory lan;        // empty: TCP on every address at the port setting
};

class CPhoneLinkService : public IPhoneLink {
 public:
  CPhoneLinkService();
  // Without relay parts there is no relay (the program's own link has one).
  explicit CPhoneLinkService(SPhoneLinkParts parts, std::optional<SRelayLinkParts> relay = std::nullopt);
  ~CPhoneLinkService() override;

  void Start() override;
  void Stop() override;

  CBaseServer& Bluetooth() { return *m_bluetooth; }
  CBaseServer& Lan() { return *m_lan; }
  // The relay's new-protocol manager while the relay runs; null without one.
  CWANClientManager* RelayClients() { return m_relay ? m_relay->NewProtocol() : nullptr; }

 private:
  void StartServer(CBaseServer& server);

  std::unique_ptr<CBaseServer> m_bluetooth;
  std::unique_ptr<CBaseServer> m_lan;
  std::unique_ptr<CRelayLink> m_relay;
  CCloudFileSender m_cloudFiles;
  CPhoneCloudFileLink m_cloudFileLink;
  bool m_started = false;
  // Held while this link lives; the exit routine stops the link only while it does.
  std::shared_ptr<bool> m_alive;
};
