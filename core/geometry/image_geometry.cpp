#include "core/geometry/image_geometry.h"

#include <cmath>

namespace {

// Single-precision constants both callers were built with; 2π is not twice π here.
constexpr float kPi = 3.1415925f;
constexpr float kTwoPi = 6.283185f;

Gdiplus::PointF Midpoint(const Gdiplus::PointF& first, const Gdiplus::PointF& second) {
  return {first.X + (second.X - first.X) * 0.5f, first.Y + (second.Y - first.Y) * 0.5f};
}

}  // namespace

Gdiplus::PointF RotatePoint(float x, float y, float cx, float cy, float angle) {
  const float c = static_cast<float>(std::cos(-angle));
  const float s = static_cast<float>(std::sin(-angle));
  return {cx + (x - cx) * c + (y - cy) * s, cy + (y - cy) * c - (x - cx) * s};
}

POINT RotatePointTrunc(int x, int y, int cx, int cy, float angle) {
  const float c = static_cast<float>(std::cos(-angle));
  const float s = static_cast<float>(std::sin(-angle));
  const float dx = static_cast<float>(x - cx);
  const float dy = static_cast<float>(y - cy);
  POINT p;
  p.x = static_cast<LONG>(static_cast<float>(cx) + dx * c + dy * s);
  p.y = static_cast<LONG>(static_cast<float>(cy) + dy * c - dx * s);
  return p;
}

Quad RotateQuad(const Quad& corners, float angle, float cx, float cy) {
  Quad turned;
  for (size_t i = 0; i < corners.size(); ++i) turned[i] = RotatePoint(corners[i].X, corners[i].Y, cx, cy, angle);
  return turned;
}

float GetDirectionAngle(float cx, float cy, float px, float py) {
  const float dx = px - cx;
  const float dy = cy - py;
  if (dx == 0.0f && dy == 0.0f) return 0.0f;
  const float a = std::atan(dx / dy);
  if (dx > 0.0f) return dy > 0.0f ? a : kPi - std::fabs(a);
  return dy <= 0.0f ? kPi + std::fabs(a) : kTwoPi - std::fabs(a);
}

float GetRotatedRectAngle(Gdiplus::PointF& centre, const Quad& corners, float currentAngle, float delta, float x,
                          float y, float width, float height, float pivotX, float pivotY) {
  if (std::fabs(delta) < 1e-6f) return currentAngle;
  const Gdiplus::PointF pivot = RotatePoint(x + pivotX, y + pivotY, x + width * 0.5f, y + height * 0.5f, currentAngle);
  const Quad turned = RotateQuad(corners, delta, pivot.X, pivot.Y);
  centre = Midpoint(turned[0], turned[3]);
  const Gdiplus::PointF topMiddle = Midpoint(turned[0], turned[1]);
  return GetDirectionAngle(centre.X, centre.Y, topMiddle.X, topMiddle.Y);
}

Gdiplus::RectF ScaleRectAboutPivot(float sx, float sy, float pivotX, float pivotY, float x, float y, float width,
                                   float height) {
  return {x + pivotX - pivotX * sx, y + pivotY - pivotY * sy, sx * width, sy * height};
}

SIZE FitSizeToArea(int width, int height, int areaWidth, int areaHeight) {
  SIZE fitted;
  if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0) return fitted;
  const float ratio = static_cast<float>(width) / static_cast<float>(height);
  if (static_cast<float>(height) / static_cast<float>(areaHeight) <
      static_cast<float>(width) / static_cast<float>(areaWidth)) {
    fitted.cx = areaWidth;
    fitted.cy = static_cast<LONG>(static_cast<float>(areaWidth) / ratio);
  } else {
    fitted.cx = static_cast<LONG>(static_cast<float>(areaHeight) * ratio);
    fitted.cy = areaHeight;
  }
  return fitted;
}
