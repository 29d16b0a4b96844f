/*
 * Keeps an owned list of child controls and carries manager changes, visibility, placement,
 * painting and searches down through it. SetPos gives the children their rectangles from the
 * container's own box, while ApplyScroll and ApplyHorizontalScroll are for a layout that knows its
 * content size. Setting a scroll offset moves no child by itself: SetScrollPos stores the clamped
 * offset and asks for an update, and the children shift when one of the Apply methods next runs.
 * The scroll bar is held apart from the child list, so each walk that concerns it handles it
 * separately.
 */
#include "platform/dui/container_ui.h"

#include <algorithm>
#include <string>

#include "platform/dui/attribute_values.h"
#include "platform/dui/child_placement.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/rect_math.h"
#include "platform/gfx/gdi.h"

namespace DuiLib {

namespace {
constexpr LONG kWheelStep = 30;
constexpr LONG kScrollBarWidth = 8;
}

CContainerUI::~CContainerUI() {
  for (CControlUI* item : m_items) delete item;
}

// A second call with true keeps the existing bar. Turning it off leaves the offset as it is until
// the next ApplyScroll, which finds a range of 0 and clamps the offset to 0.
void CContainerUI::EnableScrollBar(bool vertical) {
  m_bScrollVertical = vertical;
  if (vertical && !m_pVerticalScrollBar) {
    m_pVerticalScrollBar = std::make_unique<CScrollBarUI>(this);
    m_pVerticalScrollBar->SetBkColor(0xFFE8E8E8);
    m_pVerticalScrollBar->SetManager(m_pManager, this, false);
  } else if (!vertical) {
    m_pVerticalScrollBar.reset();
  }
  NeedUpdate();
}

// The void* holds a CContainerUI*, so a caller must cast it back to exactly that type before use,
// as ListShown does.
void* CContainerUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"Container" ? this : CControlUI::GetInterface(name);
}

CControlUI* CContainerUI::GetItemAt(int index) const {
  return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)] : nullptr;
}

int CContainerUI::GetItemIndex(CControlUI* control) const {
  auto it = std::ranges::find(m_items, control);
  return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

bool CContainerUI::Add(CControlUI* control) { return AddAt(control, GetCount()); }

// An index equal to the count appends. Once this returns true the container owns the control and
// will delete it; on false (null, index out of range, already a child) ownership stays with the
// caller.
bool CContainerUI::AddAt(CControlUI* control, int index) {
  if (!control || index < 0 || index > GetCount() || GetItemIndex(control) >= 0) return false;
  m_items.insert(m_items.begin() + index, control);
  if (m_pManager) {
    control->SetManager(m_pManager, this, true);
  } else {
    control->SetManager(nullptr, this, false);
  }
  control->SetInternVisible(IsVisible());
  NeedUpdate();
  return true;
}

// For a control that is not a child the index is -1, which RemoveAt turns into false without
// deleting anything.
bool CContainerUI::Remove(CControlUI* control) { return RemoveAt(GetItemIndex(control)); }

bool CContainerUI::RemoveAt(int index) {
  CControlUI* control = GetItemAt(index);
  if (!control) return false;
  // Taken out of the list before the delete, so nothing that runs during the child's destructor
  // can find it here.
  m_items.erase(m_items.begin() + index);
  delete control;
  NeedUpdate();
  return true;
}

void CContainerUI::RemoveAll() {
  std::vector<CControlUI*> items;
  // The member list is already empty while the children are destroyed, so a call back into the
  // container sees no half-deleted ones.
  items.swap(m_items);
  for (CControlUI* item : items) delete item;
  NeedUpdate();
}

CControlUI* CContainerUI::FindSubControl(const wchar_t* name) {
  return m_pManager ? m_pManager->FindSubControlByName(this, name)
                    : FindControl(
                          [](CControlUI* c, void* data) -> CControlUI* {
                            return EqualNoCase(c->GetName().Str(), static_cast<const wchar_t*>(data)) ? c : nullptr;
                          },
                          const_cast<wchar_t*>(name), UIFIND_ALL);
}

void CContainerUI::SetInset(RECT inset) {
  m_rcInset = inset;
  NeedUpdate();
}

void CContainerUI::SetChildPadding(int padding) {
  m_iChildPadding = padding;
  NeedUpdate();
}

// Clamps against the ranges the last layout left, which are 0 before any layout. With a range of
// 100, a request for 130 stores 100; asking again changes nothing and sends no second
// notification.
void CContainerUI::SetScrollPos(SIZE pos) {
  LONG x = std::clamp<LONG>(pos.cx, 0, m_scrollRangeX);
  LONG y = std::clamp<LONG>(pos.cy, 0, m_scrollRange);
  if (x == m_scrollX && y == m_scrollY) return;
  m_scrollX = x;
  m_scrollY = y;
  NeedUpdate();
  if (!m_pManager) return;
  if (m_pVerticalScrollBar) {
    m_pManager->SendNotify(m_pVerticalScrollBar.get(), L"scroll");
  } else {
    m_pManager->SendNotify(this, L"scroll");
  }
}

// A wParam of 0 scrolls up, any other value down. At either end the offset stays put but the
// result is still true, so the wheel event is used up here.
bool CContainerUI::ScrollByWheel(const TEventUI& event) {
  if (!m_bScrollVertical || m_scrollRange <= 0) return false;
  SetScrollPos({0, m_scrollY + (event.wParam == 0 ? -kWheelStep : kWheelStep)});
  return true;
}

void CContainerUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) {
  for (CControlUI* item : m_items) item->SetManager(manager, this, init);
  if (m_pVerticalScrollBar) m_pVerticalScrollBar->SetManager(manager, this, false);
  CControlUI::SetManager(manager, parent, init);
}

