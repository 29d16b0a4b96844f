#include "remote/link/packet_framing.h"

#include <gtest/gtest.h>

#include <vector>

#include "remote/link/receive_buffer.h"

namespace {

std::vector<uint8_t> Binary(uint32_t size, uint32_t major = 7, uint32_t minor = 2) {
  std::vector<uint8_t> packet(size, 0xAB);
  const uint32_t words[3] = {size, major, minor};
  for (size_t i = 0; i < 12 && i < size; ++i) packet[i] = uint8_t(words[i / 4] >> (8 * (i % 4)));
  return packet;
}

// A serialised envelope starts 0A <header length> 08 <command byte>.
std::vector<uint8_t> Envelope(size_t size) {
  std::vector<uint8_t> payload(size, 0x11);
  payload[0] = 0x0A;
  payload[1] = 0x06;
  payload[2] = 0x08;
  payload[3] = 0x30;
  return payload;
}

}  // namespace

TEST(PacketFraming, ClassifiesByTheFirstWord) {
  struct Case {
    std::vector<uint8_t> head;
    int kind;
    uint64_t frame;
  } cases[] = {
      {{0x00, 0x00, 0x01, 0x2C}, kPacketKindProto, 304},
      {{0x0C, 0x00, 0x00, 0x00}, kPacketKindBinary, 12},
      {{0x00, 0x20, 0x00, 0x00}, kPacketKindBinary, 8192},
      {{0x28, 0x23, 0x00, 0x00}, kPacketKindNone, 9000},
      {{0x00, 0x00, 0x01, 0x00}, kPacketKindNone, 65536},
      {{0xFF, 0xFF, 0xFF, 0xFF}, kPacketKindProto, 0x100000003ull},
  };
  for (const auto& c : cases) {
    const SPacketClass got = ClassifyPacket(c.head.data());
    EXPECT_EQ(got.kind, c.kind);
    EXPECT_EQ(got.frameLength, c.frame);
  }
}

TEST(PacketFraming, FramesEnvelopesAndBinaryPacketsAndRefusesTheRest) {
  const auto envelope = FramePacket(Envelope(300).data(), 300);
  ASSERT_TRUE(envelope);
  ASSERT_EQ(envelope->size(), 304u);
  EXPECT_EQ(std::vector<uint8_t>(envelope->begin(), envelope->begin() + 4), (std::vector<uint8_t>{0, 0, 1, 0x2C}));

  const auto binary = Binary(20);
  EXPECT_EQ(FramePacket(binary.data(), binary.size()), binary);
  EXPECT_FALSE(FramePacket(Binary(9000).data(), 9000));
  EXPECT_FALSE(FramePacket(binary.data(), 3));
}

TEST(PacketFraming, TellsWhichEnvelopeLengthsMisframe) {
  for (size_t length : {0u, 1u, 3u, 4u, 256u, 259u, 512u}) EXPECT_TRUE(ProtoLengthMisframes(length)) << length;
  for (size_t length : {5u, 20u, 260u, 300u, 65535u}) EXPECT_FALSE(ProtoLengthMisframes(length)) << length;
}

TEST(PacketFraming, QueueKeepsUpTo65535Bytes) {
  const uint8_t kept[4] = {0x00, 0x00, 0xFF, 0xFF};
  const uint8_t dropped[4] = {0x00, 0x01, 0x00, 0x10};  // 65552
  const auto queued = ClassifyQueuedPacket(kept);
  ASSERT_TRUE(queued);
  EXPECT_EQ(queued->kind, kPacketKindProto);
  EXPECT_EQ(queued->length, 65535u);
  EXPECT_FALSE(ClassifyQueuedPacket(dropped));
}

class ReceiveBufferTest : public ::testing::Test {
 protected:
  // Feeds the reads one after the other and records each frame's size word.
  int Feed(std::initializer_list<std::vector<uint8_t>> reads) {
    int discards = 0;
    for (const auto& read : reads) {
      std::copy(read.begin(), read.end(), buffer.FreeSpace());
      discards += buffer.Commit(read.size(), [this](const uint8_t* frame) {
        frames.push_back(ClassifyPacket(frame).frameLength);
      });
    }
    return discards;
  }

  CReceiveBuffer buffer{kPhoneReceiveCapacity};
  std::vector<uint64_t> frames;
};

TEST_F(ReceiveBufferTest, TwoPacketsInOneReadComeOutInOrder) {
  std::vector<uint8_t> both = Binary(12);
  const auto second = Binary(20);
  both.insert(both.end(), second.begin(), second.end());
  EXPECT_EQ(Feed({both}), 0);
  EXPECT_EQ(frames, (std::vector<uint64_t>{12, 20}));
  EXPECT_EQ(buffer.Buffered(), 0u);
}

TEST_F(ReceiveBufferTest, PacketSplitOverReadsWaitsForItsEnd) {
  const auto packet = Binary(12);
  Feed({std::vector<uint8_t>(packet.begin(), packet.begin() + 6)});
  EXPECT_TRUE(frames.empty());
  Feed({std::vector<uint8_t>(packet.begin() + 6, packet.end())});
  EXPECT_EQ(frames, (std::vector<uint64_t>{12}));
}

TEST_F(ReceiveBufferTest, TenBytesWait) {
  Feed({std::vector<uint8_t>(Binary(10))});
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(buffer.Buffered(), 10u);
}

TEST_F(ReceiveBufferTest, FramesThatCanNeverBeConsumedEmptyTheBuffer) {
  struct Case {
    uint32_t sizeWord;
  } cases[] = {{9000}, {0}, {5}, {11}};
  for (const auto& c : cases) {
    CReceiveBuffer fresh(kPhoneReceiveCapacity);
    auto packet = Binary(20);
    for (int i = 0; i < 4; ++i) packet[i] = uint8_t(c.sizeWord >> (8 * i));
    std::copy(packet.begin(), packet.end(), fresh.FreeSpace());
    int delivered = 0;
    EXPECT_EQ(fresh.Commit(packet.size(), [&](const uint8_t*) { ++delivered; }), 1) << c.sizeWord;
    EXPECT_EQ(fresh.Buffered(), 0u);
    EXPECT_EQ(delivered, 0);
    // The connection goes on: the next good packet is read.
    const auto next = Binary(12);
    std::copy(next.begin(), next.end(), fresh.FreeSpace());
    fresh.Commit(next.size(), [&](const uint8_t*) { ++delivered; });
    EXPECT_EQ(delivered, 1) << c.sizeWord;
  }
}

TEST_F(ReceiveBufferTest, WholeLargestPacketAndEnvelopeAreHandedOn) {
  auto framed = FramePacket(Envelope(300).data(), 300);
  EXPECT_EQ(Feed({Binary(8192), *framed}), 0);
  EXPECT_EQ(frames, (std::vector<uint64_t>{8192, 304}));
}
