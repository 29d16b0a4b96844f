#include "resource/listbar/bar/list_kobbin_item.h"

#include "app/controls/gif_anim_ui.h"
#include "app/controls/more_button_layouts.h"
#include "cloud/cloud_request_list.h"
#include "cloud/cloud_user.h"
#include "cloud/decode/resource_list_decoders.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "net/download_result.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/listbar/count_badge.h"

namespace {

constexpr int kPageBytes = 10240;
constexpr int kNarrowPanel = 186;
constexpr int kWidePanel = 226;

CGroupExplorerUI& Group() { return *CGroupExplorerUI::GetInstance(); }

}  // namespace

uint32_t CListKobbinItem::UserId() {
  const ICloudUser* user = CCloudRequestList::GetInstance()->User();
  return user ? user->UserId() : 0;
}

CListKobbinItem::~CListKobbinItem() {
  CEventBus* bus = CEventBus::GetInstance();
  bus->Unsubscribe(event_id::kGroupExplorerNotify, MakeEventDelegate(this, &CListKobbinItem::OnRefresh));
  bus->Unsubscribe(event_id::kLoginStateChanged, MakeEventDelegate(this, &CListKobbinItem::OnLoginChanged));
  CancelCountTask(m_countTask);
}

void CListKobbinItem::DoInit() {
  CListBarItem::DoInit();
  CEventBus* bus = CEventBus::GetInstance();
  bus->Subscribe(event_id::kGroupExplorerNotify, MakeEventDelegate(this, &CListKobbinItem::OnRefresh));
  bus->Subscribe(event_id::kLoginStateChanged, MakeEventDelegate(this, &CListKobbinItem::OnLoginChanged));
  m_totalLabel = dynamic_cast<DuiLib::CLabelUI*>(FindSubControl(L"TotalCount"));
  m_counts = dynamic_cast<DuiLib::CContainerUI*>(FindSubControl(L"CountContainer"));
  m_animation = AddLoadingAnimation(m_counts, 1);
}

void CListKobbinItem::OnItemClick(DuiLib::TNotifyUI& msg) {
  OpenExplorerLoading();
  CancelList();
  m_listOffset = 0;
  if (UserId() != 0 && !m_listUrl.empty()) QueueList(m_listUrl, nullptr);
  RefreshCount();
  FireClick(msg);
}

bool CListKobbinItem::OnRefresh(SEventRecord*) {
  RefreshCount();
  if (!IsSelected()) return true;
  CancelList();
  if (UserId() != 0 && !m_listUrl.empty()) QueueList(m_listUrl, nullptr);
  return true;
}

bool CListKobbinItem::Grow(void* growLayout) {
  auto* grow = static_cast<CGrowVerticalLayoutUI*>(growLayout);
  if (UserId() == 0) return true;
  if (grow) grow->SetGrowing();
  QueueList(BuildQueryUrl(L"", L"", nullptr, m_listOffset, GetPageSize(), static_cast<int>(UserId())), grow);
  return true;
}

bool CListKobbinItem::OnListAnswer(void* param) {
  const auto& result = *static_cast<const CDownloadResult*>(param);
  if (result.taskId != m_listTask) return true;
  m_listTask = 0;
  auto* grow = static_cast<CGrowVerticalLayoutUI*>(result.listener);
  const bool further = grow != nullptr;
  CGroupExplorerUI& group = Group();
  if (IsSelected()) {
    group.SetPanelWidth(kind == 1 || kind == 8 ? kNarrowPanel : kWidePanel);
    group.SetTitle(name.c_str());
  }
  auto settle = [&](bool removeRow) {
    if (!grow) return;
    grow->ClearGrowing();
    removeRow ? grow->RemoveGrowButton() : grow->UpdateGrowText();
  };
  if (result.code != 0) {
    settle(false);
    if (!further) {
      group.StopLoading();
      group.SetNetless(true);
    }
    return true;
  }
  settle(true);
  group.SetNetless(false);
  m_listCache = std::make_unique<CByteStream>(kPageBytes);
  if (!Decode(result.data, static_cast<int>(result.length), m_listCache.get())) {
    if (!further) {
      group.SetNetless(true);
      group.StopLoading();
    }
    FreeListCache();
    return false;
  }
  m_listOffset += kPageStep;
  if (IsSelected()) group.ShowCloudList(kind, &GrowDelegate(), m_listCache.get(), further, true);
  return true;
}

CountReader CListKobbinItem::CountReaderOf() const { return &ReadTotalCount; }

void CListKobbinItem::RefreshCount() {
  CancelCountTask(m_countTask);
  m_countTask = 0;
  // Without a user the drive's coverage names nobody: nothing is asked.
  if (UserId() == 0 || m_countUrl.empty()) return;
  StartLoadingBadge(m_animation, nullptr);
  m_countTask = QueueCount(this, ownerWindow, {m_countUrl, 0, ++m_countRound, CountReaderOf(), false});
}

void CListKobbinItem::TakeCount(const SCountAnswer& answer) {
  if (answer.round != m_countRound || answer.task != m_countTask) return;
  m_countTask = 0;
  OnCountAnswer(answer);
}

void CListKobbinItem::OnCountAnswer(const SCountAnswer& answer) {
  StopLoadingBadge(m_animation);
  m_countRetry = !answer.ok;
  ShowCountText(m_totalLabel, answer.ok ? answer.count : 0);
}
