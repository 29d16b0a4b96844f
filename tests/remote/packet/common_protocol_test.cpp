// Envelopes against the byte examples both phone generations are known to
// speak. Each test runs in its own process, so the process counter starts at 1.
#include "remote/packet/common_protocol.h"

#include <gtest/gtest.h>

#include "packet_test_support.h"
#include "remote/link/packet_framing.h"
#include "remote/packet/phone_packet.h"
#include "remote/users/mobile_user_registry.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& hex) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 3) bytes.push_back(uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

std::string Framed(const std::string& envelope) {
  auto framed = FramePacket(reinterpret_cast<const uint8_t*>(envelope.data()), envelope.size());
  return framed ? Hex(*framed) : "refused";
}

tagProtoRecvNodeInfo Parse(const std::string& framedHex, std::string& data) {
  const auto bytes = Bytes(framedHex);
  auto record = ParseCommonProtocol(bytes.data() + 4, bytes.size() - 4, data);
  EXPECT_TRUE(record);
  return record.value_or(tagProtoRecvNodeInfo{});
}

}  // namespace

TEST(CommonProtocol, HeartbeatIsByteExact) {
  SetEnvelopePresentationId(1000);
  const std::string heartbeat = BuildHeartbeatPacket();
  EXPECT_EQ(Framed(heartbeat), "00 00 00 14 0A 07 08 FF 01 10 01 18 01 12 09 08 02 10 E8 07 18 01 20 01");
  EXPECT_TRUE(IsHeartbeatPacket(reinterpret_cast<const uint8_t*>(heartbeat.data()), heartbeat.size()));
}

TEST(CommonProtocol, RegisterIsAnsweredToItsSender) {
  SetEnvelopePresentationId(1000);
  std::string data;
  auto record = Parse("00 00 00 13 0A 06 08 10 10 01 18 01 12 09 08 02 10 E8 07 18 02 20 05", data);
  EXPECT_EQ(record.CommandId, kCmdRegister);
  const SCommonHandling handling = HandleCommonProtocol(data, record);
  EXPECT_TRUE(handling.handled);
  ASSERT_TRUE(handling.secureCode);
  EXPECT_EQ(*handling.secureCode, "");
  EXPECT_EQ(Framed(BuildRegisterResult(record, true)),
            "00 00 00 17 0A 06 08 11 10 01 18 01 12 09 08 02 10 E8 07 18 02 20 05 1A 02 08 01");
  EXPECT_FALSE(IsHeartbeatPacket(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
}

TEST(CommonProtocol, TransferIsUnwrappedAndAcknowledgedWithItsSequence) {
  SetEnvelopePresentationId(1000);
  std::string data;
  auto record = Parse(
      "00 00 00 27 0A 06 08 30 10 03 18 01 12 09 08 02 10 E8 07 18 02 20 05 1A 12 08 01 12 0C 0C 00 00 00 07 00 00 "
      "00 02 00 00 00 18 00",
      data);
  const SCommonHandling handling = HandleCommonProtocol(data, record);
  EXPECT_FALSE(handling.handled);
  EXPECT_EQ(Hex(handling.payload), "0C 00 00 00 07 00 00 00 02 00 00 00");
  EXPECT_EQ(Framed(BuildTransferAck(record)),
            "00 00 00 1B 0A 0A 08 B0 80 80 80 08 10 03 18 01 12 09 08 02 10 E8 07 18 02 20 05 1A 02 08 01");
  record.SeqId = 9;
  EXPECT_NE(Framed(BuildTransferAck(record)).find("10 09 18 01"), std::string::npos);
}

TEST(CommonProtocol, ProgramTransferCarriesTheAddressedPhoneAndItsSequence) {
  SetEnvelopePresentationId(12345);
  auto* registry = CMobileUserRegistry::GetInstance();
  registry->Register(1, 9, kConnectionKindLan, L"p");
  const auto push = BuildPhonePacket(3, 17, 3, {6});
  const std::string first = BuildTransferPacket({9, 5}, push.data(), push.size());
  EXPECT_EQ(Hex(first),
            "0A 06 08 31 10 01 18 01 12 09 08 02 10 B9 60 18 05 20 09 1A 1A 08 01 12 14 14 00 00 00 03 00 00 00 11 00 "
            "00 00 03 00 00 00 06 00 00 00 18 00");
  const std::string second = BuildTransferPacket({9, 5}, push.data(), push.size());
  EXPECT_EQ(second.substr(0, 6), std::string("\x0A\x06\x08\x31\x10\x02", 6));
  registry->Unregister(9);
}

TEST(CommonProtocol, StatusOneUnregistersTheSenderOnly) {
  for (uint32_t status : {0u, 1u}) {
    tagProtoRecvNodeInfo record;
    record.CommandId = kCmdStatus;
    record.ControllerId = 5;
    const std::string data = status ? std::string("\x08\x01", 2) : std::string("\x08\x00", 2);
    const SCommonHandling handling = HandleCommonProtocol(data, record);
    EXPECT_FALSE(handling.handled);
    EXPECT_EQ(handling.unregisterUid.has_value(), status == 1);
  }
}

TEST(CommonProtocol, NoEnvelopeLengthMisframes) {
  SetEnvelopePresentationId(1000);
  for (size_t n = 0; n < 1200; ++n) {
    const std::vector<uint8_t> data(n, 0x42);
    const std::string envelope = BuildTransferPacket({1, 1}, data.data(), data.size());
    ASSERT_FALSE(ProtoLengthMisframes(envelope.size())) << n;
    std::string common;
    auto record = ParseCommonProtocol(reinterpret_cast<const uint8_t*>(envelope.data()), envelope.size(), common);
    ASSERT_TRUE(record) << n;
    EXPECT_EQ(HandleCommonProtocol(common, *record).payload.size(), 0u);  // 49 is not unwrapped here
  }
}

TEST(CommonProtocol, GarbageAndEnvelopesLackingHeadersAreRejected) {
  const std::vector<std::string> inputs = {"", "\xFF\xFF\xFF", std::string("\x0A\x02\x08\x10", 4),
                                           "\x0A\x06\x08\x10\x10\x01\x18\x01"};
  for (const auto& input : inputs) {
    std::string data;
    EXPECT_FALSE(ParseCommonProtocol(reinterpret_cast<const uint8_t*>(input.data()), input.size(), data));
  }
}
