/*
 * Draws an arc with GDI+ and stores it independently of the view's size. Position and width travel
 * as fractions of the view, angles as floats, and Deserialize must read the fields in the order
 * Serialize writes them.
 */
#include "classroom/ink/arc_shape.h"

#include "classroom/ink/shape_stream.h"
#include "platform/gfx/gdiplus.h"

void CArcShape::Draw(HDC dc, const RECT&) {
  if (!dc) return;
  Gdiplus::Graphics graphics(dc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  Gdiplus::Pen pen(Gdiplus::Color(m_dwColor), static_cast<Gdiplus::REAL>(m_nWidth));
  pen.SetStartCap(Gdiplus::LineCapSquare);
  pen.SetEndCap(Gdiplus::LineCapSquare);
  // Sweeps one degree further than stored, so 90 is drawn as 91.
  graphics.DrawArc(&pen,
                   Gdiplus::Rect(m_rcBox.left, m_rcBox.top, m_rcBox.right - m_rcBox.left, m_rcBox.bottom - m_rcBox.top),
                   static_cast<Gdiplus::REAL>(m_nStartAngle), static_cast<Gdiplus::REAL>(m_nSweepAngle) + 1.0f);
}

// Needs a viewWidth other than zero, as left and width are divided by it directly.
void CArcShape::Serialize(CByteStream& out, int viewWidth, int viewHeight) const {
  out.WriteInt(m_nWidth);
  out.WriteInt(static_cast<int32_t>(m_dwColor));
  out.WriteFloat(static_cast<float>(m_rcBox.left) / static_cast<float>(viewWidth));
  out.WriteFloat(FractionOf(m_rcBox.top, viewHeight));
  out.WriteFloat(static_cast<float>(m_rcBox.right - m_rcBox.left) / static_cast<float>(viewWidth));
  out.WriteFloat(static_cast<float>(m_nStartAngle));
  out.WriteFloat(static_cast<float>(m_nSweepAngle));
}

void CArcShape::Deserialize(CByteStream& in, int viewWidth, int viewHeight) {
  SetWidth(in.ReadInt());
  SetColor(static_cast<uint32_t>(in.ReadInt()));
  m_rcBox.left = PixelsOf(in.ReadFloat(), viewWidth);
  m_rcBox.top = PixelsOf(in.ReadFloat(), viewHeight);
  // One side serves both directions, measured against the view's width, which keeps the box square
  // in a view of other proportions: 200 of 1000 is stored as 0.2 and spans about 100 in a view 500
  // wide, whatever its height.
  const int side = PixelsOf(in.ReadFloat(), viewWidth);
  m_rcBox.right = m_rcBox.left + side;
  m_rcBox.bottom = m_rcBox.top + side;
  m_nStartAngle = static_cast<int>(in.ReadFloat());
  m_nSweepAngle = static_cast<int>(in.ReadFloat());
}
