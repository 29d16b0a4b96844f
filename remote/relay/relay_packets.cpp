#include "remote/relay/relay_packets.h"

#include <cstring>

namespace {

std::vector<uint8_t> Words(std::initializer_list<uint32_t> words) {
  std::vector<uint8_t> bytes(words.size() * 4);
  size_t at = 0;
  for (uint32_t word : words) {
    std::memcpy(bytes.data() + at, &word, 4);
    at += 4;
  }
  return bytes;
}

uint32_t WordAt(const uint8_t* packet, size_t offset) {
  uint32_t word = 0;
  std::memcpy(&word, packet + offset, 4);
  return word;
}

}  // namespace

std::vector<uint8_t> BuildRelayLogon(uint32_t id, uint32_t presentationId) {
  return Words({24, kRelayTypeLogon, 0, 2, id, presentationId});
}

std::vector<uint8_t> BuildRelayHeartbeat() { return Words({12, kRelayTypeHeartbeat, 0}); }

uint32_t RelayPacketType(const uint8_t* packet, size_t available) {
  return available < 8 ? 0 : WordAt(packet, 4);
}

bool ReadAnnouncedPhone(const uint8_t* packet, size_t available, uint32_t& phoneId) {
  const uint32_t size = available >= 4 ? WordAt(packet, 0) : 0;
  if (available < 20 || size < 20) {
    return false;
  }
  phoneId = WordAt(packet, 16);
  return true;
}
