/*
 * Runs two kinds of request for a row: its list, and its two counts. A click or a grow request
 * queues a list page, and OnListAnswer decodes it, stores or merges it in m_listCache and shows it
 * if the row is still selected. Counts go out in rounds: StartRound renews the round and queues
 * its queries, TakeCount drops answers the round does not await, and Account adds up the rest and
 * tells the handlers when to update the labels. A chapter change resets the list and starts a new
 * current count.
 */
#include "resource/listbar/bar/list_cloud_item.h"

#include <algorithm>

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
#include "resource/listbar/count_badge.h"
#include "resource/listbar/bar/list_page_merge.h"
#include "resource/listbar/count_cache.h"

namespace {

constexpr int kFirstPageBytes = 10240;
constexpr int kFurtherPageBytes = 1024;

CGroupExplorerUI& Group() { return *CGroupExplorerUI::GetInstance(); }

template <typename T>
T* Sub(DuiLib::CContainerUI* row, const wchar_t* name) {
  // Gives null both when the row has no control of that name and when the control is of another
  // type.
  return dynamic_cast<T*>(row->FindSubControl(name));
}

// The list the explorer shows for a category that has nothing to show.
CByteStream& EmptyList() {
  static CByteStream empty = [] {
    CByteStream stream(64);
    stream.WriteInt(0);
    // Writing moved the position past the number, so it is put back for a reader to start at the
    // beginning.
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
  // Only the count tasks are cancelled here; the list task is cancelled by the base destructor,
  // which runs afterwards.
  for (const SCountRound* round : {&m_currentRound, &m_totalRound}) {
    for (uint32_t task : round->awaited) CancelCountTask(task);
  }
}

void CListCloudItem::DoInit() {
  CListBarItem::DoInit();
  CEventBus* bus = CEventBus::GetInstance();
  bus->Subscribe(event_id::kChapterChanged, MakeEventDelegate(this, &CListCloudItem::OnChapterChanged));
  // A pointer to a virtual method calls the override, so CListSchoolItem::OnRefresh is reached
  // through this subscription without one of its own.
  bus->Subscribe(event_id::kGroupExplorerNotify, MakeEventDelegate(this, &CListCloudItem::OnRefresh));
  bus->Subscribe(event_id::kLoginStateChanged, MakeEventDelegate(this, &CListCloudItem::OnLoginChanged));
  m_curLabel = Sub<DuiLib::CLabelUI>(this, L"CurCount");
  m_totalLabel = Sub<DuiLib::CLabelUI>(this, L"TotalCount");
  m_counts = Sub<DuiLib::CContainerUI>(this, L"CountContainer");
  // Measured like every later count: an unmeasured label takes the row's free width and pushes the total off.
  ShowCountText(m_curLabel, 0);
  m_totalAnimation = AddLoadingAnimation(m_counts, 3);
  m_currentAnimation = AddLoadingAnimation(m_counts, 1);
}

void CListCloudItem::ShowList(CByteStream* list, bool append, bool final) {
  Group().ShowCloudList(kind, &GrowDelegate(), list, append, final);
}

void CListCloudItem::OnItemClick(DuiLib::TNotifyUI& msg) {
  OpenExplorerLoading();
  if (m_listCache) {
    ShowCachedList();
  } else {
    CancelList();
    // The request starts at the first page, so the offset must forget the pages of an earlier list
    // before the answer adds its step.
    m_listOffset = 0;
    // No query yet (no chapter, or a school row before its school is known) asks nothing.
    if (CanAsk() && !m_listUrl.empty()) {
      QueueList(m_listUrl, nullptr);
    } else {
      Group().StopLoading();
    }
  }
  // Counts that failed are asked again on a click, whether or not the list came from the cache.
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
  // The event carries the address of a stream, which may have been read before, so it is rewound
  // before the chapter is read.
  stream->position = 0;
  const std::wstring chapter = stream->ReadWString();
  // The count asks for one row from offset 0 where the list below asks for a whole page, as the
  // count needs no rows.
  SetCurrentCountUrl(BuildQueryUrl(chapter, L"", L"", 0, 1, 0));
  SetListUrl(BuildQueryUrl(chapter, L"", L"", 0, GetPageSize(), 0));
  // The cache and the pending request belong to the old chapter. Both must go before the
  // notification below, because OnItemClick would otherwise show the old cache instead of asking
  // with the new URL.
  FreeListCache();
  CancelList();
  RefreshCurrentCount(chapter);
  // A selected row is clicked again in code, so the open explorer follows the chapter; an
  // unselected one waits for a real click.
  if (IsSelected() && m_pManager) m_pManager->SendNotify(this, L"itemclick");
  return true;
}

void CListCloudItem::RequeueList() {
  // The pending list is superseded, never left to answer beside the new one.
  CancelList();
  if (!m_listUrl.empty() && CanAsk()) QueueList(m_listUrl, nullptr);
}

bool CListCloudItem::OnRefresh(SEventRecord*) {
  RetryFailedCounts();
  // A row with a cached list has nothing to fetch again, and an unselected one asks when it is
  // clicked.
  if (IsSelected() && !m_listCache) RequeueList();
  return true;
}

bool CListCloudItem::Grow(void* growLayout) {
  auto* grow = static_cast<CGrowVerticalLayoutUI*>(growLayout);
  if (!CanAsk()) return true;
  if (grow) grow->SetGrowing();
  // The offset is where the pages read so far end: after the first page it is 30, after the second
  // 60. The grow layout travels as the context, and its being non-null marks the answer as a
  // further page.
  QueueList(BuildQueryUrl(GetCurrentChapterGuid(), L"", nullptr, m_listOffset, GetPageSize(), 0), grow);
  return true;
}

bool CListCloudItem::OnListAnswer(void* param) {
  const auto& result = *static_cast<const CDownloadResult*>(param);
  // Only the awaited list counts: a superseded request that could not be cancelled answers too.
  if (result.taskId != m_listTask) return true;
  // Cleared before any of the returns below, so a second answer with the same task number no
  // longer matches.
  m_listTask = 0;
  auto* grow = static_cast<CGrowVerticalLayoutUI*>(result.listener);
  const bool further = grow != nullptr;
  const bool selected = IsSelected();
  // With the row unselected a failure changes nothing on screen, and the explorer now shows
  // another row's content.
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
      // The cache now holds all merged pages for a later click, but the explorer appends just this
      // one. ShowList passes a raw pointer, so the member keeps the page alive after this method
      // returns.
      m_lastPage = std::move(page);
      decoded = m_lastPage.get();
    }
  }
  if (!selected) {
    // The row's own data is already updated here; the grow layout is left alone and passed on for
    // a subclass to deal with.
    if (decoded != nullptr) OnListUnshown(decoded, grow);
    return true;
  }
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
  // A failed further page keeps the rows already shown and the cache, and only takes the grow row
  // out of its growing state so it can be used again.
  if (further) {
    grow->ClearGrowing();
    grow->UpdateGrowText();
    return true;
  }
  ShowListFailed();
  FreeListCache();
  return true;
}

