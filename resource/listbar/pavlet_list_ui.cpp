#include "resource/listbar/pavlet_list_ui.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/dui_string.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/render_engine.h"

namespace {

constexpr const wchar_t* kPageBarSkin = L"RightBar\\TurnPageStyle.xml";
constexpr const wchar_t* kRowClasses[] = {L"ListContainerElementUI", L"ListIconItemUI", L"SearchItemUI"};
constexpr int kLargestDelta = 100;

// Every list of this class builds its page bar from one parse of the skin.
DuiLib::CDialogBuilder& PageBarBuilder() {
  static DuiLib::CDialogBuilder builder;
  return builder;
}

bool IsClick(void* notify) { return static_cast<DuiLib::TNotifyUI*>(notify)->sType == L"click"; }

}  // namespace

CPavletListUI::CPavletListUI() {
  SetItemShowHtml(true);
  CEventBus::GetInstance()->Subscribe(event_id::kGroupExplorerVisible,
                                      MakeEventDelegate(this, &CPavletListUI::OnPanelShown));
}

CPavletListUI::~CPavletListUI() {
  CEventBus::GetInstance()->Unsubscribe(event_id::kGroupExplorerVisible,
                                        MakeEventDelegate(this, &CPavletListUI::OnPanelShown));
}

void* CPavletListUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"PavletList" ? this : DuiLib::CListUI::GetInterface(name);
}

void CPavletListUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  if (DuiLib::EqualNoCase(name, L"normalshadow")) {
    m_normalShadow = value;
  } else if (DuiLib::EqualNoCase(name, L"selectedshadow")) {
    m_selectedShadow = value;
  } else if (std::wstring_view(name) == L"pageturning") {
    m_pageTurning = std::wstring_view(value) == L"true";
  }
  DuiLib::CListUI::SetAttribute(name, value);
}

bool CPavletListUI::IsRowClass(const DuiLib::CControlUI* control) {
  if (!control) return false;
  return std::ranges::any_of(kRowClasses, [control](const wchar_t* row) { return DuiLib::EqualNoCase(control->GetClass(), row); });
}

int CPavletListUI::RowCount() const { return m_pageBar ? GetCount() - 2 : GetCount(); }

bool CPavletListUI::Add(DuiLib::CControlUI* control) { return AddAt(control, RowCount()); }

bool CPavletListUI::AddAt(DuiLib::CControlUI* control, int index) {
  if (!IsRowClass(control) || index > RowCount()) return false;
  return DuiLib::CListUI::AddAt(control, index);
}

bool CPavletListUI::Remove(DuiLib::CControlUI* control) {
  return IsRowClass(control) && DuiLib::CListUI::Remove(control);
}

bool CPavletListUI::RemoveAt(int index) { return IsRowClass(GetItemAt(index)) && DuiLib::CListUI::RemoveAt(index); }

DuiLib::CControlUI* CPavletListUI::FindItemByUserData(const wchar_t* userData) const {
  for (int i = 0; i < GetCount(); ++i) {
    DuiLib::CControlUI* item = GetItemAt(i);
    if (DuiLib::EqualNoCase(item->GetUserData().Str(), userData ? userData : L"")) return item;
  }
  return nullptr;
}

void CPavletListUI::DoInit() {
  DuiLib::CListUI::DoInit();
  if (!m_pageTurning) return;
  GetList()->OnSize += DuiLib::MakeDelegate(this, &CPavletListUI::OnBodySize);
  if (DuiLib::CScrollBarUI* bar = GetList()->GetVerticalScrollBar()) {
    bar->OnNotify += DuiLib::MakeDelegate(this, &CPavletListUI::OnBodyScroll);
  }
}

int CPavletListUI::StepMove() const {
  if (m_stepCount == 0) return 0;
  const double left = static_cast<double>(m_stepsLeft) / m_stepCount;
  return static_cast<int>(left * left * m_scrollDelta);
}

void CPavletListUI::Wheel(WPARAM direction) {
  const int move = StepMove();
  if (direction == 0) {
    m_scrollDelta = m_scrollDelta >= 0 ? move + 8 : move + 12;
  } else if (direction == 1) {
    m_scrollDelta = m_scrollDelta > 0 ? move - 12 : move - 8;
  }
  m_scrollDelta = std::clamp(m_scrollDelta, -kLargestDelta, kLargestDelta);
  m_stepCount = 5 * static_cast<int>(std::sqrt(std::abs(m_scrollDelta)));
  m_stepsLeft = m_stepCount;
  if (m_pManager) m_pManager->SetTimer(this, kScrollTimer, kScrollTimerPeriodMs);
}

void CPavletListUI::ScrollStep() {
  if (m_stepsLeft == 0) return StopScrolling();
  --m_stepsLeft;
  const SIZE position = GetScrollPos();
  const int move = StepMove();
  if ((move > 0 && position.cy != 0) || (move < 0 && position.cy != GetScrollRange().cy)) {
    SetScrollPos(SIZE{0, position.cy - move});
    if (m_pManager && GetVerticalScrollBar()) m_pManager->SendNotify(GetVerticalScrollBar(), L"scroll");
    return;
  }
  StopScrolling();
}

