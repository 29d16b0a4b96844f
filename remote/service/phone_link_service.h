// The phone link's one start and one stop. Start gives the envelopes this
// computer's presentation id, starts the packet processor (and with it the
// heartbeat manager), then the Bluetooth and the LAN server with the
// processor's callbacks, and makes each server that listens the transport of
// its connection kind. Stop withdraws the transports, stops the servers
// (joining their threads), the processor and the heartbeat manager. The
// listener factories are parameters so tests run both servers over loopback.
#pragma once

#include <cstdint>
#include <memory>

#include "app/services/phone_link.h"
#include "app/settings/setting_keys.h"
#include "remote/link/phone_servers.h"

namespace setting {
inline constexpr SSettingKey kPhoneLanPort{L"Phone", L"LanPort", L"17777"};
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
  explicit CPhoneLinkService(SPhoneLinkParts parts);
  ~CPhoneLinkService() override;

  void Start() override;
  void Stop() override;

  CBaseServer& Bluetooth() { return *m_bluetooth; }
  CBaseServer& Lan() { return *m_lan; }

 private:
  void StartServer(CBaseServer& server);

  std::unique_ptr<CBaseServer> m_bluetooth;
  std::unique_ptr<CBaseServer> m_lan;
  bool m_started = false;
};
