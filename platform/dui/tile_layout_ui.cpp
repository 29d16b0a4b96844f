#include "platform/dui/tile_layout_ui.h"

#include <algorithm>
#include <string_view>

#include "platform/dui/attribute_values.h"
#include "platform/dui/child_placement.h"
#include "platform/dui/rect_math.h"

namespace DuiLib {

namespace {

// About as many cells as the walk places while one load from memory is under way.
constexpr size_t kFetchAhead = 8;

}  // namespace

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
  const LONG contentTop = inner.top - laidOutAt;
  m_rows.clear();
  m_apart.clear();
  m_rise = 0;
  bool rowsInOrder = true;
  LONG x = inner.left;
  LONG y = contentTop;
  LONG rowHeight = 0;
  int column = 0;
  for (size_t index = 0; index < m_items.size(); ++index) {
    // Cards made one after another with all they hold lie far apart in memory, too irregularly for the
    // processor to guess: ask for the one a few cells on while this one is placed.
    if (index + kFetchAhead < m_items.size()) __builtin_prefetch(m_items[index + kFetchAhead]);
    CControlUI* item = m_items[index];
    if (!item->IsVisible()) continue;
    if (item->IsFloat()) {
      PlaceFloat(item);
      m_apart.push_back(index);
      continue;
    }
    LONG cellHeight = m_szItem.cy > 0 ? m_szItem.cy : std::max<LONG>(item->GetFixedHeight(), 0);
    const RECT place = Deflate(RECT{x, y, x + cellWidth, y + cellHeight}, item->GetPadding());
    PlaceChild(item, place, inner);
    if (column == 0) {
      // With cells going up again (a negative padding between rows) rows in view are no longer a range.
      if (!m_rows.empty() && y - contentTop < m_rows.back().cellTop) rowsInOrder = false;
      const LONG lowestAbove = m_rows.empty() ? place.bottom - contentTop : m_rows.back().lowestSoFar;
      m_rows.push_back({y - contentTop, place.top - contentTop, place.bottom - contentTop, lowestAbove, index, index});
    }
    SRow& row = m_rows.back();
    row.top = std::min(row.top, place.top - contentTop);
    row.bottom = std::max(row.bottom, place.bottom - contentTop);
    row.lowestSoFar = std::max(row.lowestSoFar, row.bottom);
    row.end = index + 1;
    m_rise = std::max(m_rise, y - place.top);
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
  m_rowsOf = rowsInOrder ? m_items.size() : kNoRows;
  ApplyScroll(inner, y + rowHeight + laidOutAt - inner.top, laidOutAt);
}

void CTileLayoutUI::PlacedApart(CControlUI* item) {
  const int index = GetItemIndex(item);
  if (index < 0) return;
  const auto at = static_cast<size_t>(index);
  auto it = std::lower_bound(m_apart.begin(), m_apart.end(), at);
  if (it == m_apart.end() || *it != at) m_apart.insert(it, at);
}

void CTileLayoutUI::PaintChildren(HDC hDC, const RECT& clip, std::vector<CControlUI*>& painted) {
  // Rows made before the children changed say nothing of where they are now.
  if (m_bUpdateNeeded || m_rowsOf != m_items.size()) return CContainerUI::PaintChildren(hDC, clip, painted);
  const LONG contentTop = m_rcItem.top + m_rcInset.top - m_scrollY;
  const LONG viewTop = clip.top - contentTop;
  const LONG viewBottom = clip.bottom - contentTop;
  auto row = std::upper_bound(m_rows.begin(), m_rows.end(), viewTop,
                              [](LONG top, const SRow& r) { return top < r.lowestSoFar; });
  auto apart = m_apart.begin();
  auto paintApartBefore = [&](size_t index) {
    for (; apart != m_apart.end() && *apart < index; ++apart) PaintChild(hDC, m_items[*apart], clip, painted);
  };
  for (; row != m_rows.end() && row->cellTop - m_rise < viewBottom; ++row) {
    if (row->bottom <= viewTop || row->top >= viewBottom) continue;
    for (size_t index = row->first; index < row->end; ++index) {
      paintApartBefore(index);
      if (apart != m_apart.end() && *apart == index) continue;
      CControlUI* item = m_items[index];
      if (!item->IsFloat()) PaintChild(hDC, item, clip, painted);
    }
  }
  paintApartBefore(m_items.size());
}

}  // namespace DuiLib
