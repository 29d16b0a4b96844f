/*
 * Runs a category row from skin attributes to displayed counts. DoInit finds the child controls
 * and, for cloud kinds, subscribes to events and asks the total; the chapter count waits for a
 * chapter event. Each count has a round of one request, or four for assets, and the answers pass
 * through TakeAnswer, which ignores tasks the round does not own. A failed answer sets a flag that
 * a left click or refresh event turns into a new round. Selection and hovering only change
 * colours, images and the name's mouse input.
 */
#include "resource/listbar/list_item_ui.h"

#include <string_view>

#include "app/controls/gif_anim_ui.h"
#include "cloud/cloud_request.h"
#include "cloud/cloud_request_list.h"
#include "cloud/current/current_chapter.h"
#include "cloud/decode/resource_list_decoders.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"
#include "platform/dui/attribute_values.h"
#include "platform/dui/dui_string.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "resource/listbar/category_counts.h"
#include "resource/listbar/count_badge.h"
#include "resource/listbar/count_cache.h"
#include "resource/card/live_http_delegate.h"
#include "resource/listbar/measure_text.h"

namespace {

constexpr int kCountBoxWidth = 50;
constexpr int kTaskPriority = 10;

const CDownloadResult& ResultOf(void* result) { return *static_cast<const CDownloadResult*>(result); }

int TotalOf(const CDownloadResult& result) {
  return ParseTotalCount(result.data, static_cast<int>(result.length));
}

void CancelTask(uint32_t task) {
  // Task id 0 stands for no request, so slots that are unused or already answered can be passed in
  // without a check.
  if (task == 0) return;
  if (CHttpTaskManager* engine = CCloudRequestList::GetInstance()->Engine()) engine->CancelTask(task);
}

void GivePriority(uint32_t task) {
  if (task == 0) return;
  if (CHttpTaskManager* engine = CCloudRequestList::GetInstance()->Engine()) {
    engine->SetTaskPriority(task, kTaskPriority);
  }
}

// Gives null both for a missing control and for one of another type, so a skin may leave a control
// out and the callers test only for null.
template <typename T>
T* FindSub(DuiLib::CContainerUI* row, const wchar_t* name) {
  DuiLib::CControlUI* control = row->FindSubControl(name);
  return control ? dynamic_cast<T*>(control) : nullptr;
}

}  // namespace

CListItemUI::CListItemUI() { IListener::Register(this); }

CListItemUI::~CListItemUI() {
  IListener::Unregister(this);
  // Set only by the cloud branch of DoInit. The two pairs of event and method must match those
  // subscribed there, or the bus would keep a delegate to a destroyed row.
  if (m_subscribed) {
    CEventBus::GetInstance()->Unsubscribe(event_id::kChapterChanged, MakeEventDelegate(this, &CListItemUI::OnChapterChanged));
    CEventBus::GetInstance()->Unsubscribe(event_id::kGroupExplorerNotify,
                                          MakeEventDelegate(this, &CListItemUI::OnRefreshRequest));
  }
  for (const SCountRound* round : {&m_chapterRound, &m_totalRound}) {
    for (uint32_t task : round->tasks) CancelTask(task);
  }
}

void* CListItemUI::GetInterface(const wchar_t* name) {
  return std::wstring_view(name) == L"ListIconItem" ? this : DuiLib::CListContainerElementUI::GetInterface(name);
}

