// The stroke stream of a page, whole and in the packets binary phones take.
#include <gtest/gtest.h>

#include <cstring>

#include "remote/push/stroke_stream.h"

namespace {

SPhoneStroke Line(size_t points, float width = 3, uint32_t colour = 0xFF0000FF) {
  SPhoneStroke stroke{width, colour, {}};
  for (size_t index = 0; index < points; ++index) stroke.points.emplace_back(float(index), float(index) / 2);
  return stroke;
}

std::vector<float> Floats(const std::vector<uint8_t>& packet, size_t from) {
  std::vector<float> values((packet.size() - from) / 4);
  std::memcpy(values.data(), packet.data() + from, values.size() * 4);
  return values;
}

int32_t Word(const std::vector<uint8_t>& packet, size_t at) {
  int32_t value = 0;
  std::memcpy(&value, packet.data() + at, 4);
  return value;
}

TEST(StrokeStreamTest, APageOfTwoLinesIsMarkedLineByLine) {
  const SPhoneStroke first{2, 0xFF00FF00, {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}}};
  const SPhoneStroke second{4, 0x80000000, {{0.7f, 0.8f}, {0.9f, 1.0f}}};
  const float green = float(int32_t(0xFF00FF00));
  const float dark = float(int32_t(0x80000000));
  EXPECT_EQ(BuildStrokeStream(2, {first, second}),
            (std::vector<float>{-3, -3, 2, -1, -1, 2, green, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, -2, -2, -1, -1, 4, dark,
                                0.7f, 0.8f, 0.9f, 1.0f, -2, -2, -4, -4}));
  EXPECT_LT(green, 0) << "the colour is read as a signed integer";
}

TEST(StrokeStreamTest, ABinaryPhoneGetsAt1001PointsOfALongLine) {
  const auto packets = SplitStrokeStreamForBinaryPhones(15, 11, 1, {Line(2000)});
  ASSERT_EQ(packets.size(), 1u);
  const auto& packet = packets[0];
  EXPECT_EQ(Word(packet, 0), int32_t(packet.size()));
  EXPECT_EQ(Word(packet, 4), 3);
  EXPECT_EQ(Word(packet, 8), 15);
  EXPECT_EQ(Word(packet, 12), 11);
  SPhoneStroke cut = Line(1001);
  EXPECT_EQ(Floats(packet, 16), BuildStrokeStream(1, {cut}));
}

TEST(StrokeStreamTest, ManyLinesSplitIntoPacketsUnder8192BytesThatJoinIntoTheStream) {
  std::vector<SPhoneStroke> strokes;
  for (size_t points : {900, 1001, 300, 1, 700, 1001, 1001, 50}) strokes.push_back(Line(points));
  const auto packets = SplitStrokeStreamForBinaryPhones(21, 15, 7, strokes);
  ASSERT_GT(packets.size(), 1u);
  std::vector<float> joined;
  for (const auto& packet : packets) {
    EXPECT_LT(packet.size(), kBinaryStrokePacketBytes);
    EXPECT_EQ(Word(packet, 0), int32_t(packet.size()));
    EXPECT_EQ(Word(packet, 8), 21);
    const auto values = Floats(packet, 16);
    joined.insert(joined.end(), values.begin(), values.end());
  }
  EXPECT_EQ(joined, BuildStrokeStream(7, strokes)) << "the page marker only once, every line whole";
}

TEST(StrokeStreamTest, APageWithoutLinesSendsNothing) {
  EXPECT_TRUE(SplitStrokeStreamForBinaryPhones(15, 11, 1, {}).empty());
}

}  // namespace
