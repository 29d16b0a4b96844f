// Packets too large for one transfer envelope travel in parts of 900 bytes,
// each in its own envelope with the part count, its 1-based index, a CRC-32
// and a time stamp. The senders here cut packets for protobuf phones; a long
// text can also go to every phone as counted pieces of 871 bytes inside
// ordinary binary packets.
//
// CHandleRecvdSplitPacket collects the parts phones send, on the packet
// processor's thread only. A packet is kept while its parts come in order
// (index one more than the last), for at most kSplitPartTimeoutMs, within
// kMaxSplitParts parts and kMaxQueuedPacket bytes, and a phone has at most
// kMaxPendingSplitsPerPhone packets in flight (a further one drops its oldest).
// The finished packet is given out only when its CRC is the one the senders
// compute: over the payload after two or three header words, or over a text
// payload followed by the time stamp in decimal.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

inline constexpr size_t kSplitPartSize = 900;
inline constexpr size_t kCountedPieceSize = 871;
inline constexpr uint32_t kMaxSplitParts = 73;
inline constexpr size_t kMaxPendingSplitsPerPhone = 4;
inline constexpr uint64_t kSplitPartTimeoutMs = 30000;

// Milliseconds since 1970 (UTC).
uint64_t GetTimeStampMs();

// Each sends to the protobuf phones the target picks (0: all of them).
bool SendDataBySplitPacketByProto(const std::vector<uint32_t>& header, const uint8_t* data, size_t length,
                                  uint32_t targetUid = 0);
bool SendStringBySplitPacketByProto(const std::vector<uint32_t>& header, const std::string& text,
                                    uint32_t targetUid = 0);
// To every phone, binary or protobuf; an empty text sends nothing.
bool SendStringBySplitPacketByProtoWithCount(const std::vector<uint32_t>& header, const std::string& text,
                                             uint32_t targetUid = 0);

// The CRC a sender gives a text packet: over the text and the time stamp's decimal digits.
uint32_t SplitTextCrc(const std::string& text, uint64_t timeStamp);

struct SSplitPart {
  uint32_t senderUid = 0;
  const uint8_t* data = nullptr;
  size_t size = 0;
  uint32_t count = 0;
  uint32_t index = 0;
  uint32_t crc = 0;
  uint64_t timeStamp = 0;
};

class CHandleRecvdSplitPacket {
 public:
  using Clock = std::function<uint64_t()>;  // monotonic milliseconds

  static CHandleRecvdSplitPacket* GetInstance();
  CHandleRecvdSplitPacket();
  explicit CHandleRecvdSplitPacket(Clock clock);

  // True when this part completed its packet; Assemble then gives it out.
  bool AddPart(const SSplitPart& part);
  std::optional<std::vector<uint8_t>> Assemble();
  size_t PendingCount() const { return m_pending.size(); }

 private:
  using Key = std::pair<uint32_t, uint32_t>;  // sender uid, CRC
  struct SPending {
    uint32_t count = 0;
    uint32_t lastIndex = 0;
    uint64_t timeStamp = 0;
    uint64_t startedMs = 0;
    std::vector<uint8_t> bytes;
  };

  void DropExpired(uint64_t now);
  void DropOldestOf(uint32_t senderUid);
  void Drop(const Key& key, const wchar_t* why, const SSplitPart& part);

  Clock m_clock;
  std::map<Key, SPending> m_pending;
  std::optional<Key> m_completed;
};