void CListItemUI::SetAttribute(const wchar_t* name, const wchar_t* value) {
  using DuiLib::EqualNoCase;
  // A colour that cannot be parsed becomes 0.
  auto color = [value] { return DuiLib::ParseColor(value).value_or(0); };
  if (EqualNoCase(name, L"icon")) {
    m_iconAttribute = value;
  } else if (EqualNoCase(name, L"content")) {
    m_contentAttribute = value;
  } else if (EqualNoCase(name, L"textcolor")) {
    m_textColor = color();
  } else if (EqualNoCase(name, L"hottextcolor")) {
    m_hotTextColor = color();
  } else if (EqualNoCase(name, L"textselectedcolor")) {
    m_selectedTextColor = color();
  } else if (EqualNoCase(name, L"selcounttextcolor")) {
    m_selectedCountTextColor = color();
  } else if (EqualNoCase(name, L"type")) {
    // Must be set before DoInit, which decides by the kind whether the row subscribes and asks for
    // counts. Text that is no number gives 0, which is neither a cloud nor a drive kind.
    m_kind = static_cast<int>(DuiLib::ParseInt(value).value_or(0));
  } else if (EqualNoCase(name, L"modifyname")) {
    m_renameAllowed = EqualNoCase(value, L"true");
  }
  DuiLib::CListContainerElementUI::SetAttribute(name, value);
}

void CListItemUI::DoInit() {
  DuiLib::CListContainerElementUI::DoInit();
  m_icon = FindSub<DuiLib::CButtonUI>(this, L"icon");
  m_content = FindSub<DuiLib::CButtonUI>(this, L"contentBtn");
  m_chapterCount = FindSub<DuiLib::CLabelUI>(this, L"curCount");
  m_separator = FindSub<DuiLib::CLabelUI>(this, L"Separator");
  m_totalCount = FindSub<DuiLib::CLabelUI>(this, L"totalCount");
  m_countContainer = FindSub<DuiLib::CContainerUI>(this, L"CountContainer");
  // The name of a renamable row takes mouse input only while the row is selected; Select keeps
  // this in step afterwards.
  if (m_renameAllowed && m_content) m_content->SetMouseEnabled(IsSelected());
  if (m_icon) {
    // Hovering overwrites the icon's normal image, so the skin's own image is kept here to be put
    // back when the mouse leaves.
    m_iconNormalImage = m_icon->GetNormalImage();
    m_iconHotImage = m_icon->GetHotImage();
  }
  if (IsCloudKind()) {
    CEventBus::GetInstance()->Subscribe(event_id::kChapterChanged, MakeEventDelegate(this, &CListItemUI::OnChapterChanged));
    CEventBus::GetInstance()->Subscribe(event_id::kGroupExplorerNotify,
                                        MakeEventDelegate(this, &CListItemUI::OnRefreshRequest));
    m_subscribed = true;
    // A kind that has no count under a chapter shows none, rather than a 0 nothing would change.
    if (m_chapterCount) {
      m_chapterCount->SetText(L"0");
      if (!HasChapterCount()) m_chapterCount->SetVisible(false);
    }
    if (!HasChapterCount() && m_separator) m_separator->SetVisible(false);
    if (m_totalCount) m_totalCount->SetVisible(false);
    if (m_countContainer) {
      // The order matters, since each insertion moves the later children. With three children, the
      // total's animation goes to the end at 3 and the chapter's to 1; the other way round, the
      // total's would land in front of the third child.
      m_totalLoading = MakeLoadingAnimation(3);
      m_chapterLoading = MakeLoadingAnimation(1);
    }
    // Comes after the animations are made, because StartLoading does nothing without one.
    RefreshTotalCount();
  } else if (IsDriveKind()) {
    if (m_chapterCount) m_chapterCount->SetVisible(false);
    if (m_countContainer) m_driveLoading = MakeLoadingAnimation(1);
  }
  if (m_kind == k3DKind) SetVisible(false);
}

CGifAnimUI* CListItemUI::MakeLoadingAnimation(int position) { return AddLoadingAnimation(m_countContainer, position); }

void CListItemUI::StartLoading(CGifAnimUI* animation, DuiLib::CLabelUI* label) {
  // Without an animation the label stays as it is, rather than vanishing with nothing in its
  // place.
  if (!animation) return;
  if (label) label->SetVisible(false);
  animation->SetVisible(true);
  animation->PlayGif();
}

