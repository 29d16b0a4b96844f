#include "remote/service/phone_link_service.h"

#include "app/services/presentation_id.h"
#include "app/settings/app_settings.h"
#include "core/thread/singleton.h"
#include "remote/files/phone_file_transfer_manager.h"
#include "remote/info/ppt_info_sender.h"
#include "remote/link/heartbeat_manager.h"
#include "remote/packet/common_protocol.h"
#include "remote/processor/packet_processor.h"

namespace {

uint16_t LanPort() {
  const int port = GetAppSettings()->ReadInt(setting::kPhoneLanPort);
  return port > 0 && port <= 65535 ? uint16_t(port) : kDefaultLanPort;
}

// A value that is not a positive number keeps the bound the server starts with.
SConnectionLimits ConnectionLimits() {
  SConnectionLimits limits;
  const int connections = GetAppSettings()->ReadInt(setting::kUnloggedConnectionLimit);
  if (connections > 0) limits.unloggedConnections = size_t(connections);
  const int seconds = GetAppSettings()->ReadInt(setting::kLogonTimeout);
  if (seconds > 0) limits.logonTimeout = std::chrono::seconds(seconds);
  return limits;
}

SReceiveLimits ReceiveLimits() {
  SReceiveLimits limits;
  const int open = GetAppSettings()->ReadInt(setting::kOpenTransferLimit);
  if (open > 0) limits.openPerPhone = size_t(open);
  const int seconds = GetAppSettings()->ReadInt(setting::kTransferIdleTimeout);
  if (seconds > 0) limits.idleTimeout = std::chrono::seconds(seconds);
  return limits;
}

}  // namespace

CPhoneLinkService::CPhoneLinkService() : CPhoneLinkService(SPhoneLinkParts{}, SRelayLinkParts{}) {}

CPhoneLinkService::CPhoneLinkService(SPhoneLinkParts parts, std::optional<SRelayLinkParts> relay) {
  if (relay) {
    m_relay = std::make_unique<CRelayLink>(std::move(*relay));
  }
  m_bluetooth = parts.bluetooth ? std::make_unique<CBlueToothServer>(std::move(parts.bluetooth))
                                : std::make_unique<CBlueToothServer>();
  if (parts.lan) {
    m_lan = std::make_unique<CBaseServer>(kConnectionKindLan, std::move(parts.lan));
  } else {
    m_lan = std::make_unique<CLANServer>(LanPort());
  }
}

CPhoneLinkService::~CPhoneLinkService() { Stop(); }

void CPhoneLinkService::Start() {
  if (m_started) {
    return;
  }
  m_started = true;
  SetEnvelopePresentationId(GetPPTID());
  GetPPTInfoSender()->Start();
  CPacketProcessor* processor = CPacketProcessor::GetInstance();
  processor->Init();
  GetPhoneFileTransfer()->SetReceiveLimits(ReceiveLimits());
  GetPhoneFileTransfer()->Init();
  GetPhoneFileTransfer()->SetCloudSender(&m_cloudFiles);
  InstallCloudFilePhoneLink(&m_cloudFileLink);
  SetPhoneFileSender(GetPhoneFileTransfer());
  SetPhoneFileReceiver(GetPhoneFileTransfer());
  StartServer(*m_bluetooth);
  StartServer(*m_lan);
  if (m_relay) {
    m_relay->Start([processor](PhoneSocket socket, int kind,
                               const uint8_t* packet) { processor->OnProcessPacket(socket, kind, packet); },
                   [processor](PhoneSocket socket) { processor->OnClientClosed(socket, kConnectionKindRelay); });
  }
  // Registered after every singleton the start made, so it runs before they go.
  if (!m_alive) {
    m_alive = std::make_shared<bool>(true);
    orva::RunAtExit([this, alive = std::weak_ptr<bool>(m_alive)] {
      if (!alive.expired()) Stop();
    });
  }
}

void CPhoneLinkService::StartServer(CBaseServer& server) {
  CPacketProcessor* processor = CPacketProcessor::GetInstance();
  server.SetCallbacks([processor](PhoneSocket socket, int kind,
                                  const uint8_t* packet) { processor->OnProcessPacket(socket, kind, packet); },
                      [processor](PhoneSocket socket, int kind) { processor->OnClientClosed(socket, kind); });
  server.SetLimits(ConnectionLimits());
  if (server.Start()) {
    SetRemoteConnection(server.ConnectionKind(), &server);
  }
}

void CPhoneLinkService::Stop() {
  if (!m_started) {
    return;
  }
  m_started = false;
  if (m_relay) {
    m_relay->Stop();
  }
  for (CBaseServer* server : {m_lan.get(), m_bluetooth.get()}) {
    SetRemoteConnection(server->ConnectionKind(), nullptr);
    server->Stop();
  }
  CPacketProcessor::GetInstance()->Stop();
  CHeartbeatManager::GetInstance()->Stop();
  SetPhoneFileSender(nullptr);
  SetPhoneFileReceiver(nullptr);
  GetPhoneFileTransfer()->Stop();
  GetPhoneFileTransfer()->SetCloudSender(nullptr);
  InstallCloudFilePhoneLink(nullptr);
  GetPPTInfoSender()->Stop();
}
