#include "remote/packet/remote_packet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "packet_test_support.h"
#include "remote/packet/packet_reader.h"
#include "remote/packet/phone_packet.h"
#include "remote/users/mobile_user_registry.h"

TEST(PhonePacket, FixedMessagesAreByteExact) {
  struct Case {
    std::vector<uint8_t> packet;
    const char* hex;
  } cases[] = {
      {BuildPhonePacket(3, 13, 1), "10 00 00 00 03 00 00 00 0D 00 00 00 01 00 00 00"},
      {BuildPhonePacket(7, 1, kNoSubType), "0C 00 00 00 07 00 00 00 01 00 00 00"},
      {BuildPhonePacket(1, 1, kNoSubType, {1, 30}),
       "14 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 1E 00 00 00"},
      {BuildPhonePacket(2, 8, kNoSubType, {4, 1}), "14 00 00 00 02 00 00 00 08 00 00 00 04 00 00 00 01 00 00 00"},
      {BuildPhonePacket(3, 17, 3, {17, std::string("ok")}),
       "17 00 00 00 03 00 00 00 11 00 00 00 03 00 00 00 11 00 00 00 6F 6B 00"},
      {BuildPhonePacket(1, 1, kNoSubType, {7, std::string("Ann"), 0, 0}),
       "1C 00 00 00 01 00 00 00 01 00 00 00 07 00 00 00 41 6E 6E 00 00 00 00 00 00 00 00 00"},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(c.packet), c.hex);
}

TEST(PacketReader, StopsAtTheLengthWordOrTheBytesReceived) {
  std::vector<uint8_t> packet = BuildPhonePacket(1, 5, kNoSubType, {7, std::string(300, 'a')});
  packet.resize(400, 'b');
  // The length word says 300: the text is cut at byte 300 and a following int reads 0.
  const uint32_t claimed = 300;
  std::memcpy(packet.data(), &claimed, 4);
  CPacketReader reader(packet.data(), packet.size());
  EXPECT_EQ(reader.ReadInt(), 7);
  EXPECT_EQ(reader.ReadRawText().size(), 300u - 16);
  EXPECT_EQ(reader.ReadInt(), 0);
  // A length word larger than what arrived is clamped to what arrived.
  const uint32_t huge = 60000;
  std::memcpy(packet.data(), &huge, 4);
  CPacketReader clamped(packet.data(), 20);
  EXPECT_EQ(clamped.Length(), 20u);
  clamped.ReadInt();
  clamped.ReadInt();
  EXPECT_EQ(clamped.ReadInt(), 0);
  EXPECT_EQ(clamped.Position(), 20u);
}

TEST(PacketReader, NonUtf8NamesAreReplacedNotPassedOn) {
  std::vector<uint8_t> packet = BuildPhonePacket(1, 1, kNoSubType, {7, std::string("A\xFF\xFE")});
  CPacketReader reader(packet.data(), packet.size());
  reader.ReadInt();
  const std::wstring name = reader.ReadText();
  EXPECT_EQ(name.substr(0, 1), L"A");
  EXPECT_NE(name.find(L'\xFFFD'), std::wstring::npos);
}

class DeliveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Phones: uid 1..4, sockets 11..14; 1, 2 on LAN, 3 on Bluetooth, 4 a protobuf phone on LAN.
    auto* registry = CMobileUserRegistry::GetInstance();
    for (uint32_t uid = 1; uid <= 4; ++uid) {
      registry->Register(10 + uid, uid, uid == 3 ? kConnectionKindBluetooth : kConnectionKindLan, L"p");
    }
    registry->SetProtocol(4, kProtocolProto);
  }
  void TearDown() override {
    for (uint32_t uid = 1; uid <= 4; ++uid) CMobileUserRegistry::GetInstance()->Unregister(uid);
  }
  std::set<PhoneSocket> Receivers() {
    std::set<PhoneSocket> sockets;
    for (auto* transport : {&lan, &bluetooth})
      for (const auto& [socket, packets] : transport->sent) sockets.insert(socket);
    return sockets;
  }
  CRecordingTransport lan{kConnectionKindLan};
  CRecordingTransport bluetooth{kConnectionKindBluetooth};
};

TEST_F(DeliveryTest, FilterModesPickTheirReceivers) {
  struct Case {
    ERemoteFilter filter;
    int protocol;
    std::set<PhoneSocket> receivers;
  } cases[] = {
      {ERemoteFilter::kAll, kProtocolAny, {11, 12, 13, 14}},
      {ERemoteFilter::kAllButSocket, kProtocolAny, {11, 13, 14}},
      {ERemoteFilter::kOnlySocket, kProtocolAny, {13}},
      {ERemoteFilter::kAllButUid, kProtocolAny, {11, 13, 14}},
      {ERemoteFilter::kOnlyUid, kProtocolAny, {12}},
      {ERemoteFilter::kNone, kProtocolAny, {}},
      {ERemoteFilter::kByConnectionKind, kProtocolAny, {13}},
      {ERemoteFilter::kAll, kProtocolBinary, {11, 12, 13}},
      {ERemoteFilter::kAll, kProtocolProto, {14}},
      {ERemoteFilter(9), kProtocolAny, {}},
  };
  for (const auto& c : cases) {
    lan.sent.clear();
    bluetooth.sent.clear();
    CRemotePacket packet;
    packet.filter = c.filter;
    packet.excludedConnection = 12;
    packet.targetConnection = 13;
    packet.targetUid = 2;
    packet.connectionKind = kConnectionKindBluetooth;
    packet.protocol = c.protocol;
    packet.SendBarePacket(3, 13, 1);
    EXPECT_EQ(Receivers(), c.receivers) << int(c.filter) << "/" << c.protocol;
  }
}

TEST_F(DeliveryTest, TargetUidZeroMeansEveryone) {
  CRemotePacket packet;
  packet.SetTargetUid(0);
  EXPECT_EQ(packet.filter, ERemoteFilter::kAll);
  packet.SetTargetUid(3);
  EXPECT_EQ(packet.filter, ERemoteFilter::kOnlyUid);
}

TEST_F(DeliveryTest, BinaryPhonesGetTheBytesAndProtobufPhonesAnEnvelope) {
  CRemotePacket packet;
  packet.SendBarePacket(7, 1, -1);
  ASSERT_EQ(lan.sent[11].size(), 1u);
  EXPECT_EQ(Hex(lan.sent[11][0]), "0C 00 00 00 07 00 00 00 01 00 00 00");
  ASSERT_EQ(lan.sent[14].size(), 1u);
  EXPECT_EQ(lan.sent[14][0][0], 0x0A);  // a serialised envelope
}

TEST_F(DeliveryTest, BodyKeepsWhatFitsInItsBlock) {
  CRemotePacket packet;
  packet.SetTargetUid(1);
  packet.SetType(13, 1);
  packet.WriteInts(std::vector<int32_t>(130, 9));
  packet.Send();
  ASSERT_EQ(lan.sent[11].size(), 1u);
  const auto& sent = lan.sent[11][0];
  CPacketReader reader(sent.data(), sent.size());
  EXPECT_EQ(reader.Length(), 512u);
  reader.ReadInt();  // sub type
  int ints = 0;
  while (reader.Remaining() > 0 && reader.ReadInt() == 9) ++ints;
  EXPECT_EQ(ints, 124);
}
