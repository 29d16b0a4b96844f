#include "remote/packet/split_packet.h"

#include <gtest/gtest.h>

#include "core/hash/crc32.h"
#include "net/proto/PavletTransferModule.pb.h"
#include "packet_test_support.h"
#include "remote/packet/common_protocol.h"
#include "remote/packet/packet_reader.h"
#include "remote/users/mobile_user_registry.h"

namespace {

class SplitSendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* registry = CMobileUserRegistry::GetInstance();
    registry->Register(21, 1, kConnectionKindLan, L"binary");
    registry->Register(22, 2, kConnectionKindLan, L"proto");
    registry->SetProtocol(2, kProtocolProto);
  }
  void TearDown() override {
    CMobileUserRegistry::GetInstance()->Unregister(1);
    CMobileUserRegistry::GetInstance()->Unregister(2);
  }
  // The transfers the protobuf phone received.
  std::vector<PavletTransfer> Transfers() {
    std::vector<PavletTransfer> transfers;
    for (const auto& envelope : lan.sent[22]) {
      std::string data;
      auto record = ParseCommonProtocol(envelope.data(), envelope.size(), data);
      EXPECT_TRUE(record);
      transfers.emplace_back();
      EXPECT_TRUE(transfers.back().ParseFromString(data));
    }
    return transfers;
  }
  CRecordingTransport lan{kConnectionKindLan};
};

}  // namespace

TEST_F(SplitSendTest, LargePacketGoesInPartsThatReassemble) {
  std::vector<uint8_t> payload(1800);
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = uint8_t(i * 7);
  SendDataBySplitPacketByProto({3, 15, 11}, payload.data(), payload.size());
  EXPECT_TRUE(lan.sent[21].empty());
  const auto transfers = Transfers();
  ASSERT_EQ(transfers.size(), 3u);
  CHandleRecvdSplitPacket store;
  std::optional<std::vector<uint8_t>> whole;
  const size_t sizes[] = {900, 900, 16};
  for (size_t i = 0; i < 3; ++i) {
    const PavletTransfer& t = transfers[i];
    EXPECT_EQ(t.transferdata().size(), sizes[i]);
    EXPECT_EQ(t.ismultipacket(), 1u);
    EXPECT_EQ(t.packetcount(), 3u);
    EXPECT_EQ(t.packetindex(), i + 1);
    EXPECT_EQ(t.datacrc(), Crc32(payload.data(), payload.size()));
    EXPECT_EQ(t.timestamp(), transfers[0].timestamp());
    const auto* bytes = reinterpret_cast<const uint8_t*>(t.transferdata().data());
    if (store.AddPart({2, bytes, t.transferdata().size(), t.packetcount(), t.packetindex(), t.datacrc(), t.timestamp()}))
      whole = store.Assemble();
  }
  ASSERT_TRUE(whole);
  ASSERT_EQ(whole->size(), 1816u);
  CPacketReader reader(whole->data(), whole->size());
  EXPECT_EQ(reader.Length(), 1816u);
  EXPECT_EQ(std::vector<uint8_t>(whole->begin() + 16, whole->end()), payload);
}

TEST_F(SplitSendTest, PartCountFollowsTheTotal) {
  struct Case {
    size_t payload;
    size_t parts;
  } cases[] = {{900 - 16, 1}, {901 - 16, 2}};
  for (const auto& c : cases) {
    lan.sent.clear();
    const std::vector<uint8_t> payload(c.payload, 1);
    SendDataBySplitPacketByProto({3, 15, 11}, payload.data(), payload.size());
    const auto transfers = Transfers();
    ASSERT_EQ(transfers.size(), c.parts);
    EXPECT_EQ(transfers[0].has_ismultipacket(), c.parts > 1);
  }
}

TEST_F(SplitSendTest, TextPartsCarryTheTextCrc) {
  const std::string text(2000, 'j');
  SendStringBySplitPacketByProto({3, 24, -1u}, text);
  const auto transfers = Transfers();
  ASSERT_EQ(transfers.size(), 3u);
  EXPECT_EQ(transfers[0].datacrc(), SplitTextCrc(text, transfers[0].timestamp()));
}

TEST_F(SplitSendTest, CountedPiecesGoToEveryPhone) {
  SendStringBySplitPacketByProtoWithCount({3, 17, 3}, std::string(1742, 'q'));
  ASSERT_EQ(lan.sent[21].size(), 2u);
  EXPECT_EQ(lan.sent[22].size(), 2u);
  for (int piece = 1; piece <= 2; ++piece) {
    const auto& packet = lan.sent[21][piece - 1];
    CPacketReader reader(packet.data(), packet.size());
    reader.ReadInt();  // sub type
    EXPECT_EQ(reader.ReadInt(), 2);
    EXPECT_EQ(reader.ReadInt(), piece);
    EXPECT_EQ(reader.ReadRawText().size(), 871u);
  }
  lan.sent.clear();
  SendStringBySplitPacketByProtoWithCount({3, 17, 3}, "");
  EXPECT_TRUE(lan.sent.empty());
}

