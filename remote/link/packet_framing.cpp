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

std::optional<SFramePrefix> FramePrefix(const uint8_t* payload, size_t size) {
  if (size < 4) {
    return std::nullopt;
  }
  const uint32_t word = ReadLittle(payload);
  if (word > kProtoWordThreshold) {
    if (size > 0xFFFFFFFFu) {
      return std::nullopt;
    }
    SFramePrefix prefix;
    prefix.bytes[0] = uint8_t(size >> 24);
    prefix.bytes[1] = uint8_t(size >> 16);
    prefix.bytes[2] = uint8_t(size >> 8);
    prefix.bytes[3] = uint8_t(size);
    prefix.size = 4;
    return prefix;
  }
  if (word <= kMaxBinaryPacket) {
    return SFramePrefix{};
  }
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> FramePacket(const uint8_t* payload, size_t size) {
  const auto prefix = FramePrefix(payload, size);
  if (!prefix) {
    return std::nullopt;
  }
  std::vector<uint8_t> framed(prefix->bytes, prefix->bytes + prefix->size);
  framed.insert(framed.end(), payload, payload + size);
  return framed;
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
