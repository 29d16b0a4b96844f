// The phones' pen streams read no further than the bytes that came: a count
// larger than the stream holds, a size that is no whole number of records,
// and fractions that are no numbers.
#include "classroom/toolbar/phone_pen_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/stream/byte_stream.h"

namespace {

// The stream is returned by value because the readers take it by reference and need a named
// object. Its count is again independent of its values.
CByteStream Counted(int32_t count, std::initializer_list<float> values) {
  CByteStream stream(64);
  stream.WriteInt(count);
  for (float value : values) stream.WriteFloat(value);
  return stream;
}

TEST(PhonePenStream, ACountedStreamReadsAtMostWhatItsBytesHold) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The smaller of the count and the whole pairs present sets the limit, and a negative count
  // reads nothing. In the fourth row a pair with one bad half is dropped whole, so (nan, 0.5) and
  // (0.3, inf) go and one point is left.
  const struct {
    int32_t count;
    std::initializer_list<float> values;
    size_t points;
  } cases[] = {
      {2, {0.1f, 0.2f, 0.3f, 0.4f}, 2},
      {0x7FFFFFFF, {0.1f, 0.2f}, 1},  // a phone's count drives no loop past the stream
      {-5, {0.1f, 0.2f}, 0},
      {3, {0.1f, 0.2f, nan, 0.5f, 0.3f, inf}, 1},
      {1, {0.1f, 0.2f, 0.3f, 0.4f}, 1},
  };
  for (const auto& c : cases) {
    CByteStream stream = Counted(c.count, c.values);
    EXPECT_EQ(ReadCountedPoints(stream).size(), c.points) << c.count;
  }
  CByteStream ids(64);
  // A million ids are announced and two are sent; the two come back in their order.
  ids.WriteInt(1000000);
  ids.WriteInt(7);
  ids.WriteInt(9);
  EXPECT_EQ(ReadCountedIds(ids), (std::vector<int32_t>{7, 9}));
}

TEST(PhonePenStream, StrokeRecordsComeWholeAndTheirMarksCompareWithinTolerance) {
  CByteStream odd(64);
  // One record of 12 bytes would fit, but the byte left over makes the result empty instead of a
  // list of one.
  for (int i = 0; i < 13; ++i) odd.WriteBytes(1, "\0");
  EXPECT_FALSE(ReadStrokeRecords(odd)) << "13 bytes are no whole record";

  CByteStream records(64);
  for (auto [x, y, id] : {std::tuple{-1.0f, -1.0f, 7}, std::tuple{0.5f, 0.5f, 7}, std::tuple{255.0f, 0.3f, 7},
                          std::tuple{0.6f, 0.6f, 7}}) {
    records.WriteFloat(x);
    records.WriteFloat(y);
    records.WriteInt(id);
  }
  const auto read = ReadStrokeRecords(records);
  ASSERT_TRUE(read);
  // The reader returns all four records, the one after the 255 included; stopping there is left to
  // whoever checks the marks.
  ASSERT_EQ(read->size(), 4u);
  EXPECT_EQ(MarkOfRecord((*read)[0]), EPenMark::StrokeStart);
  EXPECT_EQ(MarkOfRecord((*read)[1]), EPenMark::Point);
  EXPECT_EQ(MarkOfRecord((*read)[2]), EPenMark::CommandEnd);
  // One coordinate near the mark is enough, as the y of 0.4 shows. The x is about 0.0000005 off,
  // which a record forgives and a counted point does not.
  EXPECT_EQ(MarkOfRecord(SStrokeRecord{-2.0000005f, 0.4f, 1}), EPenMark::StrokeEnd);
  EXPECT_EQ(MarkOfPoint(SPenPoint{-2.0000005f, 0.4f}), EPenMark::Point) << "counted points compare exactly";
  EXPECT_EQ(MarkOfPoint(SPenPoint{0.4f, -2.0f}), EPenMark::StrokeEnd);
}

TEST(PhonePenStream, AStrokeTakesThePhonesColourSwappedAndNeverClearAndAWidthOfZeroIsFive) {
  // The outer bytes change places and the middle one stays: 44 37 EA becomes EA 37 44.
  EXPECT_EQ(StrokeColorOf(0x4437EA), 0xEA3744u);
  EXPECT_EQ(StrokeColorOf(0), 0x010000u) << "black stays off the clear colour";
  EXPECT_EQ(StrokeColorOf(0xFF000000), 0x010000u) << "only the low 24 bits count";
  int width = 0;
  // The width is passed by reference, so the call also changes the caller's variable.
  EXPECT_EQ(StrokeWidthOf(width), 5);
  EXPECT_EQ(width, 5) << "the replacement is kept";
  width = 8;
  EXPECT_EQ(StrokeWidthOf(width), 8);
}

}  // namespace
