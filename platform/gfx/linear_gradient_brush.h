// A brush that blends from one colour to another along a line, repeating
// beyond its ends (or mirroring, with a flip wrap mode).
#pragma once

#include "platform/gfx/brush.h"

namespace Gdiplus {

enum LinearGradientMode {
  LinearGradientModeHorizontal = 0,
  LinearGradientModeVertical = 1,
  LinearGradientModeForwardDiagonal = 2,
  LinearGradientModeBackwardDiagonal = 3,
};

class LinearGradientBrush : public Brush {
 public:
  LinearGradientBrush(const PointF& point1, const PointF& point2, const Color& color1, const Color& color2);
  LinearGradientBrush(const Point& point1, const Point& point2, const Color& color1, const Color& color2);
  LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, LinearGradientMode mode);
  LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, LinearGradientMode mode);
  // The angle is in degrees clockwise from the x axis; the rectangle's corners get the end colours.
  LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, REAL angle,
                      BOOL isAngleScalable = FALSE);
  LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, REAL angle,
                      BOOL isAngleScalable = FALSE);

  Status GetLinearColors(Color* colors) const;
  Status SetLinearColors(const Color& color1, const Color& color2);
  WrapMode GetWrapMode() const { return m_wrapMode; }
  // Clamping is not a mode a gradient has.
  Status SetWrapMode(WrapMode wrapMode);
  cairo_pattern_t* CreatePattern() const override;

 private:
  void AlongAngle(const RectF& rect, double degrees);

  PointF m_start;
  PointF m_end;
  Color m_colors[2];
  WrapMode m_wrapMode = WrapModeTile;
};

}  // namespace Gdiplus
