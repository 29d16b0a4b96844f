// The strokes on the image control's picture: window points kept as fractions
// of the unturned picture, and the strokes laid over it turned, with only the
// ink showing, read back from an off-screen canvas.
#include "classroom/image/transform_canvas_view.h"

#include <gtest/gtest.h>

#include <numbers>

#include "tests/classroom/ink/ink_canvas.h"

namespace {

// Drives a CTransformCanvasView through mouse events and direct calls, then checks what it keeps
// and what it paints. A stroke holds its points twice: as fractions of the unturned picture in
// m_sourcePoints and as pixels in m_viewPoints, which follow the picture's size. The fixture's
// placement fixes most of the expected numbers, so a change to it moves them. The painting test
// reads pixels back through CInkCanvas.
constexpr uint32_t kRed = 0xFFFF0000;

DuiLib::TEventUI Pointer(int type, int x, int y) {
  DuiLib::TEventUI event;
  event.Type = type;
  event.ptMouse = POINT{x, y};
  return event;
}

// Fills only the fractions and leaves m_viewPoints empty, so ink shows up only if the canvas works
// out the pixels itself.
std::unique_ptr<CTransformShape> Stroke(std::vector<std::pair<float, float>> points, uint32_t colour) {
  auto stroke = std::make_unique<CTransformShape>();
  stroke->SetColor(colour);
  stroke->SetWidth(6);
  stroke->m_sourcePoints = std::move(points);
  return stroke;
}

class TransformCanvasViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas.SetPos(RECT{0, 0, 600, 500});
    // The picture is 400 by 300 with its centre at window point (300, 250), which is why a press
    // there gives the fractions 0.5 and 0.5.
    canvas.SetImageRect(100, 100, 500, 400);
  }
  CTransformCanvasView canvas;
};

TEST_F(TransformCanvasViewTest, PenPointsAreKeptInThePicturesUnturnedFrame) {
  canvas.m_nMode = kPanelPen;
  DuiLib::TEventUI down = Pointer(DuiLib::UIEVENT_BUTTONDOWN, 300, 250);
  canvas.DoEvent(down);
  ASSERT_EQ(canvas.ShapeCount(), 1u);
  const auto& stroke = static_cast<const CTransformShape&>(canvas.ShapeAt(0));
  ASSERT_EQ(stroke.m_sourcePoints.size(), 1u);
  EXPECT_FLOAT_EQ(stroke.m_sourcePoints[0].first, 0.5f);
  EXPECT_FLOAT_EQ(stroke.m_sourcePoints[0].second, 0.5f);
  // View points count from the picture's corner, not the window's: 300 - 100 = 200 and 250 - 100 =
  // 150.
  EXPECT_EQ(stroke.m_viewPoints[0].x, 200);
  EXPECT_EQ(stroke.m_viewPoints[0].y, 150);

  // Turned a quarter clockwise, the point 75 right of the centre was 75 above it.
  canvas.m_angle = std::numbers::pi_v<float> / 2;
  POINT unturned{};
  // The offset (75, 0) from the centre turns back to (0, -75), so the unturned y is 150 - 75 = 75,
  // and 75 / 300 = 0.25.
  const auto [fx, fy] = canvas.ScreenToImageFraction(375, 250, &unturned);
  EXPECT_NEAR(fx, 0.5f, 0.01f);
  EXPECT_NEAR(fy, 0.25f, 0.01f);
  EXPECT_NEAR(unturned.y, 75, 1);

  // Points past the picture's edge are kept as they are.
  canvas.m_angle = 0;
  // 50 pixels left of the picture gives (50 - 100) / 400 = -0.125, with no clamping to 0.
  const auto [outX, outY] = canvas.ScreenToImageFraction(50, 250);
  EXPECT_LT(outX, 0.0f);
  EXPECT_NEAR(outY, 0.5f, 0.01f);
}

TEST_F(TransformCanvasViewTest, AClearDuringAStrokeWaitsForThePenToLift) {
  canvas.m_nMode = kPanelPen;
  DuiLib::TEventUI down = Pointer(DuiLib::UIEVENT_BUTTONDOWN, 300, 250);
  DuiLib::TEventUI up = Pointer(DuiLib::UIEVENT_BUTTONUP, 310, 250);
  canvas.DoEvent(down);
  canvas.RequestClear();
  EXPECT_EQ(canvas.ShapeCount(), 1u);
  canvas.DoEvent(up);
  EXPECT_EQ(canvas.ShapeCount(), 0u);
  canvas.DoEvent(down);
  canvas.DoEvent(up);
  EXPECT_EQ(canvas.ShapeCount(), 1u) << "the next stroke stays";
}

TEST_F(TransformCanvasViewTest, OnlyTheInkIsLaidOverThePictureAndItTurnsWithIt) {
  // In window pixels this runs from (140, 250) to (460, 250).
  canvas.AddStroke(Stroke({{0.1f, 0.5f}, {0.9f, 0.5f}}, kRed));
  // This one covers x = 300 from y = 130 to 190, so the white pixel at (300, 150) lies on the
  // stroke and not beside it.
  canvas.AddStroke(Stroke({{0.5f, 0.1f}, {0.5f, 0.3f}}, 0xFF000001));  // the key's own colour
  {
    CInkCanvas page(600, 500);
    canvas.DoPaint(page.Dc(), RECT{0, 0, 600, 500});
    EXPECT_EQ(page.Rgb(300, 250), 0xFF0000u) << "the stroke across the middle";
    EXPECT_TRUE(page.IsWhite(300, 300)) << "the fill around the ink is keyed out";
    EXPECT_TRUE(page.IsWhite(300, 150)) << "a stroke of the key's colour is invisible";
    EXPECT_TRUE(page.IsWhite(50, 250)) << "nothing beyond the picture";
  }
  // The 320-pixel stroke now stands upright from y = 90 to y = 410 at x = 300, so (300, 350) gains
  // ink and (200, 250) loses it.
  canvas.m_angle = std::numbers::pi_v<float> / 2;
  CInkCanvas turned(600, 500);
  canvas.DoPaint(turned.Dc(), RECT{0, 0, 600, 500});
  EXPECT_EQ(turned.Rgb(300, 250), 0xFF0000u);
  EXPECT_EQ(turned.Rgb(300, 350), 0xFF0000u) << "across the middle, turned upright";
  EXPECT_TRUE(turned.IsWhite(200, 250));
}

TEST_F(TransformCanvasViewTest, StrokePixelsFollowThePicturesSize) {
  const ShapeHandle handle = canvas.AddStroke(Stroke({{0.25f, 0.5f}}, kRed));
  canvas.AppendStrokePoint(handle, 1.0f, 1.0f);
  // The pixels are worked out again from the fractions: 0.25 * 800 = 200 and 1.0 * 600 = 600.
  canvas.SetImageRect(0, 0, 800, 600);
  const auto& stroke = static_cast<const CTransformShape&>(canvas.ShapeAt(0));
  ASSERT_EQ(stroke.m_viewPoints.size(), 2u);
  EXPECT_EQ(stroke.m_viewPoints[0].x, 200);
  EXPECT_EQ(stroke.m_viewPoints[1].y, 600);
  canvas.ClearShapes();
  canvas.AppendStrokePoint(handle, 0.5f, 0.5f);
  EXPECT_EQ(canvas.ShapeCount(), 0u) << "a point for a stroke that went is dropped";
}

}  // namespace
