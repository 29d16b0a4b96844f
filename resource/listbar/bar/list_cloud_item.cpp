#include "resource/listbar/bar/list_cloud_item.h"

#include "app/controls/gif_anim_ui.h"
#include "app/controls/more_button_layouts.h"
#include "cloud/current/current_chapter.h"
#include "cloud/decode/resource_list_decoders.h"
#include "cloud/tree/chapter_node.h"
#include "cloud/tree/chapter_tree.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "net/download_result.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/explorer/item_explorer_ui.h"
#include "resource/listbar/bar/count_badge.h"
#include "resource/listbar/bar/list_page_merge.h"

namespace {

constexpr int kFirstPageBytes = 10240;
constexpr int kFurtherPageBytes = 1024;

CGroupExplorerUI& Group() { return *CGroupExplorerUI::GetInstance(); }

template <typename T>
T* Sub(DuiLib::CContainerUI* row, const wchar_t* name) {
  return dynamic_cast<T*>(row->FindSubControl(name));
}

// The list the explorer shows for a category that has nothing to show.
CByteStream& EmptyList() {
  static CByteStream empty = [] {
    CByteStream stream(64);
    stream.WriteInt(0);
    stream.position = 0;
    return stream;
  }();
  return empty;
}

}  // namespace

CListCloudItem::~CListCloudItem() {
  CEventBus* bus = CEventBus::GetInstance();
  bus->Unsubscribe(event_id::kChapterChanged, MakeEventDelegate(this, &CListCloudItem::OnChapterChanged));
  bus->Unsubscribe(event_id::kGroupExplorerNotify, MakeEventDelegate(this, &CListCloudItem::OnRefresh));
  bus->Unsubscribe(event_id::kLoginStateChanged, MakeEventDelegate(this, &CListCloudItem::OnLoginChanged));
  CancelCountTask(m_currentTask);
  CancelCountTask(m_totalTask);
}

void CListCloudItem::DoInit() {
  CListBarItem::DoInit();
  CEventBus* bus = CEventBus::GetInstance();
  bus->Subscribe(event_id::kChapterChanged, MakeEventDelegate(this, &CListCloudItem::OnChapterChanged));
  bus->Subscribe(event_id::kGroupExplorerNotify, MakeEventDelegate(this, &CListCloudItem::OnRefresh));
  bus->Subscribe(event_id::kLoginStateChanged, MakeEventDelegate(this, &CListCloudItem::OnLoginChanged));
  m_curLabel = Sub<DuiLib::CLabelUI>(this, L"CurCount");
  m_totalLabel = Sub<DuiLib::CLabelUI>(this, L"TotalCount");
  m_counts = Sub<DuiLib::CContainerUI>(this, L"CountContainer");
  if (m_curLabel) m_curLabel->SetText(L"0");
  m_totalAnimation = AddLoadingAnimation(m_counts, 3);
  m_currentAnimation = AddLoadingAnimation(m_counts, 1);
}

const DuiLib::CDelegate& CListCloudItem::GrowDelegate() {
  if (!m_grow) {
    const SListenerRef self = SListenerRef::Of(this);
    m_grow = std::make_unique<DuiLib::CDelegate>(this, [self](void* layout) {
      return self.IsLive() ? dynamic_cast<IListItemGrowwer*>(self.listener)->Grow(layout) : true;
    });
  }
  return *m_grow;
}

void CListCloudItem::ShowList(CByteStream* list, bool append, bool final) {
  Group().ShowCloudList(kind, &GrowDelegate(), list, append, final);
}

void CListCloudItem::OnItemClick(DuiLib::TNotifyUI& msg) {
  CGroupExplorerUI& group = Group();
  if (!group.IsShown()) group.ShowWindow(true, true);
  CItemExplorerUI& items = *CItemExplorerUI::GetInstance();
  if (items.IsShown()) items.ShowWindow(false, true);
  group.StartLoading();
  group.SetTitle(name.c_str());
  if (m_listCache) {
    ShowList(m_listCache.get(), false, false);
  } else {
    CancelList();
    m_listOffset = 0;
    QueueList(m_listUrl, nullptr);
  }
  RetryFailedCounts();
  FireClick(msg);
}

