/*
 * Builds an outline from lines, arcs, curves and closed shapes, and answers questions about its
 * bounds and contents. The outline itself lives in m_data; the methods here check arguments,
 * convert coordinates and report a Status. Overloads that add the same shape funnel into one
 * floating-point or template version, so a check placed there covers its siblings. Call order
 * matters, because an open segment joins on to the figure left by earlier calls. A rejected call
 * returns before it touches m_data, so the outline stays as it was.
 */
#include "platform/gfx/graphics_path.h"

#include <cmath>
#include <vector>

namespace Gdiplus {
namespace {

// Widens integer or float points to the double points m_data takes. It reads count elements
// unchecked, so callers reject a null array first.
template <typename P>
std::vector<orva::gfx::PathPoint> ToPathPoints(const P* points, INT count) {
  std::vector<orva::gfx::PathPoint> out;
  for (INT i = 0; i < count; ++i) {
    out.push_back({static_cast<double>(points[i].X), static_cast<double>(points[i].Y)});
  }
  return out;
}

}  // namespace

GraphicsPath::GraphicsPath(FillMode fillMode) { SetFillMode(fillMode); }

Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2) {
  m_data.ConnectTo({x1, y1});
  m_data.LineTo({x2, y2});
  return Ok;
}

Status GraphicsPath::AddLine(INT x1, INT y1, INT x2, INT y2) {
  return AddLine(static_cast<REAL>(x1), static_cast<REAL>(y1), static_cast<REAL>(x2), static_cast<REAL>(y2));
}

Status GraphicsPath::AddLines(const PointF* points, INT count) { return AddLinesOf(points, count); }
Status GraphicsPath::AddLines(const Point* points, INT count) { return AddLinesOf(points, count); }

template <typename P>
Status GraphicsPath::AddLinesOf(const P* points, INT count) {
  if (points == nullptr || count < 2) {
    return InvalidParameter;
  }
  // The first point also goes through ConnectTo, so the run joins an open figure. After a figure
  // ending at (5,5), the points (10,5) and (10,10) add two segments, the first from (5,5) to
  // (10,5).
  for (const auto& p : ToPathPoints(points, count)) {
    m_data.ConnectTo(p);
  }
  return Ok;
}

Status GraphicsPath::AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle) {
  if (width <= 0 || height <= 0) {
    return InvalidParameter;
  }
  m_data.AddArc(x, y, width, height, startAngle, sweepAngle);
  return Ok;
}

Status GraphicsPath::AddArc(const RectF& r, REAL startAngle, REAL sweepAngle) {
  return AddArc(r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
}

Status GraphicsPath::AddArc(const Rect& r, REAL startAngle, REAL sweepAngle) {
  return AddArc(RectF(r), startAngle, sweepAngle);
}

Status GraphicsPath::AddBezier(const PointF& p1, const PointF& p2, const PointF& p3, const PointF& p4) {
  // p1 must be joined before the curve, which starts from the current point; p2 and p3 are its
  // control points and p4 its end.
  m_data.ConnectTo({p1.X, p1.Y});
  m_data.CurveTo({p2.X, p2.Y}, {p3.X, p3.Y}, {p4.X, p4.Y});
  return Ok;
}

Status GraphicsPath::AddRectangle(const RectF& r) {
  m_data.AddRectangle(r.X, r.Y, r.Width, r.Height);
  return Ok;
}

Status GraphicsPath::AddRectangle(const Rect& r) { return AddRectangle(RectF(r)); }

Status GraphicsPath::AddEllipse(REAL x, REAL y, REAL width, REAL height) {
  if (width <= 0 || height <= 0) {
    return InvalidParameter;
  }
  m_data.AddEllipse(x, y, width, height);
  return Ok;
}

Status GraphicsPath::AddEllipse(const RectF& r) { return AddEllipse(r.X, r.Y, r.Width, r.Height); }

Status GraphicsPath::AddEllipse(const Rect& r) { return AddEllipse(RectF(r)); }

Status GraphicsPath::AddPolygon(const PointF* points, INT count) { return AddPolygonOf(points, count); }
Status GraphicsPath::AddPolygon(const Point* points, INT count) { return AddPolygonOf(points, count); }

template <typename P>
Status GraphicsPath::AddPolygonOf(const P* points, INT count) {
  // Fewer than three points enclose no area.
  if (points == nullptr || count < 3) {
    return InvalidParameter;
  }
  m_data.AddPolygon(ToPathPoints(points, count));
  return Ok;
}

Status GraphicsPath::StartFigure() {
  m_data.StartFigure();
  return Ok;
}

Status GraphicsPath::CloseFigure() {
  m_data.Close();
  return Ok;
}

Status GraphicsPath::Reset() {
  m_data.Reset();
  return Ok;
}

Status GraphicsPath::Transform(const Matrix* matrix) {
  if (matrix == nullptr) {
    return InvalidParameter;
  }
  m_data.Transform(matrix->Cairo());
  return Ok;
}

FillMode GraphicsPath::GetFillMode() const { return m_data.EvenOdd() ? FillModeAlternate : FillModeWinding; }

Status GraphicsPath::SetFillMode(FillMode fillMode) {
  // A value other than FillModeAlternate selects the winding rule.
  m_data.SetEvenOdd(fillMode == FillModeAlternate);
  return Ok;
}

Status GraphicsPath::GetBounds(RectF* bounds) const {
  if (bounds == nullptr) {
    return InvalidParameter;
  }
  double x, y, w, h;
  m_data.Bounds(&x, &y, &w, &h);
  *bounds = RectF(static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(w), static_cast<REAL>(h));
  return Ok;
}

Status GraphicsPath::GetBounds(Rect* bounds) const {
  if (bounds == nullptr) {
    return InvalidParameter;
  }
  double x, y, w, h;
  m_data.Bounds(&x, &y, &w, &h);
  // Rounds outwards so the integer box covers the whole shape. With x = 1.2 and w = 3.5, left is 1
  // and the right edge 4.7 becomes 5, giving a width of 4. Rounding the width alone could miss the
  // far edge.
  const auto left = static_cast<INT>(std::floor(x));
  const auto top = static_cast<INT>(std::floor(y));
  *bounds = Rect(left, top, static_cast<INT>(std::ceil(x + w)) - left, static_cast<INT>(std::ceil(y + h)) - top);
  return Ok;
}

BOOL GraphicsPath::IsVisible(REAL x, REAL y) const { return m_data.Contains(x, y) ? TRUE : FALSE; }

BOOL GraphicsPath::IsVisible(INT x, INT y) const {
  // Integer coordinates name a pixel, which is tested at its centre: (3, 4) asks about (3.5, 4.5).
  return IsVisible(static_cast<REAL>(x) + 0.5f, static_cast<REAL>(y) + 0.5f);
}

}  // namespace Gdiplus
