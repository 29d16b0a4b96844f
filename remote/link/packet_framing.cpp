#include "remote/link/packet_framing.h"

#include <cstring>

namespace {

uint32_t ReadLittle(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint32_t ReadBig(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

}  // namespace

SPacketClass ClassifyPacket(const uint8_t* packet) {
  const uint32_t word = ReadLittle(packet);
  if (word > kProtoWordThreshold) {
    return {kPacketKindProto, uint64_t(ReadBig(packet)) + 4};
  }
  return {word <= kMaxBinaryPacket ? kPacketKindBinary : kPacketKindNone, word};
}

bool ProtoLengthMisframes(size_t payloadLength) {
  if (payloadLength > 0xFFFFFFFFu) {
    return true;
  }
  uint8_t prefix[4];
  const uint32_t length = uint32_t(payloadLength);
  prefix[0] = uint8_t(length >> 24);
  prefix[1] = uint8_t(length >> 16);
  prefix[2] = uint8_t(length >> 8);
  prefix[3] = uint8_t(length);
  return ReadLittle(prefix) <= kProtoWordThreshold;
}

std::optional<std::vector<uint8_t>> FramePacket(const uint8_t* payload, size_t size) {
  if (size < 4) {
    return std::nullopt;
  }
  const uint32_t word = ReadLittle(payload);
  if (word > kProtoWordThreshold) {
    if (size > 0xFFFFFFFFu) {
      return std::nullopt;
    }
    std::vector<uint8_t> framed(size + 4);
    framed[0] = uint8_t(size >> 24);
    framed[1] = uint8_t(size >> 16);
    framed[2] = uint8_t(size >> 8);
    framed[3] = uint8_t(size);
    std::memcpy(framed.data() + 4, payload, size);
    return framed;
  }
  if (word <= kMaxBinaryPacket) {
    return std::vector<uint8_t>(payload, payload + size);
  }
  return std::nullopt;
}

std::optional<SQueuedClass> ClassifyQueuedPacket(const uint8_t* packet) {
  const uint32_t word = ReadLittle(packet);
  SQueuedClass result;
  if (word > kProtoWordThreshold) {
    result = {kPacketKindProto, ReadBig(packet)};
  } else {
    result = {word <= kMaxBinaryPacket ? kPacketKindBinary : kPacketKindNone, word};
  }
  if (result.length > kMaxQueuedPacket) {
    return std::nullopt;
  }
  return result;
}
