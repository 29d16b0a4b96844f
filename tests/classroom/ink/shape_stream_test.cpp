// The stored and phone forms of the ink shapes, byte for byte, and what a
// reader makes of them in another view size or from damaged bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "classroom/ink/arc_shape.h"
#include "classroom/ink/background_shape.h"
#include "classroom/ink/line_shape.h"
#include "classroom/ink/phone_stroke.h"
#include "classroom/ink/transform_shape.h"
#include "platform/gfx/color.h"

namespace {

// Pins the byte layout of the ink shapes by comparing written streams with literal bytes, then
// feeds streams back to see what a reader rebuilds. The stored form keeps line and arc positions
// as fractions of the view size passed in, so a reader with another size scales them; the phone
// form keeps pixels. Stored and ReadBack carry the two directions, and numbers are little-endian,
// four bytes each.
std::vector<uint8_t> BytesOf(const CByteStream& stream) { return {stream.data, stream.data + stream.size}; }

// The type is not part of what Serialize writes; a caller that needs it puts it in front, as
// withType does.
std::vector<uint8_t> Stored(const IShape& shape, int width, int height, bool withType = false) {
  CByteStream out(16);
  if (withType) out.WriteInt(shape.GetType());
  shape.Serialize(out, width, height);
  return BytesOf(out);
}

// Takes the bytes by value, so the buffer the stream reads from lives until Deserialize returns.
void ReadBack(IShape& shape, std::vector<uint8_t> bytes, int width, int height) {
  CByteStream in = CByteStream::Borrowed(bytes.data(), static_cast<int>(bytes.size()));
  shape.Deserialize(in, width, height);
}

CLineShape PhoneLine() {
  CLineShape line;
  // A phone's colour comes in GDI order and is turned once, then the pen's alpha rule applies.
  line.SetColor(orva::gfx::InkColorFromToolColor(0x4437EA));
  line.AddPoint({100, 50});
  line.AddPoint({200, 100});
  return line;
}

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

// A colour with zero alpha turns opaque and gets its lowest bit set, so 0x00123456 becomes
// 0xFF123457. Any other alpha, even 0x01, leaves the colour as it is.
TEST(DrawAttributeTest, AColourWithoutAlphaBecomesOpaqueAndBlackNeverVanishes) {
  struct Case {
    uint32_t given, stored;
  } cases[] = {
      {0x00000000, 0xFF000001}, {0x00EA3744, 0xFFEA3745}, {0x00123456, 0xFF123457},
      {0x80123456, 0x80123456}, {0x01000000, 0x01000000}, {0xFF000000, 0xFF000000},
  };
  for (const Case& c : cases) {
    CDrawAttribute pen;
    pen.SetColor(c.given);
    EXPECT_EQ(pen.GetColor(), c.stored) << std::hex << c.given;
  }
}

TEST(ShapeStreamTest, GoldenBytesOfEachStoredForm) {
  CArcShape arc;
  arc.SetWidth(4);
  arc.SetColor(0xFF0000FF);
  // Stored as 100 / 1000 = 0.1, 40 / 500 = 0.08 and a width of 100 / 1000 = 0.1, then the two
  // angles as floats. The height of 40 is not written.
  arc.m_rcBox = {100, 40, 200, 80};
  arc.m_nStartAngle = 30;
  arc.m_nSweepAngle = 90;
  CBackgroundShape background;
  background.m_tiles = STileGrid{-1, -1, 5, 5, 10, 20, 10, 20};
  background.SetImagePath(L"ScreenTool\\blackboard\\grid.png");
  const std::string path = "ScreenTool\\blackboard\\grid.png";
  // The stream's order differs from the struct's: rows and columns, the path with its closing
  // zero, the margins as 10, 10, 20, 20, and the gaps last.
  std::vector<uint8_t> backgroundBytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  backgroundBytes.insert(backgroundBytes.end(), path.begin(), path.end());
  backgroundBytes = Concat(backgroundBytes, {0x00, 0x0A, 0, 0, 0, 0x0A, 0, 0, 0, 0x14, 0, 0, 0, 0x14, 0, 0, 0,
                                             0x05, 0, 0, 0, 0x05, 0, 0, 0});
  struct Case {
    const char* name;
    // The temporaries in the braces below live as long as the array, because they bind directly to
    // this reference member.
    const IShape& shape;
    bool withType;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"phone line", PhoneLine(), true,
       {0x01, 0, 0, 0, 0x03, 0, 0, 0, 0x45, 0x37, 0xEA, 0xFF, 0x02, 0, 0, 0, 0xCD, 0xCC, 0xCC, 0x3D, 0xCD, 0xCC,
        0xCC, 0x3D, 0xCD, 0xCC, 0x4C, 0x3E, 0xCD, 0xCC, 0x4C, 0x3E}},
      {"arc", arc, false,
       {0x04, 0, 0, 0, 0xFF, 0x00, 0x00, 0xFF, 0xCD, 0xCC, 0xCC, 0x3D, 0x0A, 0xD7, 0xA3, 0x3D, 0xCD, 0xCC, 0xCC,
        0x3D, 0x00, 0x00, 0xF0, 0x41, 0x00, 0x00, 0xB4, 0x42}},
      {"background", background, false, backgroundBytes},
      {"transform", CTransformShape(), true, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Stored(c.shape, 1000, 500, c.withType), c.bytes) << c.name;
}

TEST(ShapeStreamTest, PhoneFormKeepsPixelsAndCutsAt4001Points) {
  CByteStream out(16);
  // No view size is passed: the coordinate 100 goes out as the float 100.0, not as 0.1.
  SerializeStrokeForPhone(out, PhoneLine());
  const std::vector<uint8_t> golden{0x03, 0, 0, 0, 0x45, 0x37, 0xEA, 0xFF, 0x02, 0, 0, 0, 0x00, 0x00, 0xC8, 0x42,
                                    0x00, 0x00, 0x48, 0x42, 0x00, 0x00, 0x48, 0x43, 0x00, 0x00, 0xC8, 0x42};
  EXPECT_EQ(BytesOf(out), golden);

  CLineShape longStroke;
  for (int i = 0; i < 5000; ++i) longStroke.AddPoint({i, i % 7});
  CByteStream cut(16);
  SerializeStrokeForPhone(cut, longStroke);
  // Skips the width and the colour, four bytes each, to reach the count.
  cut.position = 8;
  EXPECT_EQ(cut.ReadInt(), 4001);
  EXPECT_EQ(cut.size, 12 + 4001 * 8);
  const SPhoneStroke phone = PhoneStrokeOf(longStroke);
  ASSERT_EQ(phone.points.size(), 4001u);
  EXPECT_EQ(phone.points.back(), std::make_pair(4000.0f, static_cast<float>(4000 % 7)));
  // The width was never set, so this is the pen's default.
  EXPECT_EQ(phone.width, 3.0f);
}

TEST(ShapeStreamTest, ALineReadInADoubledViewHasEveryCoordinateDoubled) {
  CLineShape line;
  line.SetWidth(5);
  line.SetColor(0xFF102030);
  // Includes points on the far edge and outside the view, which must not be clamped.
  const std::vector<POINT> points{{0, 0}, {1, 1}, {333, 167}, {999, 499}, {1000, 500}, {-20, 750}};
  for (POINT p : points) line.AddPoint(p);
  CLineShape read;
  ReadBack(read, Stored(line, 1000, 500), 2000, 1000);
  EXPECT_EQ(read.GetWidth(), 5);
  EXPECT_EQ(read.GetColor(), 0xFF102030u);
  ASSERT_EQ(read.GetPoints().size(), points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    // One pixel of slack covers the trip through a float fraction and back to whole pixels.
    EXPECT_NEAR(read.GetPoints()[i].x, 2 * points[i].x, 1) << i;
    EXPECT_NEAR(read.GetPoints()[i].y, 2 * points[i].y, 1) << i;
  }
}

TEST(ShapeStreamTest, AnArcComesBackInASquareBox) {
  CArcShape arc;
  arc.m_rcBox = {100, 40, 200, 80};
  arc.m_nStartAngle = 30;
  arc.m_nSweepAngle = 90;
  CArcShape read;
  ReadBack(read, Stored(arc, 1000, 500), 1000, 500);
  EXPECT_EQ(read.m_rcBox.left, 100);
  EXPECT_EQ(read.m_rcBox.top, 40);
  EXPECT_EQ(read.m_rcBox.right - read.m_rcBox.left, 100);
  // Only the width is stored, so it serves for both sides: the bottom comes back as 140 where 80
  // went in.
  EXPECT_EQ(read.m_rcBox.bottom - read.m_rcBox.top, 100);
  EXPECT_EQ(read.m_nSweepAngle, 90);
}

TEST(ShapeStreamTest, DamagedBytesReadAsZerosAndACountIsBoundByTheBytesLeft) {
  // A count of four billion points with only two behind it.
  const std::vector<uint8_t> huge{0x03, 0, 0, 0, 0x01, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                  0, 0, 0, 0x3F, 0, 0, 0, 0x3F, 0, 0, 0x80, 0x3E, 0, 0, 0x80, 0x3E};
  CLineShape line;
  ReadBack(line, huge, 100, 100);
  // The 16 bytes left hold two points of 8 bytes each, whatever the count says. Their fractions
  // 0.5 and 0.25 give 50 and 25 in a view of 100.
  ASSERT_EQ(line.GetPoints().size(), 2u);
  EXPECT_EQ(line.GetPoints()[0].x, 50);
  EXPECT_EQ(line.GetPoints()[1].y, 25);

  CBackgroundShape truncated;
  // The last 0x07 is one byte of a four-byte margin, so the margin reads as 0 and not 7, as does
  // everything after it.
  ReadBack(truncated, {0x02, 0, 0, 0, 0x03, 0, 0, 0, 'a', 0, 0x07}, 1, 1);
  EXPECT_EQ(truncated.m_tiles.rows, 2);
  EXPECT_EQ(truncated.m_tiles.columns, 3);
  EXPECT_EQ(truncated.GetImagePath(), L"a");
  EXPECT_EQ(truncated.m_tiles.leftMargin, 0);
  EXPECT_EQ(truncated.m_tiles.verticalGap, 0);

  CLineShape empty;
  ReadBack(empty, {0x05}, 100, 100);
  EXPECT_TRUE(empty.GetPoints().empty());
  // The colour reads as 0 and then goes through the pen's alpha rule, which makes it opaque.
  EXPECT_EQ(empty.GetColor(), 0xFF000001u);
}
