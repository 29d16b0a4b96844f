#include "platform/dui/vertical_layout_ui.h"

#include <string_view>

#include "platform/dui/linear_layout.h"
#include "platform/dui/rect_math.h"

namespace DuiLib {

void* CVerticalLayoutUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"VerticalLayout" ? this : CContainerUI::GetInterface(name);
}

void CVerticalLayoutUI::SetPos(RECT rc, bool needInvalidate) {
  CControlUI::SetPos(rc, needInvalidate);
  RECT inner = Deflate(rc, m_rcInset);
  // The children go straight to their scrolled places; the scroll only moves them again when its range shrank.
  const LONG laidOutAt = m_scrollY;
  LONG used = LayOutInLine(m_items, inner, m_iChildPadding, Axis::Vertical, laidOutAt);
  for (CControlUI* item : m_items) {
    if (item->IsVisible() && item->IsFloat()) PlaceFloat(item);
  }
  ApplyScroll(inner, used, laidOutAt);
}

}  // namespace DuiLib
