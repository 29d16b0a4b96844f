/*
 * Ties a row's lifetime to the listener registry and the event bus, and tracks its list request by
 * task number. QueueList stores the number in m_listTask without cancelling the one held there, so
 * a caller that replaces a request calls CancelList first. The explorer's visibility event sets
 * m_highlightShown, which DrawItemBk reads on the repaint that follows.
 */
#include "resource/listbar/bar/list_bar_item.h"

#include "app/controls/main_window.h"
#include "cloud/cloud_request.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "platform/dui/option_ui.h"
#include "resource/listbar/bar/count_hand_over.h"
#include "resource/card/live_http_delegate.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/explorer/item_explorer_ui.h"
#include "resource/listbar/pavlet_list_ui.h"

CListBarItem::CListBarItem() {
  IListener::Register(this);
  CEventBus::GetInstance()->Subscribe(event_id::kGroupExplorerVisible,
                                      MakeEventDelegate(this, &CListBarItem::OnExplorerShown));
}

CListBarItem::~CListBarItem() {
  IListener::Unregister(this);
  // Names the same object and method as the subscription in the constructor, so the bus keeps no
  // delegate to a destroyed row.
  CEventBus::GetInstance()->Unsubscribe(event_id::kGroupExplorerVisible,
                                        MakeEventDelegate(this, &CListBarItem::OnExplorerShown));
  CancelList();
}

void CListBarItem::DoInit() {
  TListBarNotifier::DoInit();
  ownerWindow = ApplicationMainWindow();
}

HWND CListBarItem::CountOwner() {
  if (ownerWindow == nullptr) ownerWindow = ApplicationMainWindow();
  return ownerWindow;
}

bool CListBarItem::OnExplorerShown(SEventRecord* record) {
  // An event without a record counts as the explorer being hidden.
  m_highlightShown = record != nullptr && record->first != 0;
  Invalidate();
  return true;
}

bool CListBarItem::Select(bool select) {
  // A refused change returns before the icon is touched, so the option does not drift from the
  // row's own state.
  if (!TListBarNotifier::Select(select)) return false;
  if (auto* icon = dynamic_cast<DuiLib::COptionUI*>(FindSubControl(L"icon"))) icon->Selected(select, false);
  return true;
}

void CListBarItem::PaintBkColor(HDC hDC) {
  TListBarNotifier::PaintBkColor(hDC);
  DrawItemBk(hDC);
}

void CListBarItem::DrawItemBk(HDC hDC) {
  auto* list = dynamic_cast<CPavletListUI*>(GetOwner());
  if (list == nullptr || !m_highlightShown) return;
  // Selection wins over hover: a row that is both draws the selected shadow. An empty shadow
  // string draws nothing.
  const DuiLib::CDuiString& shadow = IsSelected() ? list->SelectedShadow() : list->NormalShadow();
  if ((IsSelected() || IsHot()) && !shadow.IsEmpty()) DrawImage(hDC, shadow.Str().c_str());
}

void CListBarItem::QueueList(const std::wstring& url, void* context) {
  // The context tells a further page from a first one; the live delegate carries it in the listener slot.
  m_listTask = ZVCloudDownload(url, MakeLiveHttpDelegate(this, &CListBarItem::OnListAnswer), context, true);
}

void CListBarItem::CancelList() {
  CancelCountTask(m_listTask);
  m_listTask = 0;
}

const DuiLib::CDelegate& CListBarItem::GrowDelegate() {
  if (!m_grow) {
    // The lambda captures a reference it can test, because it may be called after the row is gone;
    // it then returns true without touching the row. The cast also gives null for a row that does
    // not implement IListItemGrowwer.
    const SListenerRef self = SListenerRef::Of(this);
    m_grow = std::make_unique<DuiLib::CDelegate>(this, [self](void* layout) {
      auto* growwer = self.IsLive() ? dynamic_cast<IListItemGrowwer*>(self.listener) : nullptr;
      return growwer ? growwer->Grow(layout) : true;
    });
  }
  return *m_grow;
}

void CListBarItem::OpenExplorerLoading() {
  CGroupExplorerUI& group = *CGroupExplorerUI::GetInstance();
  if (!group.IsShown()) group.ShowWindow(true, true);
  CItemExplorerUI& items = *CItemExplorerUI::GetInstance();
  if (items.IsShown()) items.ShowWindow(false, true);
  group.StartLoading();
  group.SetTitle(name.c_str());
}
