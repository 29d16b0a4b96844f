// One byte stream per phone connection carries two packet forms back to back:
// binary packets, whose first little-endian word is their own total size, and
// protobuf envelopes, preceded by a four-byte big-endian payload length. A
// receiver tells them apart by the first word read little-endian: a length
// prefix has its high byte first, so any envelope longer than a few bytes reads
// as a huge number. These are pure functions; each transport applies them under
// its own per-connection lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

inline constexpr int kPacketKindNone = 0;
inline constexpr int kPacketKindBinary = 1;
inline constexpr int kPacketKindProto = 2;

inline constexpr uint32_t kProtoWordThreshold = 0x4000000;
inline constexpr uint32_t kMaxBinaryPacket = 8192;
inline constexpr size_t kMinPacketLook = 12;
inline constexpr uint32_t kMaxQueuedPacket = 65535;
inline constexpr size_t kPhoneReceiveCapacity = 8192;

struct SPacketClass {
  int kind = kPacketKindNone;
  uint64_t frameLength = 0;  // bytes on the wire, the length prefix included
};

// packet: at least 4 readable bytes.
SPacketClass ClassifyPacket(const uint8_t* packet);

// What goes on the wire before one payload: an envelope's length prefix, or
// nothing before a binary packet; no prefix at all for a payload whose first
// word is neither (or that is shorter than a word). A transport that writes
// from the caller's bytes sends the prefix and then the payload as it is.
struct SFramePrefix {
  uint8_t bytes[4] = {};
  size_t size = 0;
};
std::optional<SFramePrefix> FramePrefix(const uint8_t* payload, size_t size);

// The bytes to send for one payload, in one buffer: its prefix, then the payload.
std::optional<std::vector<uint8_t>> FramePacket(const uint8_t* payload, size_t size);

// True when a protobuf payload of this length would not be recognised as one
// by a receiver (its prefix reads at or below the threshold).
bool ProtoLengthMisframes(size_t payloadLength);

// What the processing queue keeps of a received packet: its kind and length
// (the payload length for an envelope); nothing when it is over 65535 bytes.
struct SQueuedClass {
  int kind = kPacketKindNone;
  uint32_t length = 0;
};
std::optional<SQueuedClass> ClassifyQueuedPacket(const uint8_t* packet);
