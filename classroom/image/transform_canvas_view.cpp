/*
 * Records pen strokes on a picture that can be moved, scaled and turned, and paints them back over
 * it. Pointer positions are turned back into the picture's frame and stored as fractions in
 * m_sourcePoints, with pixels derived from them in m_viewPoints. SetImageRect and SetPos rebuild
 * those pixels; a change of m_angle needs no rebuild, as the turn is applied while painting.
 * Clearing waits for the end of a stroke in progress.
 */
#include "classroom/image/transform_canvas_view.h"

#include "classroom/image/transform_image_label.h"
#include "core/geometry/image_geometry.h"
#include "platform/gfx/gdi.h"
#include "platform/gfx/graphics.h"
#include "platform/win/clock.h"
#include "platform/win/window_update.h"

using DuiLib::TEventUI;

CTransformCanvasView::CTransformCanvasView() { m_dwPenColor = kPenColor; }

void CTransformCanvasView::SetImageRect(int left, int top, int right, int bottom) {
  m_picture = RECT{left, top, right, bottom};
  m_width = right - left;
  m_height = bottom - top;
  UpdateStrokes();
}

void CTransformCanvasView::SetPos(RECT rc, bool needInvalidate) {
  CPanelViewUI::SetPos(rc, needInvalidate);
  UpdateStrokes();
}

// Null for an empty handle or a shape of another type, so the cast holds and callers need one null
// test.
CTransformShape* CTransformCanvasView::Stroke(ShapeHandle handle) const {
  IShape* shape = handle ? FindShape(handle) : nullptr;
  return shape != nullptr && shape->GetType() == kShapeTransform ? static_cast<CTransformShape*>(shape) : nullptr;
}

void CTransformCanvasView::UpdateStrokes() {
  for (size_t i = 0; i < ShapeCount(); ++i) {
    IShape& shape = ShapeAt(i);
    if (shape.GetType() == kShapeTransform) RebuildStrokePixels(static_cast<CTransformShape&>(shape));
  }
}

// Works from the fractions each time, so repeated zooming adds no rounding error: 0.25 on a
// picture 800 wide is pixel 200.
void CTransformCanvasView::RebuildStrokePixels(CTransformShape& stroke) const {
  stroke.m_viewPoints.clear();
  for (const auto& [fx, fy] : stroke.m_sourcePoints) {
    stroke.m_viewPoints.push_back(POINT{static_cast<LONG>(fx * float(m_width)), static_cast<LONG>(fy * float(m_height))});
  }
}

// Turns the point by the opposite angle about the picture's centre. Unturned, with the picture at
// 100, 50 and 800 x 600 in size, point 300, 200 gives pixel 200, 150 and fractions 0.25, 0.25.
// Points outside the picture give fractions below 0 or above 1, and an empty picture gives 0, 0
// instead of dividing by zero.
std::pair<float, float> CTransformCanvasView::ScreenToImageFraction(int x, int y, POINT* unturned) const {
  const int cx = m_picture.left + (m_picture.right - m_picture.left) / 2;
  const int cy = m_picture.top + (m_picture.bottom - m_picture.top) / 2;
  const POINT u = RotatePointTrunc(x, y, cx, cy, -m_angle);
  if (unturned != nullptr) *unturned = POINT{u.x - m_picture.left, u.y - m_picture.top};
  if (m_width == 0 || m_height == 0) return {0.0f, 0.0f};
  return {float(u.x - m_picture.left) / float(m_width), float(u.y - m_picture.top) / float(m_height)};
}

void CTransformCanvasView::AddStrokePoint(int x, int y) {
  CTransformShape* stroke = Stroke(m_current);
  if (stroke == nullptr) return;
  POINT pixel{};
  stroke->m_sourcePoints.push_back(ScreenToImageFraction(x, y, &pixel));
  stroke->m_viewPoints.push_back(pixel);
}

// Takes ready fractions, so no turning back is needed, and asks for a repaint at once, unlike
// AddStrokePoint, whose caller limits the rate.
void CTransformCanvasView::AppendStrokePoint(ShapeHandle handle, float fx, float fy) {
  CTransformShape* stroke = Stroke(handle);
  if (stroke == nullptr) return;
  stroke->m_sourcePoints.emplace_back(fx, fy);
  stroke->m_viewPoints.push_back(POINT{static_cast<LONG>(fx * float(m_width)), static_cast<LONG>(fy * float(m_height))});
  RepaintHitRegion();
}

ShapeHandle CTransformCanvasView::AddStroke(std::unique_ptr<CTransformShape> stroke) {
  RebuildStrokePixels(*stroke);
  return AddShape(std::move(stroke));
}

