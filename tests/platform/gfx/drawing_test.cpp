/*
 * Paints small shapes into in-memory bitmaps through the GDI+ classes and checks chosen pixels,
 * status codes and geometry results. The shape cases are a table of draw functions and probes run
 * by one parameterised test, which clears a 40 by 40 canvas to white first, so white there means
 * unpainted. The tests after it build their own canvases, brushes, matrices or paths and share no
 * state. Canvases that are not cleared there start as 0, which then means untouched.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/gdiplus.h"
#include "tests/platform/gfx/pixels.h"

namespace orva::test {
namespace {

using namespace Gdiplus;

// ARGB words carry alpha in the top byte, then red, green and blue.
constexpr ARGB kWhite = 0xFFFFFFFF;
constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kBlue = 0xFF0000FF;

// One pixel and the exact colour it must have. The comparison has no tolerance, so a probe belongs
// well inside or well outside a shape, not on a smoothed edge.
struct Probe {
  int x;
  int y;
  ARGB expected;
};

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// just letters and digits.
struct DrawingCase {
  std::string name;
  std::function<void(Graphics&)> draw;
  std::vector<Probe> probes;

  // GoogleTest finds this by argument-dependent lookup and prints the name instead of the object's
  // raw bytes.
  friend void PrintTo(const DrawingCase& c, std::ostream* os) { *os << c.name; }
};

class DrawingTest : public ::testing::TestWithParam<DrawingCase> {};

TEST_P(DrawingTest, PaintsTheExpectedPixels) {
  Bitmap canvas(40, 40);
  Graphics graphics(&canvas);
  ASSERT_EQ(graphics.GetLastStatus(), Ok);
  graphics.Clear(Color(kWhite));
  // The draw function gets a fresh Graphics for each case, so transforms, clips and smoothing set
  // by one case cannot leak into the next.
  GetParam().draw(graphics);
  for (const Probe& probe : GetParam().probes) {
    EXPECT_EQ(PixelAt(canvas, probe.x, probe.y), probe.expected) << "at " << probe.x << "," << probe.y;
  }
}

// The draw functions capture nothing, so they share this brush from namespace scope.
const SolidBrush kRedBrush{Color(kRed)};

INSTANTIATE_TEST_SUITE_P(
    Shapes, DrawingTest,
    ::testing::Values(
        DrawingCase{"FilledRectangleCoversItsPixelsOnly",
                    [](Graphics& g) { g.FillRectangle(&kRedBrush, 10, 10, 10, 5); },
                    {{10, 10, kRed}, {19, 14, kRed}, {20, 10, kWhite}, {10, 15, kWhite}, {9, 10, kWhite}}},
        DrawingCase{"EllipseFillsItsMiddleNotItsCorners",
                    [](Graphics& g) {
                      g.SetSmoothingMode(SmoothingModeAntiAlias);
                      // The circle has its centre at 20,20 and radius 20. Pixel 1,1 lies about 26
                      // from the centre, well past the smoothed edge.
                      g.FillEllipse(&kRedBrush, 0, 0, 40, 40);
                    },
                    {{20, 20, kRed}, {2, 20, kRed}, {1, 1, kWhite}, {38, 38, kWhite}}},
        DrawingCase{"TranslucentFillBlendsOverWhite",
                    [](Graphics& g) {
                      // Black at alpha 128 over white leaves 255 * (255 - 128) / 255 = 127, which
                      // is 0x7F in each channel.
                      SolidBrush half(Color(0x80, 0, 0, 0));
                      g.FillRectangle(&half, 0, 0, 10, 10);
                    },
                    {{5, 5, 0xFF7F7F7F}}},
        DrawingCase{"WidePenDrawsAroundTheLine",
                    [](Graphics& g) {
                      Pen pen(Color(kBlue), 6);
                      // A pen 6 wide on y = 20 covers 17 to 23, so rows 18 and 22 are painted and
                      // 25 is not. The default flat cap stops at x = 5, leaving x = 2 white.
                      g.DrawLine(&pen, 5, 20, 35, 20);
                    },
                    {{20, 18, kBlue}, {20, 22, kBlue}, {20, 25, kWhite}, {2, 20, kWhite}}},
        DrawingCase{"RoundCapsReachPastTheEndsButFlatCapsDoNot",
                    [](Graphics& g) {
                      Pen pen(Color(kBlue), 8);
                      pen.SetStartCap(LineCapRound);
                      pen.SetEndCap(LineCapFlat);
                      // The round cap adds half the width, 4, before x = 10, so pixel 7 is
                      // painted. The flat end stops at x = 30, so 29 is painted and 33 is not.
                      g.DrawLine(&pen, 10, 20, 30, 20);
                    },
                    {{7, 20, kBlue}, {33, 20, kWhite}, {29, 20, kBlue}}},
        DrawingCase{"SquareCapsBothEnds",
                    [](Graphics& g) {
                      Pen pen(Color(kBlue), 8);
                      // Square caps stretch the line to x 6 to 34 and y 16 to 24. Pixel 32,23 is
                      // about 4.3 from the end point, so a round cap of radius 4 would miss its
                      // middle.
                      pen.SetLineCap(LineCapSquare, LineCapSquare);
                      g.DrawLine(&pen, 10, 20, 30, 20);
                    },
                    {{7, 17, kBlue}, {32, 23, kBlue}, {36, 20, kWhite}}},
        DrawingCase{"ArcStrokesOnlyItsSweep",
                    [](Graphics& g) {
                      Pen pen(Color(kBlue), 3);
                      // Clockwise from three o'clock to six o'clock.
                      g.DrawArc(&pen, 0, 0, 40, 40, 0, 90);
                    },
                    {{34, 34, kBlue}, {5, 5, kWhite}, {5, 34, kWhite}}},
        DrawingCase{"RectangleOutlineLeavesTheInsideEmpty",
                    [](Graphics& g) {
                      Pen pen(Color(kBlue), 2);
                      // The pen straddles the edge: with width 2, the left side covers x 9 to 11.
                      // The right and bottom sides run along 30, because position and size are 10
                      // and 20.
                      g.DrawRectangle(&pen, 10, 10, 20, 20);
                    },
                    {{10, 20, kBlue}, {20, 30, kBlue}, {20, 20, kWhite}}},
        DrawingCase{"PathWithTwoFiguresAlternateLeavesTheOverlapEmpty",
                    [](Graphics& g) {
                      GraphicsPath path;
                      path.AddRectangle(Rect(0, 0, 30, 30));
                      path.AddRectangle(Rect(10, 10, 30, 30));
                      // A path fills in alternate mode by default. Pixel 20,20 is inside both
                      // rectangles, an even count, so it stays empty.
                      g.FillPath(&kRedBrush, &path);
                    },
                    {{5, 5, kRed}, {20, 20, kWhite}, {35, 35, kRed}}},
        DrawingCase{"TranslateThenRotateTurnsAroundTheNewOrigin",
                    [](Graphics& g) {
                      g.TranslateTransform(20, 20);
                      // Each new transform is put before the earlier ones, so a shape is turned
                      // first and then moved. The rectangle x 2 to 17, y -2 to 2 ends up at x 18
                      // to 22, y 22 to 37.
                      g.RotateTransform(90);
                      // Right of the origin before turning, below it after.
                      g.FillRectangle(&kRedBrush, 2, -2, 15, 4);
                    },
                    {{20, 30, kRed}, {30, 20, kWhite}}},
        DrawingCase{"ScaleStretchesShapes",
                    [](Graphics& g) {
                      g.ScaleTransform(4, 2);
                      // The 5 by 5 square becomes 20 wide and 10 high, so 19,9 is its last pixel.
                      g.FillRectangle(&kRedBrush, 0, 0, 5, 5);
                    },
                    {{19, 9, kRed}, {21, 5, kWhite}, {5, 11, kWhite}}},
        DrawingCase{"ClipKeepsPaintInsideTheRectangle",
                    [](Graphics& g) {
                      g.SetClip(Rect(10, 10, 10, 10));
                      g.FillRectangle(&kRedBrush, 0, 0, 40, 40);
                    },
                    {{15, 15, kRed}, {5, 5, kWhite}, {25, 15, kWhite}}},
        DrawingCase{"ExcludedClipLeavesAHole",
                    [](Graphics& g) {
                      // The clip starts unlimited, so taking the square out leaves everything else
                      // paintable.
                      g.ExcludeClip(Rect(10, 10, 10, 10));
                      g.FillRectangle(&kRedBrush, 0, 0, 40, 40);
                    },
                    {{15, 15, kWhite}, {5, 5, kRed}, {25, 15, kRed}}},
        DrawingCase{"PathClipIsRound",
                    [](Graphics& g) {
                      GraphicsPath circle;
                      circle.AddEllipse(0, 0, 40, 40);
                      g.SetClip(&circle);
                      g.FillRectangle(&kRedBrush, 0, 0, 40, 40);
                    },
                    {{20, 20, kRed}, {1, 1, kWhite}}},
        DrawingCase{"ClipSetUnderATransformStaysWhereItWasPut",
                    [](Graphics& g) {
                      g.TranslateTransform(20, 0);
                      // The rectangle is taken through the transform in force now and becomes x 20
                      // to 30, y 0 to 10 on the canvas. Resetting the transform afterwards must
                      // not move it back to the left edge.
                      g.SetClip(Rect(0, 0, 10, 10));
                      g.ResetTransform();
                      g.FillRectangle(&kRedBrush, 0, 0, 40, 40);
                    },
                    {{25, 5, kRed}, {5, 5, kWhite}}}),
    [](const auto& info) { return info.param.name; });

// Fills a canvas from a 2 by 2 checkerboard in three wrap modes. At 2,1 plain tiling reads the
// tile's 0,1, which is blue, while the mirrored second tile reads 1,1, which is red. Column 4
// starts the third tile, which is unmirrored again in both modes.
TEST(TextureBrushTest, TilesRepeatAndClampStopsAtTheEdge) {
  Bitmap tile(2, 2);
  tile.SetPixel(0, 0, Color(kRed));
  tile.SetPixel(1, 0, Color(kBlue));
  tile.SetPixel(0, 1, Color(kBlue));
  tile.SetPixel(1, 1, Color(kRed));

  struct Case {
    WrapMode mode;
    ARGB at4x0;  // third column of tiles
    ARGB at5x0;
    ARGB at2x1;  // first pixel of the second tile, second row
  };
  const Case cases[] = {
      {WrapModeTile, kRed, kBlue, kBlue},
      {WrapModeTileFlipX, kRed, kBlue, kRed},  // second tile is mirrored left to right
      {WrapModeClamp, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The canvas is not cleared, so the 0 expected for clamping means the brush left those pixels
    // alone.
    Bitmap canvas(8, 8);
    Graphics graphics(&canvas);
    TextureBrush brush(&tile, c.mode);
    ASSERT_EQ(brush.GetLastStatus(), Ok);
    graphics.FillRectangle(&brush, 0, 0, 8, 8);
    EXPECT_EQ(PixelAt(canvas, 0, 0), kRed) << c.mode;
    EXPECT_EQ(PixelAt(canvas, 4, 0), c.at4x0) << c.mode;
    EXPECT_EQ(PixelAt(canvas, 5, 0), c.at5x0) << c.mode;
    EXPECT_EQ(PixelAt(canvas, 2, 1), c.at2x1) << c.mode;
  }
}

TEST(TextureBrushTest, SourceRectangleOutsideThePictureIsRefused) {
  Bitmap tile(4, 4);
  // The rectangle runs from 2 to 6 in a picture 4 wide. The brush remembers the failure, and a
  // fill with it returns the same status.
  TextureBrush brush(&tile, WrapModeTile, Rect(2, 2, 4, 4));
  EXPECT_EQ(brush.GetLastStatus(), InvalidParameter);
  Bitmap canvas(4, 4);
  Graphics graphics(&canvas);
  EXPECT_EQ(graphics.FillRectangle(&brush, 0, 0, 4, 4), InvalidParameter);
}

// Each case names the pixel near the first colour's end and the one near the second's. At 180
// degrees the blend runs from right to left, and the pair of points runs from bottom to top, so
// their probes are swapped.
TEST(LinearGradientBrushTest, BlendsFromTheFirstColourToTheSecondAlongItsDirection) {
  struct Case {
    const char* name;
    LinearGradientBrush brush;
    Point nearFirst;
    Point nearSecond;
  };
  const RectF box(0, 0, 40, 40);
  Case cases[] = {
      {"horizontal", LinearGradientBrush(box, Color(kRed), Color(kBlue), LinearGradientModeHorizontal), {1, 20}, {38, 20}},
      {"vertical", LinearGradientBrush(box, Color(kRed), Color(kBlue), LinearGradientModeVertical), {20, 1}, {20, 38}},
      {"angle 180", LinearGradientBrush(box, Color(kRed), Color(kBlue), 180.0f), {38, 20}, {1, 20}},
      {"points", LinearGradientBrush(PointF(0, 40), PointF(0, 0), Color(kRed), Color(kBlue)), {20, 38}, {20, 1}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.brush.GetLastStatus(), Ok);
    Bitmap canvas(40, 40);
    Graphics graphics(&canvas);
    graphics.FillRectangle(&c.brush, 0, 0, 40, 40);
    Color first;
    Color second;
    Color middle;
    canvas.GetPixel(c.nearFirst.X, c.nearFirst.Y, &first);
    canvas.GetPixel(c.nearSecond.X, c.nearSecond.Y, &second);
    canvas.GetPixel(20, 20, &middle);
    // A probe one pixel in from the edge has its middle at 1.5 / 40 of the way, which leaves about
    // 245 of the end colour. At 20,20 the blend is just past half, near 124 red and 131 blue,
    // within the tolerance.
    EXPECT_GT(first.GetR(), 230);
    EXPECT_GT(second.GetB(), 230);
    EXPECT_NEAR(middle.GetR(), 128, 12);
    EXPECT_NEAR(middle.GetB(), 128, 12);
  }
  // Two equal points give no direction to blend along, so construction must fail.
  LinearGradientBrush none(PointF(5, 5), PointF(5, 5), Color(kRed), Color(kBlue));
  EXPECT_NE(none.GetLastStatus(), Ok);
}

TEST(GraphicsTest, ClipBoundsFollowTheClipAndTheDrawingsEdges) {
  Bitmap canvas(50, 30);
  Graphics graphics(&canvas);
  Rect bounds;
  ASSERT_EQ(graphics.GetClipBounds(&bounds), Ok);
  EXPECT_EQ(bounds.Width, 50);
  EXPECT_EQ(bounds.Height, 30);
  // The clip would reach y = 46, but the bounds are cut at the canvas height of 30.
  graphics.SetClip(Rect(5, 6, 10, 40), CombineModeReplace);
  graphics.GetClipBounds(&bounds);
  EXPECT_EQ(bounds.X, 5);
  EXPECT_EQ(bounds.Y, 6);
  EXPECT_EQ(bounds.GetBottom(), 30);
}

TEST(GraphicsTest, MissingPicturesAndToolsAreReportedNotDrawn) {
  // The casts on null pointers in this test pick one overload; a bare nullptr would be ambiguous.
  Graphics broken(static_cast<Image*>(nullptr));
  SolidBrush brush{Color(kRed)};
  EXPECT_EQ(broken.FillRectangle(&brush, 0, 0, 1, 1), InvalidParameter);

  Bitmap canvas(4, 4);
  Graphics graphics(&canvas);
  EXPECT_EQ(graphics.FillRectangle(static_cast<Brush*>(nullptr), 0, 0, 1, 1), InvalidParameter);
  EXPECT_EQ(graphics.DrawLines(static_cast<Pen*>(nullptr), static_cast<Point*>(nullptr), 0), InvalidParameter);
  EXPECT_EQ(graphics.DrawImage(static_cast<Image*>(nullptr), 0, 0), InvalidParameter);
}

// With prepending, 1,1 is moved to 11,1 and then doubled to 22,2. With appending it is doubled to
// 2,2 and then moved to 12,2.
TEST(MatrixTest, PrependAppliesFirstAndAppendAppliesLast) {
  Matrix prepend;
  prepend.Scale(2, 2);
  prepend.Translate(10, 0);  // prepended: translate first, then scale
  PointF p(1, 1);
  prepend.TransformPoints(&p);
  EXPECT_FLOAT_EQ(p.X, 22);
  EXPECT_FLOAT_EQ(p.Y, 2);

  Matrix append;
  append.Scale(2, 2);
  append.Translate(10, 0, MatrixOrderAppend);
  PointF q(1, 1);
  append.TransformPoints(&q);
  EXPECT_FLOAT_EQ(q.X, 12);

  // A matrix of zeros has determinant 0, so it has no inverse.
  Matrix singular(0, 0, 0, 0, 0, 0);
  EXPECT_EQ(singular.Invert(), InvalidParameter);
}

TEST(GraphicsPathTest, BoundsAndHitTestsFollowTheFigures) {
  GraphicsPath path;
  path.AddEllipse(10, 20, 40, 20);
  RectF bounds;
  path.GetBounds(&bounds);
  EXPECT_NEAR(bounds.X, 10, 0.01);
  EXPECT_NEAR(bounds.Width, 40, 0.01);
  EXPECT_NEAR(bounds.Height, 20, 0.01);
  EXPECT_TRUE(path.IsVisible(30.0f, 30.0f));
  // This point is inside the bounding box but outside the ellipse, so a test against the bounds
  // alone would give the wrong answer.
  EXPECT_FALSE(path.IsVisible(11.0f, 21.0f));

  GraphicsPath lines;
  const Point corners[] = {{0, 0}, {10, 0}, {10, 10}};
  lines.AddLines(corners, 3);
  // Closing adds the diagonal from 10,10 back to 0,0. Points with x greater than y, such as 8,2,
  // are inside the triangle; 2,8 is on the other side.
  lines.CloseFigure();
  EXPECT_TRUE(lines.IsVisible(8, 2));
  EXPECT_FALSE(lines.IsVisible(2, 8));
}

}  // namespace
}  // namespace orva::test
