// The image commands' payloads as a phone's command stream carries them,
// short and overlong counts included.
#include "classroom/image/image_command_reader.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/log/log.h"
#include "tests/support/program_folder.h"

namespace {

// A command stream: the id, then the values as the posters write them.
CByteStream Command(const std::wstring& id, bool withNul = true) {
  CByteStream stream(256);
  // Each character goes out as one 16-bit unit, whatever the width of wchar_t on the platform.
  for (wchar_t c : id) stream.WriteShort(static_cast<int16_t>(c));
  if (withNul) stream.WriteShort(0);
  return stream;
}

// Writes 12 bytes a record: two 4-byte floats and a 4-byte stroke id.
void Records(CByteStream& stream, std::initializer_list<SBrushRecord> records) {
  for (const SBrushRecord& r : records) {
    stream.WriteFloat(r.x);
    stream.WriteFloat(r.y);
    stream.WriteInt(r.strokeId);
  }
}

class ImageCommandReaderTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    InitLogs();
  }
  std::string Log() const {
    // Lines still waiting to be written would be missed by the count, so they are flushed first.
    FlushLogs();
    return LogText();
  }
};

TEST_F(ImageCommandReaderTest, IdsEndAtTheirNulOrAtTheStreamsEnd) {
  CByteStream stream = Command(L"a.png");
  stream.WriteInt(42);
  stream.position = 0;
  EXPECT_EQ(ReadImageId(stream), L"a.png");
  // Reading 42 whole shows that the id's terminator was consumed too; otherwise this read would
  // start two bytes early.
  EXPECT_EQ(stream.ReadInt(), 42);
  CByteStream cut = Command(L"b.png", false);
  cut.position = 0;
  EXPECT_EQ(ReadImageId(cut), L"b.png");
  EXPECT_EQ(cut.ReadInt(), 0) << "nothing after the id";
}

TEST_F(ImageCommandReaderTest, PointCountsAreHeldToTheStream) {
  CByteStream stream = Command(L"a.png");
  stream.WriteInt(1000);  // the phone claims a thousand points and sends two
  for (float v : {-1.0f, -1.0f, 0.25f, 0.75f}) stream.WriteFloat(v);
  stream.position = 0;
  ReadImageId(stream);
  // Four floats are 16 bytes, which hold two points of 8 bytes, so the claimed thousand is cut to
  // two.
  const std::vector<Gdiplus::PointF> points = ReadBrushPoints(stream);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1].X, 0.25f);
  EXPECT_EQ(points[1].Y, 0.75f);

  CByteStream negative = Command(L"a.png");
  // Taken as an unsigned size, a negative count would be enormous; it has to give no points.
  negative.WriteInt(-5);
  negative.position = 0;
  ReadImageId(negative);
  EXPECT_TRUE(ReadBrushPoints(negative).empty());
}

TEST_F(ImageCommandReaderTest, StrokeRecordsComeWholeOrNotAtAll) {
  struct Case {
    const char* name;
    // The announced length in bytes, not in records. It can disagree with what follows: 48 is
    // announced over 36 written bytes, and 20 over 24.
    int32_t count;
    int records;  // written after the count
    bool accepted;
  };
  const Case cases[] = {
      {"36 bytes: three records", 36, 3, true},
      {"24 bytes: two records", 24, 2, true},
      {"20 bytes: not whole records", 20, 2, false},
      {"no bytes", 0, 0, false},
      {"more bytes than the stream holds", 48, 3, false},
  };
  // Kept across the cases because the log keeps growing: after the nth refusal it must hold n
  // messages.
  size_t refusals = 0;
  auto logged = [this] {
    const std::string log = Log();
    size_t count = 0;
    for (size_t at = log.find("MOVE Data error!"); at != std::string::npos; at = log.find("MOVE Data error!", at + 1)) ++count;
    return count;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CByteStream stream = Command(L"a.png");
    stream.WriteInt(c.count);
    const SBrushRecord all[] = {{-1, -1, 7}, {0.5f, 0.5f, 7}, {-2, -2, 7}};
    for (int i = 0; i < c.records; ++i) Records(stream, {all[i]});
    stream.position = 0;
    // The reader starts at the current position, so the id has to be consumed first.
    ReadImageId(stream);
    std::vector<SBrushRecord> records;
    EXPECT_EQ(ReadBrushRecords(stream, records), c.accepted);
    if (!c.accepted) {
      EXPECT_TRUE(records.empty());
      EXPECT_EQ(logged(), ++refusals) << "each refusal is logged";
      continue;
    }
    ASSERT_EQ(records.size(), static_cast<size_t>(c.count / 12));
    for (size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].x, all[i].x);
      EXPECT_EQ(records[i].strokeId, 7);
    }
  }
}

TEST_F(ImageCommandReaderTest, MovesReachUpToOneShowBeyondEitherEdge) {
  const std::pair<float, int> cases[] = {{1.5f, 2880}, {-0.25f, -480}, {3.0f, 3840}, {-4.0f, -1920},
                                         {0.5f, 960},  {1.0f, 1920},   {1.0000005f, 1920}};
  // The product is held between -1920 and 3840: 3.0 would give 5760 and stops at 3840, while
  // 1.0000005 gives 1920.00096 and loses its fraction.
  for (const auto& [fraction, pixels] : cases) EXPECT_EQ(FractionToShowPixels(fraction, 1920), pixels) << fraction;
}

}  // namespace
