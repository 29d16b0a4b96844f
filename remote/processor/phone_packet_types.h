// A packet on its way through the processor: as queued by a transport thread,
// and as a handler of one major type sees it on the processing thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "remote/users/remote_connection.h"

struct QueuedPacket {
  PhoneSocket socket = kNoPhoneSocket;
  int connectionKind = 0;
  int packetKind = 0;          // 0 neither form, 1 binary, 2 protobuf
  size_t size = 0;             // the packet's bytes, a length prefix included
  std::vector<uint8_t> data;   // the packet, then at least five zero bytes
};

struct SPhonePacket {
  PhoneSocket socket = kNoPhoneSocket;
  int connectionKind = 0;
  int packetKind = 0;          // 1 sent bare, 2 carried in a protobuf transfer
  uint32_t sender = 0;         // the current sender: the phone's uid, or 0
  uint32_t controllerType = 0; // of a carried packet's envelope
  const uint8_t* data = nullptr;
  size_t size = 0;
};