void CListCloudItem::RetryFailedCounts() {
  if (m_currentRetry) RefreshCurrentCount(GetCurrentChapterGuid());
  if (m_totalRetry) RefreshTotalCount();
}

bool CListCloudItem::OnChapterChanged(SEventRecord* record) {
  auto* stream = record ? reinterpret_cast<CByteStream*>(record->first) : nullptr;
  if (stream == nullptr) return true;
  stream->position = 0;
  const std::wstring chapter = stream->ReadWString();
  SetCurrentCountUrl(BuildQueryUrl(chapter, L"", L"", 0, 1, 0));
  SetListUrl(BuildQueryUrl(chapter, L"", L"", 0, GetPageSize(), 0));
  FreeListCache();
  CancelList();
  RefreshCurrentCount(chapter);
  if (IsSelected() && m_pManager) m_pManager->SendNotify(this, L"itemclick");
  return true;
}

void CListCloudItem::RequeueList() {
  // The pending list is superseded, never left to answer beside the new one.
  CancelList();
  if (!m_listUrl.empty()) QueueList(m_listUrl, nullptr);
}

bool CListCloudItem::OnRefresh(SEventRecord*) {
  RetryFailedCounts();
  if (IsSelected() && !m_listCache) RequeueList();
  return true;
}

bool CListCloudItem::Grow(void* growLayout) {
  auto* grow = static_cast<CGrowVerticalLayoutUI*>(growLayout);
  if (grow) grow->SetGrowing();
  QueueList(BuildQueryUrl(GetCurrentChapterGuid(), L"", nullptr, m_listOffset, GetPageSize(), 0), grow);
  return true;
}

bool CListCloudItem::OnListAnswer(void* param) {
  const auto& result = *static_cast<const CDownloadResult*>(param);
  // Only the awaited list counts: a superseded request that could not be cancelled answers too.
  if (result.taskId != m_listTask) return true;
  m_listTask = 0;
  auto* grow = static_cast<CGrowVerticalLayoutUI*>(result.listener);
  const bool further = grow != nullptr;
  const bool selected = IsSelected();
  if (result.code != 0 && !selected) return true;
  CByteStream* decoded = nullptr;
  if (result.code == 0 && !further) {
    m_listCache = std::make_unique<CByteStream>(kFirstPageBytes);
    if (Decode(result.data, static_cast<int>(result.length), m_listCache.get())) {
      m_listOffset += kPageStep;
      decoded = m_listCache.get();
    } else {
      FreeListCache();  // a cut or malformed list is no cache
    }
  } else if (result.code == 0 && m_listCache) {
    auto page = std::make_unique<CByteStream>(kFurtherPageBytes);
    if (Decode(result.data, static_cast<int>(result.length), page.get()) && MergeListPage(*m_listCache, *page)) {
      m_listOffset += kPageStep;
      m_lastPage = std::move(page);
      decoded = m_lastPage.get();
    }
  }
  if (!selected) return true;
  CGroupExplorerUI& group = Group();
  if (decoded != nullptr) {
    if (further) {
      grow->ClearGrowing();
      grow->RemoveGrowButton();
    }
    ShowList(decoded, further, false);
    return true;
  }
  group.SetTitle(name.c_str());
  if (further) {
    grow->ClearGrowing();
    grow->UpdateGrowText();
    return true;
  }
  group.ShowCloudList(kind, nullptr, &EmptyList(), false, true);
  group.StopLoading();
  group.SetNetless(true);
  FreeListCache();
  return true;
}

CountReader CListCloudItem::CountReaderOf(int) const { return &ReadTotalCount; }

uint32_t CListCloudItem::QueueRowCount(const std::wstring& url, int which, int round) {
  return QueueCount(this, ownerWindow, {url, which, round, CountReaderOf(which), CountsOnWorker()});
}