// Leaves the label hidden; the caller decides whether it appears, which for the chapter count
// happens only after a good answer.
void CListItemUI::StopLoading(CGifAnimUI* animation) {
  if (!animation) return;
  animation->StopGif();
  animation->SetVisible(false);
}

// The label must not be null. Its visibility is left alone, so a hidden total gets its text and
// width without appearing.
void CListItemUI::ShowCount(DuiLib::CLabelUI* label, int count) {
  const std::wstring text = std::to_wstring(count);
  if (m_pManager) {
    RECT box{0, 0, kCountBoxWidth, 0};
    MeasureText(label, m_pManager->GetPaintDC(), label->GetFont(), box, text.c_str());
    label->SetFixedWidth(box.right - box.left);
  }
  label->SetText(text.c_str());
}

// Without a total label the count is neither shown nor cached. A cached count is shown through
// ShowCount instead, so reading the cache does not renew its date.
void CListItemUI::ShowTotal(int count, const SSettingKey* cacheKey) {
  if (!m_totalCount) return;
  ShowCount(m_totalCount, count);
  m_totalFailed = false;
  if (cacheKey) CCountCache::Write(*cacheKey, count, CCountCache::Now());
}

// Tests and clears in one step, so a task is accepted once and a repeated answer is not added
// again. The test for 0 keeps empty slots from matching a task id of 0.
bool CListItemUI::SCountRound::Owns(uint32_t task) {
  for (uint32_t& own : tasks) {
    if (own != 0 && own == task) {
      own = 0;
      return true;
    }
  }
  return false;
}

void CListItemUI::StartRound(SCountRound& round, const std::vector<std::wstring>& queries,
                             bool (CListItemUI::*done)(void*)) {
  // Cancelling has to come before the reset, which erases the ids. After it, a late answer to an
  // old task finds no matching slot and is ignored.
  for (uint32_t task : round.tasks) CancelTask(task);
  round = {};
  // The round has four slots; queries beyond them would not be sent.
  for (size_t i = 0; i < queries.size() && i < round.tasks.size(); ++i) {
    round.tasks[i] = ZVCloudDownload(queries[i], MakeLiveHttpDelegate(this, done), this, true);
    if (m_kind == k3DKind) GivePriority(round.tasks[i]);
  }
}

// Returns the sum only with the answer that completes the round. For assets answering 5, 3, 2 and
// 7, the first three calls return nothing and the fourth returns 17. The caller's `failed` is only
// ever set to true here, so it must start as false.
std::optional<int> CListItemUI::TakeAnswer(SCountRound& round, const CDownloadResult& reply, bool& failed) {
  if (!round.Owns(reply.taskId)) return std::nullopt;
  // A failed answer counts as a reply too; otherwise the round would never complete and its
  // animation would play on.
  ++round.replies;
  if (reply.code != 0) {
    failed = true;
  } else {
    round.sum += TotalOf(reply);
  }
  // The 4 must equal the number of kinds in AssetKinds; with more queries than that the round
  // would end early, with fewer it would never end.
  const bool complete = round.replies == (m_kind == kAssetsKind ? 4 : 1);
  if (!complete || reply.code != 0) return std::nullopt;
  return round.sum;
}

void CListItemUI::RefreshTotalCount() {
  const SCategoryCount* count = FindCategoryCount(m_kind);
  // Only a kind that is counted shows the animation: nothing would stop it otherwise.
  if (!count) return;
  StartLoading(m_totalLoading, m_totalCount);
  // A fresh cached count ends the refresh without any request and clears the failure flag. The key
  // is used unchecked, as each table row has one.
  if (std::optional<int> cached = CCountCache::Read(*count->cacheKey, CCountCache::Now())) {
    StopLoading(m_totalLoading);
    if (m_totalCount) ShowCount(m_totalCount, *cached);
    m_totalFailed = false;
    return;
  }
  std::vector<std::wstring> queries;
  if (m_kind == kAssetsKind) {
    // The assets row has no builder of its own, so the queries come from the rows of its four
    // parts.
    for (int kind : AssetKinds()) queries.push_back(FindCategoryCount(kind)->total());
  } else {
    queries.push_back(count->total());
  }
  StartRound(m_totalRound, queries, m_kind == kAssetsKind ? &CListItemUI::OnAssetsTotalCount : &CListItemUI::OnTotalCount);
}

