// The loopback SDK's wire: each frame is a 24-byte little-endian header (type, reserved,
// session id, payload length) and its payload. Shared by the computer side and the tablet
// side of a link.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/maker/peerkit/peerkit_sdk.h"

namespace peerkitsdk::wire {

enum FrameType : uint32_t {
  kHello = 1,       // tablet -> computer: the link's peer uid
  kCmd = 2,         // either way: a command text
  kFileBegin = 3,   // computer -> tablet: u64 size, u32 description length, description, file name
  kFileData = 4,    // computer -> tablet: file bytes
  kFileEnd = 5,     // computer -> tablet
  kFileCancel = 6,  // computer -> tablet
  kFileResult = 7,  // tablet -> computer: u32 code (1000 received)
};

struct FrameHeader {
  uint32_t type;
  uint32_t reserved;
  uint64_t sessionId;
  uint64_t length;
};
static_assert(sizeof(FrameHeader) == 24);

// Frames larger than this are refused as a broken or hostile peer.
constexpr uint64_t kMaxPayload = 16u << 20;

// Asked while a peer takes nothing: true ends the write unfinished.
using GiveUp = std::function<bool()>;

bool WriteAll(int fd, const void* data, size_t length);
// As WriteAll, but a peer that stopped reading cannot hold the writer: whenever the link
// stays full for a moment, giveUp decides. A frame left half-written breaks the link's
// framing, so the caller closes the link after a false.
bool WriteAllUnless(int fd, const void* data, size_t length, const GiveUp& giveUp);
bool ReadAll(int fd, void* data, size_t length);
bool WriteFrame(int fd, uint32_t type, uint64_t sessionId, const void* payload, uint64_t length);
bool WriteFrameUnless(int fd, uint32_t type, uint64_t sessionId, const void* payload, uint64_t length,
                      const GiveUp& giveUp);
bool ReadFrame(int fd, FrameHeader& header, std::string& payload);

std::string EncodeFileBegin(uint64_t size, const std::string& description, const std::string& name);
bool DecodeFileBegin(const std::string& payload, uint64_t& size, std::string& description, std::string& name);

}  // namespace peerkitsdk::wire
