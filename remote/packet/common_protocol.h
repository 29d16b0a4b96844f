// The protobuf envelope (CommonProtocol) as the program reads and writes it.
// Every envelope built here carries Version 1, PavletType 2, this computer's
// presentation id, and the controller type and id of the phone it is for.
// Serialised envelopes whose length would misframe on the wire (a prefix that
// reads as a binary size) get an unknown, ignorable padding field appended.
// Safe from any thread: the process counter is atomic and the registry locks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

inline constexpr uint32_t kCmdRegister = 16;
inline constexpr uint32_t kCmdRegisterResult = 17;
inline constexpr uint32_t kCmdUnregisterResult = 33;
inline constexpr uint32_t kCmdLogoffResult = 35;
inline constexpr uint32_t kCmdPhoneTransfer = 48;
inline constexpr uint32_t kCmdProgramTransfer = 49;
inline constexpr uint32_t kCmdStatus = 80;
inline constexpr uint32_t kCmdHeartbeat = 255;
inline constexpr uint32_t kReplyBit = 0x80000000u;

// The presentation id envelopes carry; set once at start-up.
void SetEnvelopePresentationId(uint32_t id);
uint32_t EnvelopePresentationId();

struct tagProtoRecvNodeInfo {
  uint32_t CommandId = 0;
  uint32_t SeqId = 0;
  uint32_t PavletId = 0;
  uint32_t PavletType = 0;
  uint32_t ControllerId = 0;
  uint32_t ControllerType = 0;
  uint8_t multiPacket = 0;
  uint32_t packetCount = 0;
  uint32_t packetIndex = 0;
  uint32_t packetCrc = 0;
  uint64_t timeStamp = 0;
};

// The phone an envelope is for.
struct SPhoneAddress {
  uint32_t controllerId = 1;
  uint32_t controllerType = 1;
};

struct SSplitFields {
  uint32_t multiPacket = 1;
  uint32_t packetCount = 0;
  uint32_t packetIndex = 0;
  uint32_t packetCrc = 0;
  uint64_t timeStamp = 0;
};

// The headers of a received envelope and its CommonData; nothing when it does
// not parse or lacks a required header field.
std::optional<tagProtoRecvNodeInfo> ParseCommonProtocol(const uint8_t* bytes, size_t length, std::string& commonData);

// What HandleCommonProtocol decided for one received envelope.
struct SCommonHandling {
  bool handled = false;       // nothing more to do for the processor
  std::string reply;          // an envelope to send back to the sender
  std::string payload;        // command 48: the carried packet
  std::optional<uint32_t> unregisterUid;  // command 80 with status 1
  std::optional<std::string> secureCode;  // command 16: the code the phone gave
};
SCommonHandling HandleCommonProtocol(const std::string& commonData, tagProtoRecvNodeInfo& record);

// Command 17 answering a register; ResultCode 1 only when accepted.
std::string BuildRegisterResult(const tagProtoRecvNodeInfo& record, bool accepted);
std::string BuildTransferAck(const tagProtoRecvNodeInfo& record);
// Command 49 carrying a binary packet; SeqId is the phone's own next one (or
// the process counter for a phone the registry does not know).
std::string BuildTransferPacket(const SPhoneAddress& phone, const uint8_t* data, size_t length,
                                const SSplitFields* split = nullptr);
std::string BuildProtoTransferPacket(const SPhoneAddress& phone, const std::string& message);
// An envelope of that command for the phone, its CommonData as given.
std::string BuildEnvelope(const SPhoneAddress& phone, uint32_t command, const std::string& commonData);
std::string BuildHeartbeatPacket();
bool IsHeartbeatPacket(const uint8_t* bytes, size_t length);