bool CListItemUI::OnTotalCount(void* result) { return OnAssetsTotalCount(result); }

// One answer of the total round, for a single count and for the assets sum.
bool CListItemUI::OnAssetsTotalCount(void* result) {
  bool failed = false;
  const int before = m_totalRound.replies;
  std::optional<int> total = TakeAnswer(m_totalRound, ResultOf(result), failed);
  // TakeAnswer also returns nothing for an incomplete or failed round, so only the unchanged reply
  // count shows that the answer belonged to another round.
  if (m_totalRound.replies == before) return true;  // not this round's
  if (failed) m_totalFailed = true;
  if (m_totalRound.replies < (m_kind == kAssetsKind ? 4 : 1)) return true;
  // Reached once per round, whether the last answer was good or not, so the animation stops after
  // a failure as well.
  StopLoading(m_totalLoading);
  if (total) ShowTotal(*total, FindCategoryCount(m_kind)->cacheKey);
  return true;
}

// True for assets although their own row has no chapter builder, because each of the four parts
// has one. False for kind 8 and for kinds without a row.
bool CListItemUI::HasChapterCount() const {
  const SCategoryCount* count = FindCategoryCount(m_kind);
  return count && (count->chapter || m_kind == kAssetsKind);
}

void CListItemUI::RefreshChapterCount(const std::wstring& chapter) {
  const SCategoryCount* count = FindCategoryCount(m_kind);
  // Past this check `count` is not null, and for kinds other than assets its chapter builder is
  // set, so both are used below without a test.
  if (!HasChapterCount()) return;
  StartLoading(m_chapterLoading, m_chapterCount);
  std::vector<std::wstring> queries;
  if (m_kind == kAssetsKind) {
    for (int kind : AssetKinds()) queries.push_back(FindCategoryCount(kind)->chapter(chapter));
  } else {
    queries.push_back(count->chapter(chapter));
  }
  StartRound(m_chapterRound, queries,
             m_kind == kAssetsKind ? &CListItemUI::OnAssetsChapterCount : &CListItemUI::OnChapterCount);
}

bool CListItemUI::OnChapterCount(void* result) { return OnAssetsChapterCount(result); }

// One answer of the chapter round, for a single count and for the assets sum.
bool CListItemUI::OnAssetsChapterCount(void* result) {
  bool failed = false;
  const int before = m_chapterRound.replies;
  std::optional<int> count = TakeAnswer(m_chapterRound, ResultOf(result), failed);
  if (m_chapterRound.replies == before) return true;  // superseded by a newer round
  // Stays set until a round delivers a count, so later clicks keep asking.
  if (failed) m_chapterFailed = true;
  if (m_chapterRound.replies < (m_kind == kAssetsKind ? 4 : 1)) return true;
  StopLoading(m_chapterLoading);
  // After a failed last answer the label stays hidden as StartLoading left it, instead of showing
  // the number of the previous chapter.
  if (count && m_chapterCount) {
    ShowCount(m_chapterCount, *count);
    m_chapterCount->SetVisible(true);
    m_chapterFailed = false;
  }
  return true;
}

bool CListItemUI::OnChapterChanged(SEventRecord* record) {
  auto* stream = record ? reinterpret_cast<CByteStream*>(record->first) : nullptr;
  if (!stream) return true;
  // Another subscriber may already have read the same stream, so it is rewound before the chapter
  // is read.
  stream->position = 0;
  RefreshChapterCount(stream->ReadWString());
  return true;
}

