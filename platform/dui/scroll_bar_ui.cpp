#include "platform/dui/scroll_bar_ui.h"

#include <algorithm>
#include <string_view>

#include "platform/dui/attribute_values.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/render_engine.h"

namespace DuiLib {

namespace {
constexpr LONG kShortestThumb = 16;
}

void* CScrollBarUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"ScrollBar" ? this : CControlUI::GetInterface(name);
}

LONG CScrollBarUI::ViewHeight() const { return GetHeight(); }

RECT CScrollBarUI::GetThumbRect() const {
  LONG range = m_pOwner->GetScrollRange().cy;
  LONG track = GetHeight();
  if (range <= 0 || track <= 0) return m_rcItem;
  LONG view = ViewHeight();
  LONG thumb = std::clamp<LONG>(track * view / (view + range), kShortestThumb, track);
  LONG top = m_rcItem.top + (track - thumb) * m_pOwner->GetScrollPos().cy / range;
  return RECT{m_rcItem.left, top, m_rcItem.right, top + thumb};
}

void CScrollBarUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (std::wstring_view(name) == L"thumbcolor") {
    if (auto c = ParseColor(value)) m_dwThumbColor = *c;
  } else {
    CControlUI::SetAttribute(name, value);
  }
}

void CScrollBarUI::DoEvent(TEventUI& event) {
  RECT thumb = GetThumbRect();
  LONG pos = m_pOwner->GetScrollPos().cy;
  switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
      if (event.ptMouse.y < thumb.top) {
        m_pOwner->SetScrollPos({0, pos - ViewHeight()});
      } else if (event.ptMouse.y >= thumb.bottom) {
        m_pOwner->SetScrollPos({0, pos + ViewHeight()});
      } else {
        m_bDragging = true;
        m_dragStartY = event.ptMouse.y;
        m_dragStartPos = pos;
      }
      return;
    case UIEVENT_MOUSEMOVE:
      if (m_bDragging) {
        LONG travel = std::max<LONG>(1, GetHeight() - (thumb.bottom - thumb.top));
        LONG range = m_pOwner->GetScrollRange().cy;
        m_pOwner->SetScrollPos({0, m_dragStartPos + (event.ptMouse.y - m_dragStartY) * range / travel});
      }
      return;
    case UIEVENT_BUTTONUP:
      m_bDragging = false;
      return;
    case UIEVENT_SCROLLWHEEL:
      m_pOwner->DoEvent(event);
      return;
    default:
      CControlUI::DoEvent(event);
  }
}

void CScrollBarUI::PaintStatusImage(HDC hDC) { CRenderEngine::DrawColor(hDC, GetThumbRect(), m_dwThumbColor); }

}  // namespace DuiLib
