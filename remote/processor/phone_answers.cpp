/*
 * Wraps a finished packet in a recipient filter, for one uid or left at its default, and returns
 * the result of SendPacketToUsers.
 */
#include "remote/processor/phone_answers.h"

#include "remote/packet/remote_packet.h"

bool SendPacketToPhone(uint32_t uid, const std::vector<uint8_t>& packet) {
  CRemotePacket target;
  target.SetTargetUid(uid);
  return SendPacketToUsers(target, packet.data(), packet.size());
}

bool SendPacketToAll(const std::vector<uint8_t>& packet) {
  CRemotePacket everyone;
  return SendPacketToUsers(everyone, packet.data(), packet.size());
}
