// What each shape leaves on a white canvas.
#include <gtest/gtest.h>

#include <filesystem>

#include "classroom/ink/arc_shape.h"
#include "classroom/ink/background_shape.h"
#include "classroom/ink/line_shape.h"
#include "classroom/ink/transform_shape.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/png_writer.h"
#include "platform/gfx/gdiplus.h"
#include "tests/classroom/ink/ink_canvas.h"

namespace {

// Draws each kind of shape on a fresh white CInkCanvas and probes single pixels, some that must
// carry the shape's colour and some that must stay white. Lines, arcs and transform strokes are
// set up in memory. The background tests need a real picture on disk, so their fixture writes one
// to a temporary folder and points the resource path at it before any shape loads it.
constexpr uint32_t kRed = 0xFFE01010;

CLineShape Line(std::initializer_list<POINT> points, int width) {
  CLineShape line;
  line.SetWidth(width);
  line.SetColor(kRed);
  for (POINT p : points) line.AddPoint(p);
  return line;
}

}  // namespace

// Probes stay clear of the soft edge of the ink. A pen of width 9 reaches 4.5 pixels from its
// point, so 3 pixels away is inked and 6 is white; the round cap at (10, 10) likewise covers x = 7
// but not x = 3.
TEST(ShapeDrawTest, LinesForEachPointCount) {
  struct Case {
    const char* name;
    CLineShape line;
    std::vector<POINT> inked;
    std::vector<POINT> clear;
  } cases[] = {
      {"one point: a dot of the pen's width", Line({{20, 20}}, 9), {{20, 20}, {23, 20}, {20, 17}}, {{26, 20}, {20, 26}}},
      {"two equal points: the same dot", Line({{20, 20}, {20, 20}}, 9), {{20, 20}, {23, 20}}, {{26, 20}}},
      {"two points: one line", Line({{5, 20}, {35, 20}}, 3), {{5, 20}, {20, 20}, {34, 20}}, {{20, 24}, {40, 20}}},
      {"many points: round caps beyond the ends",
       Line({{10, 10}, {30, 10}, {30, 30}}, 9),
       {{7, 10}, {20, 10}, {30, 20}, {30, 33}},
       {{3, 10}, {20, 20}, {30, 37}}},
  };
  for (Case& c : cases) {
    CInkCanvas canvas(40, 40);
    c.line.Draw(canvas.Dc(), RECT{0, 0, 40, 40});
    for (POINT p : c.inked) EXPECT_EQ(canvas.Rgb(p.x, p.y), 0xE01010u) << c.name << " at " << p.x << "," << p.y;
    for (POINT p : c.clear) EXPECT_TRUE(canvas.IsWhite(p.x, p.y)) << c.name << " at " << p.x << "," << p.y;
  }
}

TEST(ShapeDrawTest, AnEmptyLineOrNoContextDrawsNothing) {
  CInkCanvas canvas(10, 10);
  CLineShape empty;
  empty.Draw(canvas.Dc(), RECT{0, 0, 10, 10});
  CLineShape line = Line({{5, 5}}, 5);
  // A null context must be accepted without a crash; the canvas can't show this call, since it
  // isn't passed to it.
  line.Draw(nullptr, RECT{0, 0, 10, 10});
  EXPECT_TRUE(canvas.IsWhite(5, 5));
}

TEST(ShapeDrawTest, AnArcFollowsItsBoxFromItsStartAngle) {
  CInkCanvas canvas(120, 120);
  CArcShape arc;
  arc.SetWidth(5);
  arc.SetColor(0xFF0000FF);
  // The centre is (60, 60) and the radius 50, so the quarter runs from (110, 60) to (60, 110). The
  // opposite two ends of the axes and the centre must stay white.
  arc.m_rcBox = {10, 10, 110, 110};
  arc.m_nStartAngle = 0;
  arc.m_nSweepAngle = 90;
  arc.Draw(canvas.Dc(), RECT{0, 0, 120, 120});
  // Angles run clockwise from the right: 0 at the right, 90 at the bottom.
  EXPECT_EQ(canvas.Rgb(110, 60), 0x0000FFu);
  EXPECT_EQ(canvas.Rgb(60, 110), 0x0000FFu);
  EXPECT_TRUE(canvas.IsWhite(10, 60));
  EXPECT_TRUE(canvas.IsWhite(60, 10));
  EXPECT_TRUE(canvas.IsWhite(60, 60));
}

