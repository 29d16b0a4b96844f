/*
 * Takes a phone's logon through three stages and admits it only when all pass: the connection
 * code, the identity, then the registry's acceptance. CPhoneLogon holds nothing but a reference to
 * the shared sessions, which tell whether the connection was admitted before and record the new
 * admission. A successful logon leaves the logged-on uid in packet.sender, which the catch-up that
 * follows reads.
 */
#include "remote/processor/phone_logon.h"

#include "app/settings/app_settings.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/log/log.h"
#include "remote/link/packet_framing.h"
#include "remote/packet/packet_reader.h"
#include "remote/packet/phone_packet.h"
#include "remote/packet/remote_packet.h"
#include "remote/processor/connection_code.h"
#include "remote/users/mobile_user_registry.h"

namespace {

struct SLogonFields {
  uint32_t userId = 0;
  std::wstring userName;
  int32_t phoneLogin = 0;
  std::string code;
};

// Each read moves the reader on, so the order must match the packet; the unused int is read only
// to reach the code behind it.
SLogonFields ReadLogon(const SPhonePacket& packet) {
  CPacketReader reader(packet.data, packet.size);
  SLogonFields fields;
  fields.userId = uint32_t(reader.ReadInt());
  fields.userName = reader.ReadText();
  fields.phoneLogin = reader.ReadInt();
  reader.ReadInt();
  fields.code = reader.ReadRawText();
  return fields;
}

// A protobuf phone logs on under the controller id its envelopes carry, and
// only that one: envelopes are addressed to it by the id it registers with.
bool AdmissibleIdentity(const SPhonePacket& packet, const SLogonFields& fields) {
  return packet.packetKind != kPacketKindProto || fields.userId == packet.sender;
}

}  // namespace

bool ConnectionCodeAccepted(const std::string& given) {
  if (given.empty()) {
    return GetAppSettings()->ReadInt(setting::kRequireConnectionCode) == 0;
  }
  return CConnectionCode::GetInstance()->Matches(given);
}

bool CPhoneLogon::Logon(SPhonePacket& packet) {
  const SLogonFields fields = ReadLogon(packet);
  const bool admitted = m_sessions.IsAdmitted(packet.connectionKind, packet.socket);
  const bool codeGiven = !fields.code.empty();
  // A connection already admitted may log on again without a code, but a code that is given is
  // checked every time: admitted with an empty code passes, admitted with a wrong one is closed.
  if ((codeGiven || !admitted) && !ConnectionCodeAccepted(fields.code)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"UserLogin refused, sock:%d, conntype=%d: %s",
             int(packet.socket), packet.connectionKind, codeGiven ? L"wrong connection code" : L"no connection code");
    CloseRemoteConnection(packet.connectionKind, packet.socket);
    return false;
  }
  // This must run while packet.sender is still the envelope's controller id, before it is
  // overwritten below. Unlike a wrong code, a refusal here leaves the connection open.
  if (!AdmissibleIdentity(packet, fields)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"UserLogin refused, uid:%u under controller %u",
             fields.userId, packet.sender);
    return false;
  }
  const bool proto = packet.packetKind == kPacketKindProto;
  BroadcastEvent(event_id::kPhoneConnected, 1, 0);
  CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
  std::optional<CMobileUser> user =
      registry->Register(packet.socket, fields.userId, packet.connectionKind, fields.userName);
  if (!user) {
    return false;
  }
  // Admission follows registration, so a phone the registry turned down gains no admission here.
  // Only a protobuf connection is bound to a controller id.
  m_sessions.Admit(packet.connectionKind, packet.socket, proto ? std::optional(packet.sender) : std::nullopt,
                   fields.userId);
  registry->SetProtocol(fields.userId, proto ? kProtocolProto : kProtocolBinary);
  if (proto) {
    registry->SetControllerType(fields.userId, int(packet.controllerType));
  }
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
           proto ? L"UserLogin sock by binary, sock:%u, protocol:%d, conntype=%d, uid:%u, username:%s, master:%d, "
                   L"MobileLogin:%d"
                 : L"UserLogin sock by, sock:%u, protocol:%d, conntype=%d, uid:%u, username:%s, master:%d, "
                   L"MobileLogin:%d",
           unsigned(packet.socket), packet.packetKind, packet.connectionKind, fields.userId, user->userName.c_str(), 1,
           fields.phoneLogin);
  packet.sender = fields.userId;
  CRemotePacket answer;
  answer.SetTargetUid(fields.userId);
  const std::vector<uint8_t> bytes = BuildPhonePacket(1, 1, kNoSubType, {int32_t(user->inUse), int32_t(user->role)});
  SendPacketToUsers(answer, bytes.data(), bytes.size());
  return true;
}