// Asks for the chapter that is current now, not the one whose request failed. The flags are not
// cleared here: a second click before the answer cancels the running retry and starts another.
void CListItemUI::RetryFailedCounts() {
  if (m_chapterFailed) RefreshChapterCount(GetCurrentChapterGuid());
  if (m_totalFailed) RefreshTotalCount();
}

bool CListItemUI::OnRefreshRequest(SEventRecord*) {
  RetryFailedCounts();
  return true;
}

void CListItemUI::SetLabelColor(DuiLib::CLabelUI* label, DWORD color) {
  if (label) label->SetTextColor(color);
}

// The chapter count has a selected colour of its own; the other three labels share one. Controls
// the skin leaves out are null and are skipped by SetLabelColor.
void CListItemUI::Recolor() {
  const bool selected = IsSelected();
  const DWORD text = selected ? m_selectedTextColor : m_textColor;
  SetLabelColor(m_content, text);
  SetLabelColor(m_separator, text);
  SetLabelColor(m_totalCount, text);
  SetLabelColor(m_chapterCount, selected ? m_selectedCountTextColor : m_textColor);
}

bool CListItemUI::Select(bool select) {
  // When the base refuses the change, icon, name and colours stay as they were and the caller
  // learns of it.
  if (!DuiLib::CListContainerElementUI::Select(select)) return false;
  // The icon is held as a plain button; only one that is an option control has a selected state
  // that can follow the row.
  if (auto* option = m_icon ? dynamic_cast<DuiLib::COptionUI*>(m_icon) : nullptr) option->Selected(select, false);
  if (m_renameAllowed && m_content) m_content->SetMouseEnabled(select);
  Recolor();
  Invalidate();
  return true;
}

void CListItemUI::DoEvent(DuiLib::TEventUI& event) {
  switch (event.Type) {
    case DuiLib::UIEVENT_BUTTONDOWN:
      if (!IsEnabled()) return;
      // Asks for failed counts on each left press, even when the row is already selected.
      RetryFailedCounts();
      if (GetOwner()) GetOwner()->SelectItem(GetIndex(), true);
      Invalidate();
      if (m_pManager) m_pManager->SendNotify(this, L"itemclick");
      // The left press ends here without reaching the base handler; the release, by contrast, goes
      // through the default case to the base.
      return;
    case DuiLib::UIEVENT_RBUTTONDOWN:
      // Selects the row; the menu waits for the release, so one click is one "itemrclick".
      if (IsEnabled() && GetOwner()) GetOwner()->SelectItem(GetIndex(), true);
      return;
    case DuiLib::UIEVENT_RBUTTONUP:
      if (IsEnabled() && m_pManager) m_pManager->SendNotify(this, L"itemrclick");
      Invalidate();
      break;
    case DuiLib::UIEVENT_MOUSEENTER:
      // Replaces the normal image itself, so the icon looks hot while the mouse is anywhere over
      // the row, selected or not.
      if (m_icon && !m_iconHotImage.IsEmpty()) m_icon->SetNormalImage(m_iconHotImage.Str().c_str());
      if (!IsSelected()) {
        // The cast gives the list one element type, since the name is a button and the others are
        // labels. A selected row keeps its selected colours.
        for (DuiLib::CLabelUI* label : {static_cast<DuiLib::CLabelUI*>(m_content), m_chapterCount, m_separator, m_totalCount}) {
          SetLabelColor(label, m_hotTextColor);
        }
      }
      break;
    case DuiLib::UIEVENT_MOUSELEAVE:
      if (!m_iconNormalImage.IsEmpty()) {
        if (m_icon) m_icon->SetNormalImage(m_iconNormalImage.Str().c_str());
        // Works the colours out from the selection again, because the row may have been selected
        // while the mouse was over it.
        Recolor();
      }
      break;
    default:
      break;
  }
  DuiLib::CListContainerElementUI::DoEvent(event);
}