TEST(ShapeDrawTest, ATransformStrokeDrawsItsViewPointsOnlyWhenItHasSourcePoints) {
  CTransformShape stroke;
  stroke.SetWidth(3);
  stroke.SetColor(0xFF00A000);
  // View points alone aren't enough: Draw goes by m_sourcePoints to decide whether there is a
  // stroke at all.
  stroke.m_viewPoints = {{5, 5}, {25, 5}, {25, 25}};
  CInkCanvas without(30, 30);
  stroke.Draw(without.Dc(), RECT{0, 0, 30, 30});
  EXPECT_TRUE(without.IsWhite(15, 5));

  // The fractions only switch drawing on here. The ink still follows the view points, through (15,
  // 5) and (25, 15).
  stroke.m_sourcePoints = {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}};
  CInkCanvas with(30, 30);
  stroke.Draw(with.Dc(), RECT{0, 0, 30, 30});
  EXPECT_EQ(with.Rgb(15, 5), 0x00A000u);
  EXPECT_EQ(with.Rgb(25, 15), 0x00A000u);
  EXPECT_TRUE(with.IsWhite(15, 15));

  // The number of view points decides the form: one gives a dot, even with three source points
  // still in place.
  stroke.m_viewPoints = {{10, 10}};
  CInkCanvas dot(30, 30);
  stroke.Draw(dot.Dc(), RECT{0, 0, 30, 30});
  EXPECT_EQ(dot.Rgb(10, 10), 0x00A000u);
}

class BackgroundShapeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    m_skins = std::filesystem::temp_directory_path() / ("ink-skins-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_skins / "Skins" / "ScreenTool" / "blackboard");
    Gdiplus::Bitmap tile(20, 10, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(&tile);
    Gdiplus::SolidBrush blue(Gdiplus::Color(0xFF2040C0));
    graphics.FillRectangle(&blue, 0, 0, 20, 10);
    ASSERT_TRUE(DuiLib::WritePng(tile, (m_skins / "Skins" / "ScreenTool" / "blackboard" / "tile.png").wstring().c_str()));
    // Image paths given to a shape are looked up in the Skins folder below this path, which is why
    // the tile is written there.
    DuiLib::CPaintManagerUI::SetResourcePath((m_skins.wstring() + L"/").c_str());
  }
  void TearDown() override { std::filesystem::remove_all(m_skins); }
  std::filesystem::path m_skins;
};

TEST_F(BackgroundShapeTest, TilesThePictureInThePaintRectangle) {
  CBackgroundShape background;
  // One row, no gaps, and margins of 5 on the left and right. The 20 by 10 tile is widened to
  // cover x = 5 up to 45 and keeps its height, centred at y = 10 up to 20.
  background.m_tiles = STileGrid{1, 0, 0, 0, 5, 0, 5, 0};
  background.SetImagePath(L"ScreenTool\\blackboard\\tile.png");
  CInkCanvas canvas(50, 30);
  background.Draw(canvas.Dc(), RECT{0, 0, 50, 30});
  // Columns 0: one tile stretched over the width inside the margins; one row centred.
  EXPECT_EQ(canvas.Rgb(5, 15), 0x2040C0u);
  // 44 is the last column inside, as the right edge 45 is exclusive.
  EXPECT_EQ(canvas.Rgb(44, 15), 0x2040C0u);
  EXPECT_TRUE(canvas.IsWhite(2, 15));
  EXPECT_TRUE(canvas.IsWhite(25, 5));

  // Works out the tile rectangles for a given size without a context to draw on.
  background.GenerImageRect(50, 30);
  ASSERT_EQ(background.m_tileRects.size(), 1u);
  EXPECT_EQ(background.m_tileRects[0].left, 5);
  EXPECT_EQ(background.m_tileRects[0].right, 45);
  // A new path has to drop the rectangles, because they were laid out for the previous picture.
  background.SetImagePath(L"ScreenTool\\blackboard\\other.png");
  EXPECT_TRUE(background.m_tileRects.empty());
}

TEST_F(BackgroundShapeTest, AMissingOrEscapingPictureDrawsNothingAndGivesNoTiles) {
  // Puts a readable picture just above the Skins folder, so that a blank canvas for the path
  // leading there can't be put down to a missing file.
  std::filesystem::copy_file(m_skins / "Skins" / "ScreenTool" / "blackboard" / "tile.png", m_skins / "outside.png",
                             std::filesystem::copy_options::overwrite_existing);
  for (const wchar_t* path : {L"ScreenTool\\blackboard\\missing.png", L"..\\outside.png", L""}) {
    CBackgroundShape background;
    background.m_tiles = STileGrid{0, 0};
    background.SetImagePath(path);
    CInkCanvas canvas(20, 20);
    background.Draw(canvas.Dc(), RECT{0, 0, 20, 20});
    EXPECT_TRUE(canvas.IsWhite(10, 10)) << path;
    background.GenerImageRect(20, 20);
    EXPECT_TRUE(background.m_tileRects.empty()) << path;
  }
}