void CListCloudItem::RefreshTotalCount(int) {
  if (m_totalUrl.empty()) return;
  StartLoadingBadge(m_totalAnimation, m_totalLabel);
  CancelCountTask(m_totalTask);
  m_totalTask = QueueRowCount(m_totalUrl, kTotalCount, ++m_totalRound);
}

void CListCloudItem::RefreshCurrentCount(const std::wstring&) {
  if (m_currentUrl.empty()) return;
  StartLoadingBadge(m_currentAnimation, m_curLabel);
  CancelCountTask(m_currentTask);
  m_currentTask = QueueRowCount(m_currentUrl, kCurrentCount, ++m_currentRound);
}

void CListCloudItem::TakeCount(const SCountAnswer& answer) {
  if (answer.which == kTotalCount) {
    if (answer.round != m_totalRound || answer.task != m_totalTask) return;
    m_totalTask = 0;
    OnTotalCountAnswer(answer);
  } else {
    if (answer.round != m_currentRound || answer.task != m_currentTask) return;
    m_currentTask = 0;
    OnCurrentCountAnswer(answer);
  }
}

void CListCloudItem::OnTotalCountAnswer(const SCountAnswer& answer) {
  m_totalRetry = !answer.ok;
  if (answer.ok) m_totalCount = answer.count;
  ShowTotalCount();
}

void CListCloudItem::OnCurrentCountAnswer(const SCountAnswer& answer) {
  m_currentRetry = !answer.ok;
  m_currentCount = answer.ok ? answer.count : 0;
  ShowCurrentCount();
}

void CListCloudItem::ShowTotalCount() {
  StopLoadingBadge(m_totalAnimation);
  ShowCountText(m_totalLabel, m_totalCount);
}

void CListCloudItem::ShowCurrentCount() {
  StopLoadingBadge(m_currentAnimation);
  ShowCountText(m_curLabel, m_currentCount);
  // A chapter holding more than the whole library counted shows its count twice; the total stays.
  if (m_currentCount > m_totalCount) ShowCountText(m_totalLabel, m_currentCount);
}

CListSchoolItem::~CListSchoolItem() {
  CEventBus::GetInstance()->Unsubscribe(event_id::kSchoolListValue,
                                        MakeEventDelegate(this, &CListSchoolItem::OnSchoolChanged));
}

void CListSchoolItem::DoInit() {
  CListCloudItem::DoInit();
  CEventBus::GetInstance()->Subscribe(event_id::kSchoolListValue,
                                      MakeEventDelegate(this, &CListSchoolItem::OnSchoolChanged));
}

bool CListSchoolItem::OnRefresh(SEventRecord*) {
  if (m_currentRetry) {
    RefreshCurrentCount(GetCurrentChapterGuid());
    RefreshTotalCount();
  }
  if (IsSelected() && !m_listCache) RequeueList();
  return true;
}

bool CListSchoolItem::OnSchoolChanged(SEventRecord*) {
  CChapterTree* tree = GetChapterTree();
  const std::wstring chapter = GetCurrentChapterGuid();
  if (tree == nullptr || chapter.empty()) return true;
  if (CChapterNode* node = tree->FindNodeByGuid(chapter)) SetCurrentChapter(chapter, node->title, 0);
  return true;
}

void CListSchoolItem::OnTotalCountAnswer(const SCountAnswer& answer) {
  StopLoadingBadge(m_totalAnimation);
  m_totalRetry = !answer.ok;
  if (!answer.ok) return;
  m_totalCount = answer.count;
  ShowCountText(m_totalLabel, m_totalCount);
}

void CListSchoolItem::OnCurrentCountAnswer(const SCountAnswer& answer) {
  StopLoadingBadge(m_currentAnimation);
  m_currentRetry = !answer.ok;
  if (!answer.ok) return;
  m_currentCount = answer.count;
  ShowCountText(m_curLabel, m_currentCount);
  if (m_currentCount <= m_totalCount) return;
  m_totalCount = m_currentCount;
  m_totalRetry = false;
  ShowCountText(m_totalLabel, m_totalCount);
}
