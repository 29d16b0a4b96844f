#include "resource/listbar/bar/list_kobbin_item.h"

#include <algorithm>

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
  for (uint32_t task : m_countTasks) CancelCountTask(task);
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
  for (uint32_t task : m_countTasks) CancelCountTask(task);
  m_countTasks.clear();
  ++m_countRound;
  m_countAnswers = m_countSum = 0;
  std::vector<std::wstring> urls = CountUrls();
  std::erase(urls, std::wstring());
  // Without a user the drive's coverage names nobody: nothing is asked.
  if (UserId() == 0 || urls.empty()) return;
  StartLoadingBadge(m_animation, m_totalLabel);
  for (const std::wstring& url : urls) {
    if (uint32_t task = QueueCount(this, CountOwner(), {url, 0, m_countRound, CountReaderOf(), false})) {
      m_countTasks.push_back(task);
    }
  }
  m_countExpected = static_cast<int>(m_countTasks.size());
}

void CListKobbinItem::TakeCount(const SCountAnswer& answer) {
  const auto task = std::find(m_countTasks.begin(), m_countTasks.end(), answer.task);
  if (answer.round != m_countRound || task == m_countTasks.end()) return;
  m_countTasks.erase(task);
  OnCountAnswer(answer);
}

void CListKobbinItem::OnCountAnswer(const SCountAnswer& answer) {
  ++m_countAnswers;
  if (answer.ok) m_countSum += answer.count;
  if (m_countAnswers < m_countExpected) return;
  StopLoadingBadge(m_animation);
  m_countRetry = !answer.ok;
  ShowCountText(m_totalLabel, answer.ok ? m_countSum : 0);
}
