// What the window peer and the tests that drive it agree on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win/messages.h"

namespace orva::test::peer {

// The peer's window class, and the number-only message it lets in from outside.
inline constexpr const wchar_t* kReplyClass = L"WindowPeerReply";
inline constexpr UINT kAskPeer = WM_USER + 1;
inline constexpr LRESULT kPeerAnswer = 77;
// The copy-data code whose bytes a serving peer prints.
inline constexpr ULONG_PTR kRecordedCopyData = 2000;

// FNV-1a over the bytes: what a peer window answers to WM_COPYDATA, so the
// sender can tell the bytes arrived intact.
inline uint32_t Checksum(const void* data, size_t size) {
  uint32_t hash = 2166136261u;
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash = (hash ^ bytes[i]) * 16777619u;
  }
  return hash;
}

inline std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<uint8_t>(i * 31 + 7);
  }
  return bytes;
}

}  // namespace orva::test::peer
