#include "remote/packet/remote_packet.h"

#include <cstring>
#include <mutex>
#include <set>

#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "remote/packet/common_protocol.h"
#include "remote/users/mobile_user_registry.h"

namespace {

// Serialises wrapping for protobuf phones, so each envelope's sequence id is
// taken and sent in one step and phones see their ids in order.
std::mutex& SendLock() {
  static std::mutex lock;
  return lock;
}

// The connected users the filter passes, once each.
std::vector<CMobileUser> Receivers(const CRemotePacket& packet) {
  CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
  std::vector<CMobileUser> receivers;
  std::set<uint32_t> served;
  for (const auto& [uid, user] : registry->TakeSnapshot()) {
    if (!registry->IsConnected(uid) || !packet.MatchesPhone(user)) {
      continue;
    }
    if (!served.insert(uid).second) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"SendPacketToUsers, socket(%d) dup, uid=%u",
               int(user.socket), uid);
      continue;
    }
    receivers.push_back(user);
  }
  return receivers;
}

}  // namespace

CRemotePacket::CRemotePacket() : m_body(CByteStream::Borrowed(m_block.data(), kRemotePacketBody)) {}

void CRemotePacket::SetTargetUid(uint32_t uid) {
  targetUid = uid;
  filter = uid == 0 ? ERemoteFilter::kAll : ERemoteFilter::kOnlyUid;
}

bool CRemotePacket::MatchesPhone(const CMobileUser& user) const {
  switch (filter) {
    case ERemoteFilter::kAll:
      return true;
    case ERemoteFilter::kAllButSocket:
      return user.socket != excludedConnection;
    case ERemoteFilter::kOnlySocket:
      return user.socket == targetConnection;
    case ERemoteFilter::kAllButUid:
      return user.userId != targetUid;
    case ERemoteFilter::kOnlyUid:
      return user.userId == targetUid;
    case ERemoteFilter::kByConnectionKind:
      return user.connectionKind == connectionKind;
    case ERemoteFilter::kNone:
      break;
  }
  return false;
}

void CRemotePacket::PutLength(CByteStream& stream) const {
  const int32_t size = stream.size;
  if (stream.size >= 4) {
    std::memcpy(stream.data, &size, 4);
  }
}

void CRemotePacket::WriteTypes(CByteStream& stream, uint32_t majorType, uint32_t minorType, int32_t subType) const {
  stream.WriteInt(0);
  stream.WriteInt(int32_t(majorType));
  stream.WriteInt(int32_t(minorType));
  if (subType != -1) {
    stream.WriteInt(subType);
  }
  PutLength(stream);
}

void CRemotePacket::WriteHeader(CByteStream& stream) const { WriteTypes(stream, major, minor, sub); }

void CRemotePacket::ClearBody() {
  m_body.size = 0;
  m_body.position = 0;
}

void CRemotePacket::SetType(uint32_t newMinor, int32_t newSub) {
  major = 3;
  minor = newMinor;
  sub = newSub;
  ClearBody();
  WriteHeader(m_body);
}

void CRemotePacket::WriteInts(const std::vector<int32_t>& values) {
  for (int32_t value : values) m_body.WriteInt(value);
}

void CRemotePacket::WriteFloats(const std::vector<float>& values) {
  for (float value : values) m_body.WriteFloat(value);
}

void CRemotePacket::WriteText(const std::wstring& text) { m_body.WriteString(WideToUtf8(text)); }

bool CRemotePacket::SendInts(const std::vector<int32_t>& values) {
  ClearBody();
  WriteHeader(m_body);
  WriteInts(values);
  return Send();
}

bool CRemotePacket::SendFloats(const std::vector<float>& values) {
  ClearBody();
  WriteHeader(m_body);
  WriteFloats(values);
  return Send();
}

bool CRemotePacket::SendText(const std::wstring& text) {
  ClearBody();
  WriteHeader(m_body);
  WriteText(text);
  return Send();
}

bool CRemotePacket::Send() {
  if (writeLength) {
    PutLength(m_body);
  }
  return SendPacketToUsers(*this, m_body.data, size_t(m_body.size));
}

bool CRemotePacket::SendBarePacket(uint32_t bareMajor, uint32_t bareMinor, int32_t bareSub) {
  uint8_t block[16];
  CByteStream bare = CByteStream::Borrowed(block, sizeof block);
  WriteTypes(bare, bareMajor, bareMinor, bareSub);
  return SendPacketToUsers(*this, bare.data, size_t(bare.size));
}

bool SendPacketToUsers(const CRemotePacket& packet, const uint8_t* body, size_t size) {
  bool allTaken = true;
  for (const CMobileUser& user : Receivers(packet)) {
    if (packet.protocol != kProtocolAny && packet.protocol != user.protocol) {
      continue;
    }
    if (user.protocol != kProtocolProto) {
      allTaken = SendToRemoteConnection(user.connectionKind, user.socket, body, size) && allTaken;
      continue;
    }
    SSplitFields split{packet.multiPacket, packet.packetCount, packet.packetIndex, packet.packetCrc,
                       packet.timeStamp};
    std::lock_guard lock(SendLock());
    const std::string envelope =
        BuildTransferPacket({user.userId, uint32_t(user.controllerType)}, body, size,
                            packet.multiPacket ? &split : nullptr);
    allTaken = SendToRemoteConnection(user.connectionKind, user.socket,
                                      reinterpret_cast<const uint8_t*>(envelope.data()), envelope.size()) &&
               allTaken;
  }
  return allTaken;
}

bool SendProtoPacketToUsers(const CRemotePacket& packet, const uint8_t* bytes, size_t size) {
  bool allTaken = true;
  for (const CMobileUser& user : Receivers(packet)) {
    allTaken = SendToRemoteConnection(user.connectionKind, user.socket, bytes, size) && allTaken;
  }
  return allTaken;
}
