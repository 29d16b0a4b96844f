// A packet to phones under construction, with the rule that picks its
// receivers. The body is a 512-byte stream over the packet's own block that
// never grows: a write that does not fit is refused, so the length word always
// equals what was written. Callers needing more build their own stream and
// pass its bytes to SendPacketToUsers. Built on the stack, filled and sent on
// one thread; not copyable (the body points into the packet).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/stream/byte_stream.h"
#include "remote/users/mobile_user.h"

inline constexpr int kRemotePacketBody = 512;

enum class ERemoteFilter : int32_t {
  kAll = 0,
  kAllButSocket = 1,
  kOnlySocket = 2,
  kAllButUid = 3,
  kOnlyUid = 4,
  kNone = 5,
  kByConnectionKind = 6,
};

inline constexpr int kProtocolAny = 0;

class CRemotePacket {
 public:
  CRemotePacket();
  CRemotePacket(const CRemotePacket&) = delete;
  CRemotePacket& operator=(const CRemotePacket&) = delete;

  void SetTargetUid(uint32_t uid);
  bool MatchesPhone(const CMobileUser& user) const;

  void WriteHeader(CByteStream& stream) const;
  void SetType(uint32_t minor, int32_t sub);
  void WriteInts(const std::vector<int32_t>& values);
  void WriteFloats(const std::vector<float>& values);
  void WriteText(const std::wstring& text);
  bool SendInts(const std::vector<int32_t>& values);
  bool SendFloats(const std::vector<float>& values);
  bool SendText(const std::wstring& text);
  bool Send();
  bool SendBarePacket(uint32_t major, uint32_t minor, int32_t sub);

  CByteStream& Body() { return m_body; }

  PhoneSocket targetConnection = kNoPhoneSocket;
  PhoneSocket excludedConnection = kNoPhoneSocket;
  int32_t connectionKind = 0;
  uint32_t targetUid = 0;
  ERemoteFilter filter = ERemoteFilter::kAll;
  uint32_t major = 3;
  uint32_t minor = 0;
  int32_t sub = -1;
  uint8_t multiPacket = 0;
  uint32_t packetCount = 0;
  uint32_t packetCrc = 0;
  uint32_t packetIndex = 0;
  uint64_t timeStamp = 0;
  uint8_t writeLength = 1;
  int32_t protocol = kProtocolAny;

 private:
  void ClearBody();
  void PutLength(CByteStream& stream) const;
  void WriteTypes(CByteStream& stream, uint32_t majorType, uint32_t minorType, int32_t subType) const;

  std::array<uint8_t, kRemotePacketBody> m_block{};
  CByteStream m_body;
};

// Sends the body to every connected phone that passes the packet's filter and
// protocol restriction: binary phones get the bytes, protobuf phones the bytes
// in a transfer envelope addressed to them. False when a transport refused it
// for some phone (the others still got it).
bool SendPacketToUsers(const CRemotePacket& packet, const uint8_t* body, size_t size);
// Bytes that already are a whole envelope, to every phone the filter passes.
bool SendProtoPacketToUsers(const CRemotePacket& packet, const uint8_t* bytes, size_t size);