void CPavletListUI::StopScrolling() {
  m_scrollDelta = 0;
  m_stepCount = 0;
  m_stepsLeft = 0;
  if (m_pManager) m_pManager->KillTimer(this, kScrollTimer);
}

void CPavletListUI::DoEvent(DuiLib::TEventUI& event) {
  using namespace DuiLib;
  if (event.Type == UIEVENT_RBUTTONDOWN) return;
  if (event.Type == UIEVENT_RBUTTONUP) {
    if (IsEnabled() && m_pManager) m_pManager->SendNotify(this, L"itemrclick");
    return;
  }
  if (event.Type == UIEVENT_BUTTONDOWN) {
    if (IsEnabled() && m_pManager) m_pManager->SendNotify(this, L"itemclick");
    return;
  }
  if (event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND && !IsMouseEnabled()) {
    if (m_pParent) {
      m_pParent->DoEvent(event);
    } else {
      CVerticalLayoutUI::DoEvent(event);
    }
    return;
  }
  if (event.Type == UIEVENT_TIMER && event.wParam == kScrollTimer) return ScrollStep();
  if (event.Type == UIEVENT_SCROLLWHEEL) return Wheel(event.wParam);
  CListUI::DoEvent(event);
}

void CPavletListUI::CreatePageBar() {
  DuiLib::CDialogBuilder& builder = PageBarBuilder();
  DuiLib::CControlUI* made = builder.IsLoaded() ? builder.Create(nullptr, m_pManager)
                                                : builder.Create(kPageBarSkin, nullptr, nullptr, m_pManager);
  auto* bar = made ? static_cast<DuiLib::CContainerUI*>(made->GetInterface(L"Container")) : nullptr;
  if (!bar) {
    delete made;
    return;
  }
  m_spacer = new DuiLib::CControlUI;
  m_spacer->SetFixedHeight(bar->GetFixedHeight());
  bar->SetFloat(true);
  GetList()->Add(m_spacer);
  GetList()->Add(bar);
  m_pageBar = bar;
  m_pageUp = bar->FindSubControl(L"page_up");
  m_pageDown = bar->FindSubControl(L"page_down");
  if (m_pageUp) m_pageUp->OnNotify += DuiLib::MakeDelegate(this, &CPavletListUI::OnPageUp);
  if (m_pageDown) m_pageDown->OnNotify += DuiLib::MakeDelegate(this, &CPavletListUI::OnPageDown);
}

bool CPavletListUI::OnBodySize(void*) {
  if (!m_pageBarTried) {
    m_pageBarTried = true;
    CreatePageBar();
  }
  const RECT body = GetList()->GetPos();
  m_pageHeight = body.bottom - body.top;
  if (m_pageBar) {
    const int height = m_pageBar->GetFixedHeight();
    m_pageBar->SetFloatPos(RECT{0, m_pageHeight - height, body.right - body.left, m_pageHeight});
  }
  return true;
}

// After the body's layout, when its scroll bar knows whether there is anything to scroll.
void CPavletListUI::SetPos(RECT rc, bool needInvalidate) {
  DuiLib::CListUI::SetPos(rc, needInvalidate);
  if (!m_pageBar) return;
  const bool scrolls = GetVerticalScrollBar() && GetVerticalScrollBar()->IsVisible();
  if (m_pageBar->IsVisible() != scrolls) m_pageBar->SetVisible(scrolls);
  if (!scrolls) ShowPageButtons(false, true);
}

void CPavletListUI::ShowPageButtons(bool up, bool down) {
  if (m_pageUp && m_pageUp->IsVisible() != up) m_pageUp->SetVisible(up);
  if (m_pageDown && m_pageDown->IsVisible() != down) m_pageDown->SetVisible(down);
}

bool CPavletListUI::OnBodyScroll(void* notify) {
  if (static_cast<DuiLib::TNotifyUI*>(notify)->sType != L"scroll") return true;
  const LONG position = GetScrollPos().cy;
  if (position >= GetScrollRange().cy) {
    ShowPageButtons(true, false);
  } else if (position <= 0) {
    ShowPageButtons(false, true);
  }
  return true;
}

bool CPavletListUI::OnPageUp(void* notify) {
  if (!IsClick(notify)) return true;
  ShowPageButtons(false, true);
  SetScrollPos(SIZE{0, 0});
  return true;
}

bool CPavletListUI::OnPageDown(void* notify) {
  if (!IsClick(notify)) return true;
  ShowPageButtons(true, false);
  SetScrollPos(SIZE{0, m_pageHeight});
  return true;
}

bool CPavletListUI::OnPanelShown(SEventRecord* record) {
  m_shadowOn = record && record->first != 0;
  Invalidate();
  return true;
}

void CPavletListUI::PaintStatusImage(HDC hDC) {
  DuiLib::CControlUI::PaintStatusImage(hDC);
  if (m_shadowOn && !m_normalShadow.IsEmpty()) DrawImage(hDC, m_normalShadow.Str().c_str());
}
