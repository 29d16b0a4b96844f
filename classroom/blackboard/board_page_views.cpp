#include "classroom/blackboard/board_page_views.h"

#include "platform/dui/rect_math.h"

void CBackgroundViewUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  CControlUI::DoPaint(hDC, rcPaint);
  RECT overlap;
  if (m_pBackgroundShape && DuiLib::IntersectRect(&overlap, &rcPaint, &m_rcItem)) m_pBackgroundShape->Draw(hDC, m_rcItem);
}

void CBackgroundViewUI::SetShape(std::unique_ptr<CBackgroundShape> shape) {
  m_pBackgroundShape = std::move(shape);
  Invalidate();
}

CBlackboardPanelViewUI::CBlackboardPanelViewUI() { SetBkColor(kDrawingBackground); }

void CBlackboardPanelViewUI::ApplyMode(int mode) {
  if (mode != kPanelPointer && mode != kPanelPen && mode != kPanelEraser) return;
  m_nMode = mode;
  SetBkColor(mode == kPanelPointer ? 0 : kDrawingBackground);
}
