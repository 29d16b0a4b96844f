// One input drives every decoder of phone bytes: it is received in chunks
// whose sizes come from the input itself, each frame the reassembly hands on
// is classified and read (binary) or parsed and handled (envelope), and the
// input is also cut into split parts whose count, index and CRC it gives.
// Sanitizers report any read past what was received.
#include <cstdint>
#include <cstring>
#include <string>

#include "remote/link/packet_framing.h"
#include "remote/link/receive_buffer.h"
#include "remote/packet/common_protocol.h"
#include "remote/packet/packet_reader.h"
#include "remote/packet/split_packet.h"

namespace {

void ReadAll(const uint8_t* packet, size_t size) {
  CPacketReader reader(packet, size);
  while (reader.Remaining() > 0) {
    reader.ReadInt();
    reader.ReadFloat();
    reader.ReadText();
    reader.Skip(3);
  }
}

void HandleFrame(const uint8_t* frame) {
  const std::optional<SQueuedClass> kind = ClassifyQueuedPacket(frame);
  const SPacketClass framed = ClassifyPacket(frame);
  if (!kind || framed.frameLength < kMinPacketLook) {
    return;
  }
  if (kind->kind == kPacketKindProto) {
    std::string commonData;
    if (auto record = ParseCommonProtocol(frame + 4, framed.frameLength - 4, commonData)) {
      HandleCommonProtocol(commonData, *record);
    }
  } else {
    ReadAll(frame, size_t(framed.frameLength));
  }
}

void Reassemble(const uint8_t* data, size_t size) {
  CReceiveBuffer buffer(kPhoneReceiveCapacity);
  for (size_t at = 0; at < size;) {
    const size_t chunk = std::min<size_t>({size - at, size_t(data[at]) * 37 + 1, buffer.FreeSize()});
    std::memcpy(buffer.FreeSpace(), data + at, chunk);
    buffer.Commit(chunk, HandleFrame);
    at += chunk;
  }
}

void CollectParts(const uint8_t* data, size_t size) {
  uint64_t now = 0;
  CHandleRecvdSplitPacket store([&now] { return now; });
  for (size_t at = 0; at + 8 <= size;) {
    SSplitPart part;
    part.senderUid = data[at] & 3;
    part.count = data[at + 1];
    part.index = data[at + 2];
    std::memcpy(&part.crc, data + at + 3, 4);
    const size_t length = std::min<size_t>(size - at - 8, data[at + 7] * 8u);
    part.data = data + at + 8;
    part.size = length;
    if (store.AddPart(part)) {
      if (auto whole = store.Assemble()) ReadAll(whole->data(), whole->size());
    }
    now += 1000;
    at += 8 + length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reassemble(data, size);
  std::string commonData;
  if (auto record = ParseCommonProtocol(data, size, commonData)) {
    HandleCommonProtocol(commonData, *record);
  }
  ReadAll(data, size);
  CollectParts(data, size);
  return 0;
}
