/*
 * Draws a stroke and stores it in a byte stream. Draw picks the method by the number of points:
 * the render engine for a single spot, GDI+ for a line or a polyline. Serialize scales the points
 * by the view size and Deserialize scales them back, so a stroke can return to a view of another
 * size; the pen width is stored unscaled.
 */
#include "classroom/ink/line_shape.h"

#include <algorithm>

#include "classroom/ink/shape_stream.h"
#include "platform/dui/render_engine.h"
#include "platform/gfx/gdiplus.h"

namespace {

void DrawSegment(HDC dc, POINT from, POINT to, int width, uint32_t color) {
  DuiLib::CRenderEngine::DrawLine(dc, RECT{from.x, from.y, to.x, to.y}, width, color, 0);
}

}  // namespace

void CLineShape::Draw(HDC dc, const RECT&) {
  if (!dc || m_points.empty()) return;
  const POINT first = m_points.front();
  // A tap, held as one point or as the same point twice, becomes a line of no length for the
  // render engine.
  if (m_points.size() == 1) {
    DrawSegment(dc, first, first, m_nWidth, m_dwColor);
  } else if (m_points.size() == 2 && first.x == m_points[1].x && first.y == m_points[1].y) {
    DrawSegment(dc, first, m_points[1], m_nWidth, m_dwColor);
  } else if (m_points.size() == 2) {
    Gdiplus::Graphics graphics(dc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::Pen pen(Gdiplus::Color(m_dwColor | 0xFF000000), static_cast<Gdiplus::REAL>(m_nWidth));
    graphics.DrawLine(&pen, first.x, first.y, m_points[1].x, m_points[1].y);
  } else {
    DrawPolyline(dc);
  }
}

void CLineShape::DrawPolyline(HDC dc) const {
  std::vector<Gdiplus::Point> points;
  points.reserve(m_points.size());
  for (const POINT& p : m_points) points.emplace_back(p.x, p.y);
  Gdiplus::Graphics graphics(dc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  Gdiplus::Pen pen(Gdiplus::Color(m_dwColor | 0xFF000000), static_cast<Gdiplus::REAL>(m_nWidth));
  pen.SetStartCap(Gdiplus::LineCapRound);
  pen.SetEndCap(Gdiplus::LineCapRound);
  // When GDI+ reports a failure the stroke is still shown, segment by segment: 5 points give 4
  // segments.
  if (graphics.DrawLines(&pen, points.data(), static_cast<INT>(points.size())) == Gdiplus::Ok) return;
  for (size_t i = 1; i < m_points.size(); ++i) DrawSegment(dc, m_points[i - 1], m_points[i], m_nWidth, m_dwColor);
}

void CLineShape::Serialize(CByteStream& out, int viewWidth, int viewHeight) const {
  out.WriteInt(m_nWidth);
  out.WriteInt(static_cast<int32_t>(m_dwColor));
  out.WriteInt(static_cast<int32_t>(m_points.size()));
  for (const POINT& p : m_points) {
    out.WriteFloat(FractionOf(p.x, viewWidth));
    out.WriteFloat(FractionOf(p.y, viewHeight));
  }
}

void CLineShape::Deserialize(CByteStream& in, int viewWidth, int viewHeight) {
  SetWidth(in.ReadInt());
  // SetColor, not a plain assignment, keeps the opaque rule: a stored 0 becomes 0xFF000001.
  SetColor(static_cast<uint32_t>(in.ReadInt()));
  m_points.clear();
  const auto count = static_cast<uint32_t>(in.ReadInt());
  // A count the bytes left cannot hold comes from a damaged file: no more is read than there is.
  const uint32_t left = static_cast<uint32_t>(std::max(0, in.capacity - in.position)) / 8;
  // Each point takes two floats, 8 bytes. With 20 bytes left and a count of 5, two points are
  // read; a count of -1 turns into a huge unsigned number and is limited the same way.
  for (uint32_t i = 0; i < std::min(count, left); ++i) {
    const float x = in.ReadFloat();
    const float y = in.ReadFloat();
    m_points.push_back(POINT{PixelsOf(x, viewWidth), PixelsOf(y, viewHeight)});
  }
}
