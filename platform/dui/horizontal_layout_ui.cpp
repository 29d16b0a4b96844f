#include "platform/dui/horizontal_layout_ui.h"

#include <string_view>

#include "platform/dui/linear_layout.h"
#include "platform/dui/rect_math.h"

namespace DuiLib {

void* CHorizontalLayoutUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"HorizontalLayout" ? this : CContainerUI::GetInterface(name);
}

void CHorizontalLayoutUI::SetPos(RECT rc, bool needInvalidate) {
  CControlUI::SetPos(rc, needInvalidate);
  RECT inner = Deflate(rc, m_rcInset);
  const LONG laidOutAt = m_scrollX;
  ApplyHorizontalScroll(inner, LayOutInLine(m_items, inner, m_iChildPadding, Axis::Horizontal, laidOutAt), laidOutAt);
  for (CControlUI* item : m_items) {
    if (item->IsVisible() && item->IsFloat()) PlaceFloat(item);
  }
}

}  // namespace DuiLib