void CContainerUI::SetInternVisible(bool visible) {
  // The base state must change first, because the children are told the container's resulting
  // IsVisible(), not the argument.
  CControlUI::SetInternVisible(visible);
  for (CControlUI* item : m_items) item->SetInternVisible(IsVisible());
}

void CContainerUI::SetVisible(bool visible) {
  CControlUI::SetVisible(visible);
  for (CControlUI* item : m_items) item->SetInternVisible(IsVisible());
}

void CContainerUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  std::wstring_view key = name;
  if (key == L"inset") {
    // A value that does not parse leaves the current inset untouched; childpadding works the same
    // way.
    if (auto rect = ParseRect(value)) SetInset(*rect);
  } else if (key == L"childpadding") {
    if (auto n = ParseInt(value)) SetChildPadding(static_cast<int>(*n));
  } else if (key == L"vscrollbar") {
    EnableScrollBar(ParseBool(value));
  } else if (key == L"hscrollbar") {
    m_bScrollHorizontal = ParseBool(value);
  } else {
    CControlUI::SetAttribute(name, value);
  }
}

// The float position counts from the container's outer corner, ignoring the inset: with the
// container at (100, 50), {10, 10, 60, 30} becomes {110, 60, 160, 80}. It reads m_rcItem, so the
// container's own place must be set first.
void CContainerUI::PlaceFloat(CControlUI* child) {
  RECT pos = child->GetFloatPos();
  child->SetPos(Offset(pos, m_rcItem.left, m_rcItem.top), false);
}

// Content 500 high in an inner height of 200 gives a range of 300, and an old offset of 350 drops
// to 300. Children laid out at 0 then move up by 300; had the layout already placed them at 300,
// the shift is 0 and none moves.
void CContainerUI::ApplyScroll(const RECT& inner, LONG contentHeight, LONG laidOutAt) {
  m_scrollRange = m_bScrollVertical ? std::max<LONG>(0, contentHeight - (inner.bottom - inner.top)) : 0;
  m_scrollY = std::clamp<LONG>(m_scrollY, 0, m_scrollRange);
  if (m_pVerticalScrollBar) {
    // Drawn over the right edge of the content, and only while there is something to scroll.
    m_pVerticalScrollBar->SetVisible(m_scrollRange > 0);
    m_pVerticalScrollBar->SetPos(RECT{inner.right - kScrollBarWidth, inner.top, inner.right, inner.bottom}, false);
  }
  // Only what the layout did not already take into account moves the children again.
  const LONG shift = m_scrollY - laidOutAt;
  if (shift == 0) return;
  for (CControlUI* item : m_items) {
    // Float children stay fixed while the rest scrolls, and hidden ones are left where they were.
    if (item->IsVisible() && !item->IsFloat()) PlaceChild(item, Offset(item->GetPos(), 0, -shift), inner);
  }
}

void CContainerUI::ApplyHorizontalScroll(const RECT& inner, LONG contentWidth, LONG laidOutAt) {
  m_scrollRangeX = m_bScrollHorizontal ? std::max<LONG>(0, contentWidth - (inner.right - inner.left)) : 0;
  m_scrollX = std::clamp<LONG>(m_scrollX, 0, m_scrollRangeX);
  // The shift can be negative: laid out at 50 with the offset clamped to 20, it is -30 and the
  // children move right by 30.
  const LONG shift = m_scrollX - laidOutAt;
  if (shift == 0) return;
  for (CControlUI* item : m_items) {
    if (item->IsVisible() && !item->IsFloat()) PlaceChild(item, Offset(item->GetPos(), -shift, 0), inner);
  }
}

// Every visible non-float child gets the whole inner box less its own padding, so several children
// overlap here.
void CContainerUI::SetPos(RECT rc, bool needInvalidate) {
  CControlUI::SetPos(rc, needInvalidate);
  RECT inner = Deflate(rc, m_rcInset);
  for (CControlUI* item : m_items) {
    if (!item->IsVisible()) continue;
    if (item->IsFloat()) {
      PlaceFloat(item);
    } else {
      item->SetPos(Deflate(inner, item->GetPadding()), false);
    }
  }
}

