#include "app/controls/slider_tab_layout.h"

#include <cwchar>
#include <string_view>

#include "app/controls/shell_providers.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "platform/dui/attribute_values.h"
#include "platform/dui/paint_manager_ui.h"

namespace {

constexpr int kGroupExplorerPage = 6;
constexpr int kImageSlideSteps = 20;
constexpr UINT kImageSlideElapseMs = 2;

RECT Moved(const RECT& rc, bool vertical, int by) {
  return vertical ? RECT{rc.left, rc.top + by, rc.right, rc.bottom + by}
                  : RECT{rc.left + by, rc.top, rc.right + by, rc.bottom};
}

RECT Deflated(const RECT& rc, const RECT& by) {
  return RECT{rc.left + by.left, rc.top + by.top, rc.right - by.right, rc.bottom - by.bottom};
}

void Fire(DuiLib::CEventSource& source, DuiLib::CControlUI* sender, int index, int previous) {
  if (source.IsEmpty()) return;
  DuiLib::TNotifyUI notice;
  notice.pSender = sender;
  notice.wParam = static_cast<WPARAM>(index);
  notice.lParam = static_cast<LPARAM>(previous);
  source(&notice);
}

bool ReadsVertical(const wchar_t* name, const wchar_t* value) {
  return std::wstring_view(name) == L"direction" && std::wstring_view(value) == L"vertical";
}

}  // namespace

void* CSliderTabLayoutUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"SliderTabLayoutUI" ? this : CTabLayoutUI::GetInterface(name);
}

void CSliderTabLayoutUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (ReadsVertical(name, value)) m_vertical = true;
  if (wcscasecmp(name, L"framecount") == 0) {
    if (auto n = DuiLib::ParseInt(value)) m_frameCount = static_cast<int>(*n);
  } else if (wcscasecmp(name, L"frameelapse") == 0) {
    if (auto n = DuiLib::ParseInt(value)) m_frameElapse = static_cast<int>(*n);
  }
  CTabLayoutUI::SetAttribute(name, value);
}

bool CSliderTabLayoutUI::SelectControlAnimated(DuiLib::CControlUI* page, bool animate, bool horizontal) {
  const int index = GetItemIndex(page);
  return index >= 0 && SelectItemAnimated(index, animate, horizontal);
}

bool CSliderTabLayoutUI::SelectItemAnimated(int index, bool animate, bool horizontal) {
  if (!animate) {
    const bool selected = SelectItem(index);
    ShowExplorerTopForPageSix();
    return selected;
  }
  m_vertical = !horizontal;
  if (index < 0 || index >= GetCount()) return false;
  if (index == GetCurSel()) return true;
  // A slide still running ends first, so that those who heard of its start hear of its end.
  if (IsSliding()) FinishSlide();

  const int previous = GetCurSel();
  m_slideSign = index > previous ? -1 : 1;
  m_frame = 0;

  SelectItem(index);
  m_pageIn = GetItemAt(index);
  m_pageOut = GetItemAt(previous);
  m_indexOut = previous;
  m_pageIn->SetVisible(true);
  if (m_pageOut) m_pageOut->SetVisible(true);

  Fire(OnSlideStart, this, index, previous);
  if (m_pManager) {
    m_pManager->SetTimer(this, kSlideTimer, static_cast<UINT>(m_frameElapse));
    m_pManager->SendNotify(this, L"tab", static_cast<WPARAM>(index), static_cast<LPARAM>(previous));
  }
  ShowExplorerTopForPageSix();
  return true;
}

void CSliderTabLayoutUI::ShowExplorerTopForPageSix() {
  if (GetCount() <= kGroupExplorerPage || SlideShow().IsSlideShowRunning()) return;
  Explorers().ShowGroupExplorerTop(!GetItemAt(kGroupExplorerPage)->IsVisible());
}

void CSliderTabLayoutUI::DoEvent(DuiLib::TEventUI& event) {
  if (event.Type == DuiLib::UIEVENT_TIMER && event.wParam == kSlideTimer) {
    if (IsSliding()) Step();
    return;
  }
  CTabLayoutUI::DoEvent(event);
}

void CSliderTabLayoutUI::SetPos(RECT rc, bool needInvalidate) {
  CTabLayoutUI::SetPos(rc, needInvalidate);
  // A layout pass during the slide, as when the panel widens for the page coming in, keeps both pages where the
  // slide has them, at the layout's new size.
  if (IsSliding()) PlaceSlidingPages(m_frame > 0 ? m_frame - 1 : 0, needInvalidate);
}