void CListCloudItem::ShowListFailed() {
  CGroupExplorerUI& group = Group();
  // No grow delegate is passed and the list is marked final, so the empty list offers no further
  // page.
  group.ShowCloudList(kind, nullptr, &EmptyList(), false, true);
  group.StopLoading();
  group.SetNetless(true);
}

// Both counts are read the same way, so the argument is ignored; a subclass can tell them apart by
// it.
CountReader CListCloudItem::CountReaderOf(int) const { return &ReadTotalCount; }

// The round number rejects answers of an older round, and the task number rejects ones already
// taken. Erasing the task is what makes a repeated answer fail the second time.
bool CListCloudItem::SCountRound::Awaits(const SCountAnswer& answer) {
  if (answer.round != id) return false;
  const auto task = std::find(awaited.begin(), awaited.end(), answer.task);
  if (task == awaited.end()) return false;
  awaited.erase(task);
  return true;
}

void CListCloudItem::SCountRound::Renew() {
  for (uint32_t task : awaited) CancelCountTask(task);
  // The number has to survive the reset below. Renewing round 4 gives an empty round 5, so a late
  // answer stamped 4 is refused.
  const int next = id + 1;
  *this = SCountRound();
  id = next;
}

void CListCloudItem::StartRound(SCountRound& round, int which, const std::vector<std::wstring>& urls) {
  // Renewed even if the row may not ask now, so answers to the earlier queries no longer count.
  round.Renew();
  if (!CanAsk()) {
    StopLoadingBadge(which == kTotalCount ? m_totalAnimation : m_currentAnimation);
    return;
  }
  // A worker hands its answer over through the main window; one asked while the frame is still being built, before
  // there is one, is answered where the engine completes it, on this thread.
  const HWND owner = CountOwner();
  const bool onWorker = CountsOnWorker() && owner != nullptr;
  for (const std::wstring& url : urls) {
    const bool outside = which == kCurrentCount && CurrentFromContentSource();
    const uint32_t task = QueueCount(this, owner, {url, which, round.id, CountReaderOf(which), onWorker, outside});
    // A query that got no task number will not be answered, so it is left out of the number of
    // answers the round waits for.
    if (task != 0) round.awaited.push_back(task);
  }
  round.expected = static_cast<int>(round.awaited.size());
}

