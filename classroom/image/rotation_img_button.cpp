/*
 * Lays an ellipse of alpha 1 out of 255 over the control's rectangle, then paints the ordinary
 * button.
 */
#include "classroom/image/rotation_img_button.h"

#include "platform/gfx/graphics.h"
#include "platform/gfx/solid_brush.h"

void CRotationImgButton::DoPaint(HDC hDC, const RECT& rcPaint) {
  if (m_roundBackground) {
    Gdiplus::Graphics graphics(hDC);
    Gdiplus::SolidBrush plate(Gdiplus::Color(0x01FAFAFA));
    graphics.FillEllipse(&plate, static_cast<INT>(m_rcItem.left), static_cast<INT>(m_rcItem.top),
                         static_cast<INT>(m_rcItem.right - m_rcItem.left),
                         static_cast<INT>(m_rcItem.bottom - m_rcItem.top));
  }
  // Comes last so that the button's own picture lies over the plate.
  CButtonUI::DoPaint(hDC, rcPaint);
}
