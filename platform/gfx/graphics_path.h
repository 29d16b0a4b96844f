// A figure-by-figure outline to fill, stroke or clip with. Additions join the
// open figure with a line until StartFigure or CloseFigure ends it.
#pragma once

#include "platform/gfx/gdiplus_types.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/path_data.h"

namespace Gdiplus {

// Status results report bad arguments only: a null pointer, too few points, or an arc or ellipse
// without positive width and height.
class GraphicsPath {
 public:
  // The fill mode decides which overlapping areas count as inside; by default, areas covered twice
  // are left out.
  explicit GraphicsPath(FillMode fillMode = FillModeAlternate);

  Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
  Status AddLine(INT x1, INT y1, INT x2, INT y2);
  Status AddLines(const PointF* points, INT count);
  Status AddLines(const Point* points, INT count);
  Status AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
  Status AddArc(const RectF& rect, REAL startAngle, REAL sweepAngle);
  Status AddArc(const Rect& rect, REAL startAngle, REAL sweepAngle);
  Status AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4);
  Status AddRectangle(const RectF& rect);
  Status AddRectangle(const Rect& rect);
  Status AddEllipse(REAL x, REAL y, REAL width, REAL height);
  Status AddEllipse(const RectF& rect);
  Status AddEllipse(const Rect& rect);
  Status AddPolygon(const PointF* points, INT count);
  Status AddPolygon(const Point* points, INT count);
  Status StartFigure();
  Status CloseFigure();
  Status Reset();
  Status Transform(const Matrix* matrix);

  FillMode GetFillMode() const;
  Status SetFillMode(FillMode fillMode);
  Status GetBounds(RectF* bounds) const;
  Status GetBounds(Rect* bounds) const;
  BOOL IsVisible(REAL x, REAL y) const;
  BOOL IsVisible(INT x, INT y) const;

  // Refers to the live outline rather than a copy, so it shows later additions and must not
  // outlive this path.
  const orva::gfx::CPathData& Data() const { return m_data; }

 private:
  // These templates are defined in the .cpp file, so only code there can instantiate them; a call
  // from another file would not link.
  template <typename P>
  Status AddLinesOf(const P* points, INT count);
  template <typename P>
  Status AddPolygonOf(const P* points, INT count);

  orva::gfx::CPathData m_data;
};

}  // namespace Gdiplus
