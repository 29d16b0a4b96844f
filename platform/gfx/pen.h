// What strokes lines and outlines: a colour or brush, a width, the caps at
// both ends, the joins and the dash pattern.
#pragma once

#include <cairo.h>

#include "platform/gfx/brush.h"

namespace Gdiplus {

class Pen {
 public:
  explicit Pen(const Color& color, REAL width = 1.0f);
  explicit Pen(const Brush* brush, REAL width = 1.0f);

  Status GetLastStatus() const { return Ok; }
  REAL GetWidth() const { return m_width; }
  Status SetWidth(REAL width);
  Status GetColor(Color* color) const;
  Status SetColor(const Color& color);
  Status SetStartCap(LineCap cap);
  Status SetEndCap(LineCap cap);
  Status SetLineCap(LineCap startCap, LineCap endCap, INT dashCap = 0);
  LineCap GetStartCap() const { return m_startCap; }
  LineCap GetEndCap() const { return m_endCap; }
  Status SetLineJoin(LineJoin join);
  LineJoin GetLineJoin() const { return m_join; }
  Status SetDashStyle(DashStyle style);
  DashStyle GetDashStyle() const { return m_dash; }

  // Strokes the context's current path (in user space) and clears it.
  void Stroke(cairo_t* cr) const;

 private:
  void StrokeWithOwnCaps(cairo_t* cr) const;
  void DrawCaps(cairo_t* cr, cairo_path_t* path) const;

  Color m_color;
  const Brush* m_brush = nullptr;  // not owned; when set it paints instead of the colour
  REAL m_width;
  LineCap m_startCap = LineCapFlat;
  LineCap m_endCap = LineCapFlat;
  LineJoin m_join = LineJoinMiter;
  DashStyle m_dash = DashStyleSolid;
};

}  // namespace Gdiplus