// kComplete means that the last answer to arrive succeeded, not that all did. With three queries
// answering 5, failure and 7, the states are pending, pending and complete, with a sum of 12 and
// retry left true. Had the failure come last, the state would be kLastFailed. Callers must pass an
// answer that Awaits has accepted, or the tally goes past expected.
CListCloudItem::ERound CListCloudItem::Account(SCountRound& round, const SCountAnswer& answer, CGifAnimUI* animation,
                                               bool& retry) {
  ++round.answers;
  if (round.answers == round.expected) StopLoadingBadge(animation);
  if (!answer.ok) {
    retry = true;
    return round.answers == round.expected ? ERound::kLastFailed : ERound::kPending;
  }
  ++round.successes;
  round.sum += answer.count;
  if (round.answers < round.expected) return ERound::kPending;
  // One failed query in the round keeps the retry flag, so a later click or refresh asks all of
  // them again.
  if (round.successes == round.expected) retry = false;
  return ERound::kComplete;
}

void CListCloudItem::RefreshTotalCount(int) {
  if (const SSettingKey* key = TotalCacheKey()) {
    const std::optional<int> cached = CCountCache::Read(*key, CCountCache::Now());
    // A cached 0 is no count: an empty catalogue is more likely a count that went wrong.
    if (cached && *cached != 0) {
      // Retires any round still running, so its late answers cannot overwrite the cached number.
      m_totalRound.Renew();
      StopLoadingBadge(m_totalAnimation);
      m_totalCount = *cached;
      m_totalRetry = false;
      ShowCountText(m_totalLabel, m_totalCount);
      return;
    }
  }
  std::vector<std::wstring> urls = TotalCountUrls();
  // A blank entry stands for a query not known yet. With none left the method returns before the
  // round is renewed, and the label and running round stay as they are.
  std::erase(urls, std::wstring());
  if (urls.empty()) return;
  // The animation must start before the round, because StartRound stops it again when the row may
  // not ask.
  StartLoadingBadge(m_totalAnimation, m_totalLabel);
  StartRound(m_totalRound, kTotalCount, urls);
}