// Both pages are placed from the layout's place at this frame, not from where it stood when the slide began.
void CSliderTabLayoutUI::PlaceSlidingPages(int frame, bool needInvalidate) {
  const double t = m_frameCount > 0 ? static_cast<double>(frame) / m_frameCount : 1.0;
  const int size = m_vertical ? GetHeight() : GetWidth();
  const int movement = m_slideSign * static_cast<int>(size * t * (2 - t));
  if (m_pageOut) m_pageOut->SetPos(Moved(m_rcItem, m_vertical, movement), needInvalidate);
  m_pageIn->SetPos(Moved(m_rcItem, m_vertical, movement - m_slideSign * size), needInvalidate);
}

void CSliderTabLayoutUI::Step() {
  if (m_frame < m_frameCount) {
    PlaceSlidingPages(m_frame, true);
    ++m_frame;
    return;
  }
  if (m_pageOut) m_pageOut->SetVisible(false);
  m_pageIn->SetPos(m_rcItem);
  NeedParentUpdate();
  // While the slide ran both pages showed: the explorer's top follows the page that stays.
  ShowExplorerTopForPageSix();
  if (m_pManager) m_pManager->KillTimer(this, kSlideTimer);
  m_pageIn = nullptr;
  m_pageOut = nullptr;
  BroadcastEvent(event_id::kTabAnimationFinished, 0, 0);
  Fire(OnSlideEnd, this, GetCurSel(), m_indexOut);
}

void CSliderTabLayoutUI::FinishSlide() {
  m_frame = m_frameCount;
  Step();
}

void* CSliderTabImageLayoutUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"SliderTabImageLayoutUI" ? this : CTabLayoutUI::GetInterface(name);
}

void CSliderTabImageLayoutUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (ReadsVertical(name, value)) m_vertical = true;
  CTabLayoutUI::SetAttribute(name, value);
}

void CSliderTabImageLayoutUI::Init() {
  CTabLayoutUI::Init();
  if (GetCount() == 0) return;
  m_pageOut = GetItemAt(0);
  SelectItem(0);
}

bool CSliderTabImageLayoutUI::SelectItemAnimated(int index) {
  if (index < 0 || index >= GetCount()) return false;
  if (index == GetCurSel()) return true;
  const int previous = GetCurSel();
  m_slideSign = index > previous ? -1 : 1;
  m_frame = 0;
  const RECT inner = Deflated(m_rcItem, m_rcInset);
  const int size = m_vertical ? inner.bottom - inner.top : inner.right - inner.left;
  m_oldPageRect = inner;
  m_newPageRect = Moved(inner, m_vertical, size * -m_slideSign);
  SelectItem(index);
  m_pageIn = GetItemAt(index);
  m_pageOut = GetItemAt(previous);
  m_pageIn->SetPos(m_newPageRect);
  m_pageIn->SetVisible(true);
  if (m_pageOut) m_pageOut->SetVisible(true);
  m_animating = true;
  if (m_pManager) m_pManager->SetTimer(this, kSlideTimer, kImageSlideElapseMs);
  return true;
}

void CSliderTabImageLayoutUI::DoEvent(DuiLib::TEventUI& event) {
  if (event.Type == DuiLib::UIEVENT_TIMER) {
    NeedParentUpdate();
    return;
  }
  CTabLayoutUI::DoEvent(event);
}

void CSliderTabImageLayoutUI::StepPages(const RECT& inner) {
  const int size = m_vertical ? inner.bottom - inner.top : inner.right - inner.left;
  const int step = size * m_slideSign / kImageSlideSteps;
  m_oldPageRect = Moved(m_oldPageRect, m_vertical, step);
  if (m_frame != kImageSlideSteps) {
    if (m_pageOut) m_pageOut->SetPos(m_oldPageRect);
    m_newPageRect = Moved(m_newPageRect, m_vertical, step);
    if (m_pageIn) m_pageIn->SetPos(m_newPageRect);
  } else {
    if (m_pageOut) m_pageOut->SetVisible(false);
    if (m_pageIn) m_pageIn->SetPos(inner);
    m_animating = false;
    m_frame = 0;
    if (m_pManager) m_pManager->KillTimer(this, kSlideTimer);
    return;
  }
  ++m_frame;
}

void CSliderTabImageLayoutUI::SetPos(RECT rc, bool needInvalidate) {
  if (!m_animating) return CTabLayoutUI::SetPos(rc, needInvalidate);
  CControlUI::SetPos(rc, needInvalidate);
  StepPages(Deflated(rc, m_rcInset));
}
