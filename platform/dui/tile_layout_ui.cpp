#include "platform/dui/tile_layout_ui.h"

#include <algorithm>
#include <string_view>

#include "platform/dui/attribute_values.h"
#include "platform/dui/child_placement.h"
#include "platform/dui/rect_math.h"

namespace DuiLib {

void* CTileLayoutUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"TileLayout" ? this : CContainerUI::GetInterface(name);
}

void CTileLayoutUI::SetItemSize(SIZE size) {
  m_szItem = size;
  NeedUpdate();
}

void CTileLayoutUI::SetColumns(int columns) {
  if (columns <= 0) return;
  m_nColumns = columns;
  NeedUpdate();
}

void CTileLayoutUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  std::wstring_view key = name;
  if (key == L"itemsize") {
    if (auto size = ParseSize(value)) SetItemSize(*size);
  } else if (key == L"columns") {
    if (auto n = ParseInt(value)) SetColumns(static_cast<int>(*n));
  } else {
    CContainerUI::SetAttribute(name, value);
  }
}

void CTileLayoutUI::SetPos(RECT rc, bool needInvalidate) {
  CControlUI::SetPos(rc, needInvalidate);
  RECT inner = Deflate(rc, m_rcInset);
  LONG width = inner.right - inner.left;
  LONG cellWidth = m_szItem.cx;
  int columns = m_nColumns;
  if (cellWidth > 0) {
    columns = static_cast<int>(std::max<LONG>(1, (width + m_iChildPadding) / (cellWidth + m_iChildPadding)));
  } else {
    cellWidth = (width - m_iChildPadding * (columns - 1)) / columns;
  }
  // The cells go straight to their scrolled places, as in the linear layouts.
  const LONG laidOutAt = m_scrollY;
  LONG x = inner.left;
  LONG y = inner.top - laidOutAt;
  LONG rowHeight = 0;
  int column = 0;
  for (CControlUI* item : m_items) {
    if (!item->IsVisible()) continue;
    if (item->IsFloat()) {
      PlaceFloat(item);
      continue;
    }
    LONG cellHeight = m_szItem.cy > 0 ? m_szItem.cy : std::max<LONG>(item->GetFixedHeight(), 0);
    PlaceChild(item, Deflate(RECT{x, y, x + cellWidth, y + cellHeight}, item->GetPadding()), inner);
    rowHeight = std::max(rowHeight, cellHeight);
    if (++column == columns) {
      column = 0;
      x = inner.left;
      y += rowHeight + m_iChildPadding;
      rowHeight = 0;
    } else {
      x += cellWidth + m_iChildPadding;
    }
  }
  ApplyScroll(inner, y + rowHeight + laidOutAt - inner.top, laidOutAt);
}

}  // namespace DuiLib