void CListCloudItem::RefreshCurrentCount(const std::wstring& chapter) {
  std::vector<std::wstring> urls = CurrentCountUrls(chapter);
  std::erase(urls, std::wstring());
  if (urls.empty()) return;
  StartLoadingBadge(m_currentAnimation, m_curLabel);
  StartRound(m_currentRound, kCurrentCount, urls);
}

void CListCloudItem::TakeCount(const SCountAnswer& answer) {
  SCountRound& round = answer.which == kTotalCount ? m_totalRound : m_currentRound;
  // The handlers below, overridden ones included, rely on this check: Account itself does not test
  // the round or the task.
  if (!round.Awaits(answer)) return;
  if (answer.which == kTotalCount) {
    OnTotalCountAnswer(answer);
  } else {
    OnCurrentCountAnswer(answer);
  }
}

void CListCloudItem::OnTotalCountAnswer(const SCountAnswer& answer) {
  const ERound state = Account(m_totalRound, answer, m_totalAnimation, m_totalRetry);
  if (state == ERound::kPending) return;
  // A single failed query goes on and shows the total known before, since m_totalCount is not
  // changed on failure.
  if (state == ERound::kLastFailed && IsSummed(m_totalRound)) return;
  if (state == ERound::kComplete) {
    m_totalCount = m_totalRound.sum;
    if (const SSettingKey* key = TotalCacheKey()) CCountCache::Write(*key, m_totalCount, CCountCache::Now());
  }
  ShowTotalCount();
}

void CListCloudItem::OnCurrentCountAnswer(const SCountAnswer& answer) {
  const ERound state = Account(m_currentRound, answer, m_currentAnimation, m_currentRetry);
  if (state == ERound::kPending) return;
  if (state == ERound::kLastFailed && IsSummed(m_currentRound)) return;
  // Unlike the total, a single current count that failed becomes 0, so the previous chapter's
  // number is not shown for the new one.
  m_currentCount = state == ERound::kComplete ? m_currentRound.sum : 0;
  // Say the chapter sums to 40 and the total is 25: the total becomes 40 and its pending retry is
  // dropped. A row with a single query skips this, and ShowCurrentCount then writes 40 into the
  // total's label while m_totalCount stays 25.
  if (IsSummed(m_currentRound) && m_currentCount > m_totalCount) {
    // A sum over the chapter above the catalogue's means the total is out of date.
    m_totalCount = m_currentCount;
    m_totalRetry = false;
    ShowCountText(m_totalLabel, m_totalCount);
  }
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
  // The current count's flag decides for both counts here; m_totalRetry is looked at by
  // RetryFailedCounts when the row is clicked.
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
  // Sets the chapter that is already current once more, with the title from its tree node. Without
  // a tree, a current chapter or a matching node nothing is set.
  if (CChapterNode* node = tree->FindNodeByGuid(chapter)) SetCurrentChapter(chapter, node->title, 0);
  return true;
}

void CListSchoolItem::OnTotalCountAnswer(const SCountAnswer& answer) {
  // Any failure in last place leaves the label and m_totalCount untouched, even for a single
  // query; Account has already stopped the animation by then.
  if (Account(m_totalRound, answer, m_totalAnimation, m_totalRetry) != ERound::kComplete) return;
  m_totalCount = m_totalRound.sum;
  ShowCountText(m_totalLabel, m_totalCount);
}

void CListSchoolItem::OnCurrentCountAnswer(const SCountAnswer& answer) {
  // A failed count keeps the number shown before instead of falling to 0 as in the base class.
  if (Account(m_currentRound, answer, m_currentAnimation, m_currentRetry) != ERound::kComplete) return;
  m_currentCount = m_currentRound.sum;
  ShowCountText(m_curLabel, m_currentCount);
  if (m_currentCount <= m_totalCount) return;
  // The total is raised for a single query too: with 12 in the chapter and a total of 9, both
  // become 12, and m_totalCount keeps the new value.
  m_totalCount = m_currentCount;
  m_totalRetry = false;
  ShowCountText(m_totalLabel, m_totalCount);
}