// Clearing at once would take away the stroke that pointer moves are still adding to.
void CTransformCanvasView::RequestClear() {
  if (m_bStroking) {
    m_clearRequested = true;
    return;
  }
  ClearShapes();
}

void CTransformCanvasView::RepaintHitRegion() {
  // The region serves only as a sign that bounds were set; the rectangle is what gets invalidated.
  if (m_ownerWindow != nullptr && m_hitRegion != nullptr) InvalidateRect(m_ownerWindow, &m_hitBounds, FALSE);
}

void CTransformCanvasView::DoEvent(TEventUI& event) {
  if (m_nMode != kPanelPen) {
    CPanelViewUI::DoEvent(event);
    return;
  }
  OnHandleTransViewPenEvent(event);
}

void CTransformCanvasView::OnHandleTransViewPenEvent(TEventUI& event) {
  if (!m_repaintClockStarted) {
    m_lastPartialRepaint = GetTickCount();
    m_repaintClockStarted = true;
  }
  switch (event.Type) {
    case DuiLib::UIEVENT_BUTTONDOWN: {
      m_bStroking = true;
      auto stroke = std::make_unique<CTransformShape>();
      stroke->SetColor(m_dwPenColor);
      stroke->SetWidth(m_nPenWidth);
      m_current = AddShape(std::move(stroke));
      AddStrokePoint(event.ptMouse.x, event.ptMouse.y);
      break;
    }
    case DuiLib::UIEVENT_MOUSEMOVE:
      if (!m_bStroking || !m_current) break;
      AddStrokePoint(event.ptMouse.x, event.ptMouse.y);
      // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x40 is 80
      // ms, so a repaint is due.
      if (GetTickCount() - m_lastPartialRepaint >= kPartialRepaintMs) {
        RepaintHitRegion();
        m_lastPartialRepaint = GetTickCount();
      }
      break;
    case DuiLib::UIEVENT_BUTTONUP:
      m_bStroking = false;
      if (m_clearRequested) {
        m_clearRequested = false;
        ClearShapes();
      }
      // A full repaint shows the points added since the last partial one, or the cleared canvas.
      Invalidate();
      break;
    default:
      break;
  }
}

std::unique_ptr<Gdiplus::Bitmap> CreateBitmapFromHBitmap(HBITMAP bitmap) {
  return std::unique_ptr<Gdiplus::Bitmap>(Gdiplus::Bitmap::FromHBITMAP(bitmap, nullptr));
}

void CTransformCanvasView::DoPaint(HDC hDC, const RECT& rcPaint) {
  DuiLib::CControlUI::DoPaint(hDC, rcPaint);
  if (ShapeCount() == 0 || m_width <= 0 || m_height <= 0) return;
  HDC memory = CreateCompatibleDC(hDC);
  // Made from hDC, since a fresh memory DC holds a monochrome bitmap and would yield one without
  // colours.
  HBITMAP bitmap = CreateCompatibleBitmap(hDC, m_width, m_height);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  const RECT whole{0, 0, m_width, m_height};
  HBRUSH fill = CreateSolidBrush(kKeyFill);
  FillRect(memory, &whole, fill);
  DeleteObject(fill);
  for (size_t i = 0; i < ShapeCount(); ++i) ShapeAt(i).Draw(memory, whole);
  // GDI+ must not read a bitmap that is still selected into a DC.
  SelectObject(memory, previous);
  {
    // This block ends the GDI+ bitmap's life before DeleteObject frees the GDI bitmap it was made
    // from.
    std::unique_ptr<Gdiplus::Bitmap> ink = CreateBitmapFromHBitmap(bitmap);
    Gdiplus::Graphics graphics(hDC);
    const float cx = float(m_picture.left + m_width / 2);
    const float cy = float(m_picture.top + m_height / 2);
    graphics.ResetTransform();
    // Calls are prepended, so they act on points in reverse: centre to the origin, turn, then
    // back.
    graphics.TranslateTransform(cx, cy);
    graphics.RotateTransform(ToDrawingDegrees(m_angle));
    graphics.TranslateTransform(-cx, -cy);
    Gdiplus::ImageAttributes keyed;
    // The same colour as kKeyFill, blue 1: COLORREF keeps blue in its high byte, GDI+ in its low
    // one.
    keyed.SetColorKey(Gdiplus::Color(0x00000001), Gdiplus::Color(0x00000001));
    if (ink) {
      graphics.DrawImage(ink.get(), Gdiplus::Rect(m_picture.left, m_picture.top, m_width, m_height), 0, 0, m_width,
                         m_height, Gdiplus::UnitPixel, &keyed);
    }
    graphics.ResetTransform();
  }
  DeleteObject(bitmap);
  DeleteDC(memory);
}