void CContainerUI::MoveTo(RECT rc) {
  // Measured from m_ptContentAt rather than m_rcItem, so the children still follow when m_rcItem
  // already holds the new place. A change of size alone moves nothing.
  const LONG dx = rc.left - m_ptContentAt.x;
  const LONG dy = rc.top - m_ptContentAt.y;
  m_rcItem = rc;
  if (dx == 0 && dy == 0) return;
  m_ptContentAt = {rc.left, rc.top};
  // As a layout would: hidden children keep the place they had.
  for (CControlUI* item : m_items) {
    if (item->IsVisible()) item->MoveTo(Offset(item->GetPos(), dx, dy));
  }
  if (m_pVerticalScrollBar) m_pVerticalScrollBar->MoveTo(Offset(m_pVerticalScrollBar->GetPos(), dx, dy));
}

void CContainerUI::DoPaint(HDC hDC, const RECT& rcPaint) {
  RECT clip;
  if (!IntersectRect(&clip, &rcPaint, &m_rcItem)) return;
  CControlUI::DoPaint(hDC, clip);
  RECT inner = Deflate(m_rcItem, m_rcInset);
  RECT childClip;
  if (!IntersectRect(&childClip, &clip, &inner)) return;
  std::vector<CControlUI*> painted;
  PaintChildren(hDC, childClip, painted);
  // Painted after the children because it lies over their right edge.
  if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) m_pVerticalScrollBar->DoPaint(hDC, childClip);
  // Once every child is painted, as a handler may change the children; one taken out meanwhile hears nothing.
  for (CControlUI* item : painted) {
    // The lookup only compares addresses, so a pointer to a child deleted by an earlier handler is
    // not followed.
    if (GetItemIndex(item) >= 0) item->OnPostPaint(item);
  }
}

void CContainerUI::PaintChildren(HDC hDC, const RECT& clip, std::vector<CControlUI*>& painted) {
  for (CControlUI* item : m_items) PaintChild(hDC, item, clip, painted);
}

void CContainerUI::PaintChild(HDC hDC, CControlUI* item, const RECT& clip, std::vector<CControlUI*>& painted) {
  if (!item->IsVisible()) return;
  RECT overlap;
  if (!IntersectRect(&overlap, &clip, &item->GetPos())) return;
  // IntersectClipRect can only narrow the current region, so the old one is dropped first. It is
  // cleared again after painting, which means a clip region the caller had selected does not
  // survive this call.
  SelectClipRgn(hDC, nullptr);
  IntersectClipRect(hDC, overlap.left, overlap.top, overlap.right, overlap.bottom);
  item->DoPaint(hDC, overlap);
  SelectClipRgn(hDC, nullptr);
  if (!item->OnPostPaint.IsEmpty()) painted.push_back(item);
}

void CContainerUI::DoEvent(TEventUI& event) {
  if (event.Type == UIEVENT_SCROLLWHEEL && ScrollByWheel(event)) return;
  CControlUI::DoEvent(event);
}

// A failed visible, enabled or hit test cuts off the whole subtree, not just this container. For a
// hit test, data must point to a POINT.
CControlUI* CContainerUI::FindControl(FINDCONTROLPROC proc, void* data, UINT flags) {
  if ((flags & UIFIND_VISIBLE) && !IsVisible()) return nullptr;
  if ((flags & UIFIND_ENABLED) && !IsEnabled()) return nullptr;
  if ((flags & UIFIND_HITTEST) && !HitTest(*static_cast<POINT*>(data))) return nullptr;
  auto search = [&](CControlUI* item) { return item->FindControl(proc, data, flags); };
  // The bar covers part of the content, so it is asked before the children, even when their mouse
  // is turned off.
  if (m_pVerticalScrollBar && (flags & UIFIND_HITTEST)) {
    if (CControlUI* bar = search(m_pVerticalScrollBar.get())) return bar;
  }
  // With its children's mouse turned off a press lands on the container itself.
  if ((flags & UIFIND_HITTEST) && !m_bMouseChildEnabled) return CControlUI::FindControl(proc, data, flags);
  if (flags & UIFIND_TOP_FIRST) {
    // Reverse order matches painting: of two overlapping children the later one is drawn on top
    // and is found first. The container itself comes last here, but first in the other branch.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
      if (CControlUI* found = search(*it)) return found;
    }
  } else {
    if (CControlUI* self = CControlUI::FindControl(proc, data, flags)) return self;
    for (CControlUI* item : m_items) {
      if (CControlUI* found = search(item)) return found;
    }
    return nullptr;
  }
  return CControlUI::FindControl(proc, data, flags);
}

}  // namespace DuiLib
