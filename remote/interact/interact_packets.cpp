#include "remote/interact/interact_packets.h"

#include <cstring>

#include "remote/processor/phone_answers.h"

bool PushInteractPacket(uint32_t uid, int32_t tool, std::initializer_list<PacketField> payload) {
  return SendPacketToPhone(uid, BuildPhonePacket(3, kMinorInteractClass, tool, payload));
}

bool PushInteractWords(uint32_t uid, int32_t tool, const std::vector<int32_t>& words) {
  std::vector<uint8_t> packet = BuildPhonePacket(3, kMinorInteractClass, tool);
  for (int32_t word : words) {
    uint8_t bytes[4];
    std::memcpy(bytes, &word, 4);
    packet.insert(packet.end(), bytes, bytes + 4);
  }
  const auto size = int32_t(packet.size());
  std::memcpy(packet.data(), &size, 4);
  return SendPacketToPhone(uid, packet);
}
