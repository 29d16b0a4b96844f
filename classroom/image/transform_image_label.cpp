/*
 * Loads a picture file and draws it stretched into the control's rectangle, turned about the
 * centre. SetPos records the rectangle that DoPaint draws into; without a picture the plain label
 * is painted instead.
 */
#include "classroom/image/transform_image_label.h"

#include "platform/gfx/graphics.h"

void CTransformImageLabel::SetImage(const std::wstring& path) {
  m_path = path;
  // GDI+ keeps a file open while its image lives, so the old one goes before the new path is
  // opened.
  m_image.reset();
  m_baseWidth = m_baseHeight = 0;
  auto image = std::make_unique<Gdiplus::Image>(path.c_str());
  if (image->GetLastStatus() != Gdiplus::Ok) return;
  m_baseWidth = static_cast<int>(image->GetWidth());
  m_baseHeight = static_cast<int>(image->GetHeight());
  m_image = std::move(image);
}

void CTransformImageLabel::SetPos(RECT rc, bool needInvalidate) {
  CLabelUI::SetPos(rc, needInvalidate);
  m_rect = rc;
}

void CTransformImageLabel::DoPaint(HDC hDC, const RECT& rcPaint) {
  if (!m_image) {
    CLabelUI::DoPaint(hDC, rcPaint);
    return;
  }
  const RECT& r = m_rect;
  // Whole-pixel halving, as in the stroke canvas, so picture and ink turn about the same point.
  const float cx = static_cast<float>(r.left + (r.right - r.left) / 2);
  const float cy = static_cast<float>(r.top + (r.bottom - r.top) / 2);
  Gdiplus::Graphics graphics(hDC);
  graphics.TranslateTransform(cx, cy);
  graphics.RotateTransform(ToDrawingDegrees(m_angle));
  graphics.TranslateTransform(-cx, -cy);
  graphics.DrawImage(m_image.get(), static_cast<INT>(r.left), static_cast<INT>(r.top),
                     static_cast<INT>(r.right - r.left), static_cast<INT>(r.bottom - r.top));
  graphics.ResetTransform();
}
