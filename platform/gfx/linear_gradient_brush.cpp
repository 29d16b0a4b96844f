/*
 * Turns the different ways of describing a gradient into two end points and two colours, from
 * which CreatePattern builds a cairo pattern. Constructors taking a rectangle convert it to
 * floating point and a mode to an angle, then let AlongAngle place the end points. A bad shape is
 * reported through the brush's status.
 */
#include "platform/gfx/linear_gradient_brush.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Horizontal and any value outside the enum give 0 degrees.
double AngleOf(LinearGradientMode mode) {
  switch (mode) {
    case LinearGradientModeVertical:
      return 90;
    case LinearGradientModeForwardDiagonal:
      return 45;
    case LinearGradientModeBackwardDiagonal:
      return 135;
    default:
      return 0;
  }
}

// Cairo wants channels from 0 to 1 and colour not multiplied by alpha, so each byte is just
// divided by 255: 128 becomes about 0.502.
void AddStop(cairo_pattern_t* pattern, double offset, const Color& c) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, c.GetR() / 255.0, c.GetG() / 255.0, c.GetB() / 255.0,
                                    c.GetA() / 255.0);
}

RectF ToRectF(const Rect& r) { return RectF(r); }

}  // namespace

LinearGradientBrush::LinearGradientBrush(const PointF& point1, const PointF& point2, const Color& color1,
                                         const Color& color2)
    : Brush(BrushTypeLinearGradient), m_start(point1), m_end(point2), m_colors{color1, color2} {
  if (point1.X == point2.X && point1.Y == point2.Y) {
    SetStatus(OutOfMemory);  // what the API reports for a gradient of no length
  }
}

LinearGradientBrush::LinearGradientBrush(const Point& point1, const Point& point2, const Color& color1,
                                         const Color& color2)
    : LinearGradientBrush(PointF(static_cast<REAL>(point1.X), static_cast<REAL>(point1.Y)),
                          PointF(static_cast<REAL>(point2.X), static_cast<REAL>(point2.Y)), color1, color2) {}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2,
                                         LinearGradientMode mode)
    : LinearGradientBrush(rect, color1, color2, static_cast<REAL>(AngleOf(mode))) {}

LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2,
                                         LinearGradientMode mode)
    : LinearGradientBrush(ToRectF(rect), color1, color2, mode) {}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, REAL angle,
                                         BOOL /*isAngleScalable*/)
    : Brush(BrushTypeLinearGradient), m_colors{color1, color2} {
  // Returning here leaves the end points unset by AlongAngle, so the status has to be checked
  // before the brush is used.
  if (rect.Width <= 0 || rect.Height <= 0) {
    SetStatus(InvalidParameter);
    return;
  }
  AlongAngle(rect, angle);
}

LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, REAL angle,
                                         BOOL isAngleScalable)
    : LinearGradientBrush(ToRectF(rect), color1, color2, angle, isAngleScalable) {}

// The gradient line runs through the centre in the angle's direction, from the
// corner that lies furthest back along it to the one furthest ahead.
void LinearGradientBrush::AlongAngle(const RectF& rect, double degrees) {
  const double dx = std::cos(degrees * kPi / 180);
  const double dy = std::sin(degrees * kPi / 180);
  const double cx = rect.X + rect.Width / 2.0;
  const double cy = rect.Y + rect.Height / 2.0;
  // Half the rectangle's extent along the direction. The absolute values keep it positive when a
  // cosine or sine is negative, as at 135 degrees. For a 100 by 50 rectangle at the origin, 0
  // degrees gives 50 and a line from (0, 25) to (100, 25); 45 degrees gives about 53.03 and a line
  // from (12.5, -12.5) to (87.5, 62.5), so the ends can lie outside the rectangle.
  const double reach = std::abs(dx) * rect.Width / 2.0 + std::abs(dy) * rect.Height / 2.0;
  m_start = PointF(static_cast<REAL>(cx - dx * reach), static_cast<REAL>(cy - dy * reach));
  m_end = PointF(static_cast<REAL>(cx + dx * reach), static_cast<REAL>(cy + dy * reach));
}

// The array must have room for two colours.
Status LinearGradientBrush::GetLinearColors(Color* colors) const {
  if (colors == nullptr) {
    return InvalidParameter;
  }
  colors[0] = m_colors[0];
  colors[1] = m_colors[1];
  return Ok;
}

Status LinearGradientBrush::SetLinearColors(const Color& color1, const Color& color2) {
  m_colors[0] = color1;
  m_colors[1] = color2;
  return Ok;
}

Status LinearGradientBrush::SetWrapMode(WrapMode wrapMode) {
  // A refused mode leaves the previous one in force.
  if (wrapMode == WrapModeClamp) {
    return InvalidParameter;
  }
  m_wrapMode = wrapMode;
  return Ok;
}

// Builds a new pattern on each call, so later changes to the colours or wrap mode show up only in
// patterns made afterwards. The caller receives the reference and has to destroy it.
cairo_pattern_t* LinearGradientBrush::CreatePattern() const {
  cairo_pattern_t* pattern = cairo_pattern_create_linear(m_start.X, m_start.Y, m_end.X, m_end.Y);
  AddStop(pattern, 0, m_colors[0]);
  AddStop(pattern, 1, m_colors[1]);
  // Every mode but plain tiling mirrors. A quarter of a length past the end, tiling shows the
  // colour at 0.25 and mirroring the one at 0.75.
  cairo_pattern_set_extend(pattern, m_wrapMode == WrapModeTile ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_REFLECT);
  return pattern;
}

}  // namespace Gdiplus
