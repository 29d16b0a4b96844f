#include "classroom/magicpen/magic_pen_screen_ui.h"

#include "platform/gfx/gdi.h"

void CMagicPenScreenUI::SetBitmap(HBITMAP bitmap) {
  m_bitmap = bitmap;
  Invalidate();
}

void CMagicPenScreenUI::PaintBkImage(HDC hDC) {
  if (m_bitmap == nullptr) return;
  HDC source = CreateCompatibleDC(hDC);
  HGDIOBJ previous = SelectObject(source, m_bitmap);
  const RECT& area = GetPos();
  BitBlt(hDC, area.left, area.top, area.right - area.left, area.bottom - area.top, source, 0, 0, SRCCOPY);
  SelectObject(source, previous);
  DeleteDC(source);
}
