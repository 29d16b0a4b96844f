// The picture geometry the image control and the presentation control share:
// rotation, the absolute angle after a turn about a pivot, scaling and fitting.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/geometry/image_geometry.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTolerance = 1e-4f;

struct DirectionCase {
  float px, py;
  float expected;
};

TEST(ImageGeometryTest, DirectionIsClockwiseFromStraightUp) {
  const DirectionCase cases[] = {
      {10, 0, kPi / 2},      {0, -10, 2 * kPi},     {0, 10, kPi},          {-10, 0, 3 * kPi / 2},
      {10, -10, kPi / 4},    {10, 10, 3 * kPi / 4}, {-10, 10, 5 * kPi / 4}, {-10, -10, 7 * kPi / 4},
      {0, 0, 0},  // a point on the centre has no direction
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.px << ", " << c.py << ")");
    EXPECT_NEAR(GetDirectionAngle(0, 0, c.px, c.py), c.expected, kTolerance);
  }
  // Straight up is the full turn of the single-precision constant, not 0.
  EXPECT_EQ(GetDirectionAngle(5, 5, 5, -5), 6.283185f);
}

TEST(ImageGeometryTest, RotationTurnsClockwiseOnScreen) {
  struct Case {
    float x, y, cx, cy, angle;
    float ex, ey;
  };
  const Case cases[] = {
      {10, 0, 0, 0, kPi / 2, 0, 10},      // right of the centre turns to below it
      {0, 10, 0, 0, kPi / 2, -10, 0},     // below turns to the left
      {110, 50, 100, 50, kPi, 90, 50},    // about an off-origin centre
      {3, 4, 1, 1, 0, 3, 4},              // no turn
      {10, 0, 0, 0, -kPi / 2, 0, -10},    // a negative angle turns anticlockwise
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ") by " << c.angle);
    const Gdiplus::PointF p = RotatePoint(c.x, c.y, c.cx, c.cy, c.angle);
    EXPECT_NEAR(p.X, c.ex, kTolerance);
    EXPECT_NEAR(p.Y, c.ey, kTolerance);
  }
  const Quad turned = RotateQuad({{{0, 0}, {10, 0}, {0, 10}, {10, 10}}}, kPi / 2, 5, 5);
  const float expected[4][2] = {{10, 0}, {10, 10}, {0, 0}, {0, 10}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(turned[i].X, expected[i][0], kTolerance) << "corner " << i;
    EXPECT_NEAR(turned[i].Y, expected[i][1], kTolerance) << "corner " << i;
  }
}

TEST(ImageGeometryTest, WholePixelRotationTruncatesTowardZero) {
  // cos(-π/4) · 10 = 7.07…: 7 on both sides of zero, never rounded outward.
  POINT p = RotatePointTrunc(10, 0, 0, 0, kPi / 4);
  EXPECT_EQ(p.x, 7);
  EXPECT_EQ(p.y, 7);
  p = RotatePointTrunc(-10, 0, 0, 0, kPi / 4);
  EXPECT_EQ(p.x, -7);
  EXPECT_EQ(p.y, -7);
  p = RotatePointTrunc(110, 50, 100, 50, kPi / 2);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 60);
}

TEST(ImageGeometryTest, TurnAboutPivotGivesCentreAndAbsoluteAngle) {
  const Quad unrotated{{{0, 0}, {100, 0}, {0, 50}, {100, 50}}};
  struct Case {
    const char* name;
    float current, delta, pivotX, pivotY;
    float centreX, centreY, angle;
  };
  const Case cases[] = {
      {"quarter turn about the centre", 0, kPi / 2, 50, 25, 50, 25, kPi / 2},
      {"half turn about the top-left corner", 0, kPi, 0, 0, -50, -25, kPi},
      {"quarter turn about the top-left corner", 0, kPi / 2, 0, 0, -25, 50, kPi / 2},
      {"delta below 1e-6 keeps everything", 0.7f, 5e-7f, 0, 0, 1234, 5678, 0.7f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Gdiplus::PointF centre(1234, 5678);
    const float angle =
        GetRotatedRectAngle(centre, unrotated, c.current, c.delta, 0, 0, 100, 50, c.pivotX, c.pivotY);
    EXPECT_NEAR(angle, c.angle, kTolerance);
    EXPECT_NEAR(centre.X, c.centreX, kTolerance);
    EXPECT_NEAR(centre.Y, c.centreY, kTolerance);
  }

  // Already turned by π/2 about its centre, a further π/2 about the pivot at the
  // rectangle's own top-left: that corner is now on screen at (75, -25), and the
  // centre (50, 25) swings about it to (25, -50).
  const Quad turned = RotateQuad(unrotated, kPi / 2, 50, 25);
  Gdiplus::PointF centre;
  const float angle = GetRotatedRectAngle(centre, turned, kPi / 2, kPi / 2, 0, 0, 100, 50, 0, 0);
  EXPECT_NEAR(angle, kPi, kTolerance);
  EXPECT_NEAR(centre.X, 25, kTolerance);
  EXPECT_NEAR(centre.Y, -50, kTolerance);
}

TEST(ImageGeometryTest, ScaleAboutPivotKeepsThePivotInPlace) {
  struct Case {
    float sx, sy, pivotX, pivotY;
    Gdiplus::RectF expected;
  };
  const Case cases[] = {
      {2, 2, 0, 0, {10, 10, 200, 100}},
      {2, 2, 50, 25, {-40, -15, 200, 100}},
      {0.5f, 1, 100, 0, {60, 10, 50, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sx << "×" << c.sy << " about (" << c.pivotX << ", " << c.pivotY << ")");
    const Gdiplus::RectF r = ScaleRectAboutPivot(c.sx, c.sy, c.pivotX, c.pivotY, 10, 10, 100, 50);
    EXPECT_FLOAT_EQ(r.X, c.expected.X);
    EXPECT_FLOAT_EQ(r.Y, c.expected.Y);
    EXPECT_FLOAT_EQ(r.Width, c.expected.Width);
    EXPECT_FLOAT_EQ(r.Height, c.expected.Height);
  }
}

TEST(ImageGeometryTest, FitFillsTheLimitingSide) {
  struct Case {
    int width, height, areaWidth, areaHeight;
    LONG cx, cy;
  };
  const Case cases[] = {
      {400, 300, 1920, 990, 1320, 990},    // small picture enlarged, height limits
      {4000, 1000, 1920, 990, 1920, 480},  // wide picture, width limits
      {1920, 990, 1920, 990, 1920, 990},   // already the area's shape
      {100, 300, 1000, 1000, 333, 1000},   // truncated, not rounded
      {0, 300, 1920, 990, 0, 0},           // empty picture
      {400, 0, 1920, 990, 0, 0},
      {400, 300, 0, 990, 0, 0},            // no area
      {400, 300, 1920, -1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "×" << c.height << " in " << c.areaWidth << "×" << c.areaHeight);
    const SIZE fitted = FitSizeToArea(c.width, c.height, c.areaWidth, c.areaHeight);
    EXPECT_EQ(fitted.cx, c.cx);
    EXPECT_EQ(fitted.cy, c.cy);
  }
}

}  // namespace
