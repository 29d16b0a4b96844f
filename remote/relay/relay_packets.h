// The relay's own control packets: binary packets of little-endian words whose
// second word is the type. The program logs its connections on (0xFFFE) and
// sends heartbeats (0xFFFB); the relay announces phones on the main connection
// (0xFFFE, the phone's id in bytes 16-19), acknowledges heartbeats (0xFFFC)
// and reports a presentation id already in use (0xFFF9).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr uint32_t kRelayTypeLogon = 0xFFFE;
inline constexpr uint32_t kRelayTypeAnnouncement = 0xFFFE;
inline constexpr uint32_t kRelayTypeHeartbeat = 0xFFFB;
inline constexpr uint32_t kRelayTypeHeartbeatAck = 0xFFFC;
inline constexpr uint32_t kRelayTypeDuplicateId = 0xFFF9;
inline constexpr size_t kRelayAckBytes = 12;
inline constexpr size_t kRelayBufferBytes = 9216;

std::vector<uint8_t> BuildRelayLogon(uint32_t id, uint32_t presentationId);
std::vector<uint8_t> BuildRelayHeartbeat();

// The type word (bytes 4-7); 0 for fewer than 8 bytes.
uint32_t RelayPacketType(const uint8_t* packet, size_t available);
// The announced phone's id (bytes 16-19); nothing when the packet is shorter.
bool ReadAnnouncedPhone(const uint8_t* packet, size_t available, uint32_t& phoneId);
