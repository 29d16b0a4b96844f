// A brush of one colour, translucent when its alpha says so.
#pragma once

#include "platform/gfx/brush.h"

namespace Gdiplus {

class SolidBrush : public Brush {
 public:
  explicit SolidBrush(const Color& color) : Brush(BrushTypeSolidColor), m_color(color) {}
  Status GetColor(Color* color) const;
  Status SetColor(const Color& color);
  cairo_pattern_t* CreatePattern() const override;

 private:
  Color m_color;
};

// The pattern of one straight ARGB colour.
cairo_pattern_t* PatternOfColor(ARGB argb);

}  // namespace Gdiplus