namespace {

// Parts of one packet of `total` bytes (three header words), as a phone cuts them.
struct SCutPacket {
  std::vector<uint8_t> whole;
  uint32_t crc;
  std::vector<std::vector<uint8_t>> parts;
};

SCutPacket Cut(size_t total, uint8_t seed) {
  SCutPacket cut;
  cut.whole.resize(total, seed);
  const uint32_t words[4] = {uint32_t(total), 2, 3, 4};
  std::memcpy(cut.whole.data(), words, 16);
  cut.crc = Crc32(cut.whole.data() + 16, total - 16);
  for (size_t at = 0; at < total; at += 900)
    cut.parts.emplace_back(cut.whole.begin() + long(at), cut.whole.begin() + long(std::min(total, at + 900)));
  return cut;
}

}  // namespace

TEST(SplitReassembly, OnlyCompleteOrderedPartsWithTheirCrcMakeAPacket) {
  const SCutPacket cut = Cut(2000, 5);
  struct Case {
    const char* name;
    std::vector<uint32_t> indexes;
    uint32_t count;
    uint32_t crc;
    bool assembled;
  } cases[] = {
      {"in order", {1, 2, 3}, 3, cut.crc, true},
      {"missing middle", {1, 3}, 3, cut.crc, false},
      {"first not 1", {2, 3}, 3, cut.crc, false},
      {"repeated", {1, 2, 2, 3}, 3, cut.crc, false},
      {"wrong crc", {1, 2, 3}, 3, cut.crc ^ 1, false},
      {"single part", {1}, 1, cut.crc, false},
      {"too many parts", {1, 2, 3}, kMaxSplitParts + 1, cut.crc, false},
  };
  for (const auto& c : cases) {
    CHandleRecvdSplitPacket store;
    std::optional<std::vector<uint8_t>> whole;
    for (uint32_t index : c.indexes) {
      const auto& part = cut.parts[std::min<size_t>(index, cut.parts.size()) - 1];
      if (store.AddPart({7, part.data(), part.size(), c.count, index, c.crc, 0})) whole = store.Assemble();
    }
    EXPECT_EQ(whole.has_value(), c.assembled) << c.name;
    if (whole) {
      EXPECT_EQ(*whole, cut.whole) << c.name;
    }
  }
}

TEST(SplitReassembly, InterleavedPacketsAssembleApart) {
  const SCutPacket a = Cut(1000, 1), b = Cut(1500, 2);
  CHandleRecvdSplitPacket store;
  std::vector<std::vector<uint8_t>> wholes;
  auto add = [&](const SCutPacket& cut, uint32_t index) {
    const auto& part = cut.parts[index - 1];
    if (store.AddPart({7, part.data(), part.size(), 2, index, cut.crc, 0})) wholes.push_back(*store.Assemble());
  };
  add(a, 1);
  add(b, 1);
  add(b, 2);
  add(a, 2);
  ASSERT_EQ(wholes.size(), 2u);
  EXPECT_EQ(wholes[0], b.whole);
  EXPECT_EQ(wholes[1], a.whole);
}

TEST(SplitReassembly, StaleAndExcessPendingPacketsAreDropped) {
  uint64_t now = 1000;
  CHandleRecvdSplitPacket store([&now] { return now; });
  std::vector<SCutPacket> cuts;
  for (uint8_t i = 0; i < kMaxPendingSplitsPerPhone + 1; ++i) cuts.push_back(Cut(1000, uint8_t(10 + i)));
  for (size_t i = 0; i < cuts.size(); ++i) {
    now += 1;
    store.AddPart({7, cuts[i].parts[0].data(), 900, 2, 1, cuts[i].crc, 0});
  }
  EXPECT_EQ(store.PendingCount(), kMaxPendingSplitsPerPhone);
  // The oldest went to make room: its last part completes nothing.
  EXPECT_FALSE(store.AddPart({7, cuts[0].parts[1].data(), 100, 2, 2, cuts[0].crc, 0}));
  now += kSplitPartTimeoutMs;
  EXPECT_FALSE(store.AddPart({7, cuts[1].parts[1].data(), 100, 2, 2, cuts[1].crc, 0}));
  EXPECT_EQ(store.PendingCount(), 0u);
}
