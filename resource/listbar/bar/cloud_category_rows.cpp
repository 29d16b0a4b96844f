#include "resource/listbar/bar/cloud_category_rows.h"

#include "app/services/subject_tool_browser.h"
#include "cloud/current/current_chapter.h"
#include "cloud/decode/courseware_list_decoders.h"
#include "cloud/decode/extended_list_decoders.h"
#include "cloud/decode/resource_list_decoders.h"
#include "cloud/lessons/vexa_lesson_list.h"
#include "cloud/lessons/vexa_lesson_paths.h"
#include "cloud/tree/category_tree.h"
#include "cloud/url/resource_query_urls.h"
#include "cloud/url/rights_level.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/explorer/item_explorer_ui.h"
#include "resource/card/card_factory.h"
#include "resource/listbar/bar/subject_tool_catalogue.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/language.h"
#include "platform/win/window_placement.h"
#include "resource/listbar/count_badge.h"

namespace {

constexpr int kQuestions = 6;
constexpr int kInteractiveQuestions = 7;
constexpr int kExperiments = 23;
constexpr int kTemplates = 18;
constexpr int kNewWords = 15;
constexpr int kSubjectTools = 25;
constexpr int k3DResources = 10;
constexpr int kVRResources = 12;
constexpr int kAssets = 13;
constexpr int kCourseware = 1;

CGroupExplorerUI& Group() { return *CGroupExplorerUI::GetInstance(); }

std::wstring QuestionTotal() { return BuildQuestionQueryUrlSimple(L"", L"", 0); }
std::wstring InteractiveQuestionTotal() { return BuildCoursewareObjectQueryUrlSimple(L"", L"", 0); }
std::wstring ExperimentTotal() { return BuildExperimentObjectQueryUrlSimple(L"", L""); }
std::wstring NewWordTotal() { return BuildNewWordQueryUrlSimple(L"", L""); }
std::wstring ThreeDTotal() { return Build3DResourceQueryUrlSimple(L"", L"", 0); }

std::optional<int> ReadLessonTotal(const char* reply, int length) {
  if (reply == nullptr || length <= 0) return std::nullopt;
  return std::max(ParseVexaTotal(reply, length), 0);
}

// The rights level the 3D and VR queries depend on; a change rebuilds them.
bool TakeRightsLevel(int& stored) {
  const int level = CurrentRightsLevel();
  if (level == stored) return false;
  stored = level;
  return true;
}

}  // namespace

void CListCloudListedItem::DoInit() {
  kind = m_kind;
  CListCloudItem::DoInit();
  SetTotalCountUrl(m_total());
  RefreshTotalCount();
}

bool CListCloudListedItem::Decode(const char* reply, int length, CByteStream* list) {
  return m_decoder(reply, list, length);
}

std::wstring CListCloudListedItem::BuildQueryUrl(const std::wstring& chapter, const std::wstring& words,
                                                 const wchar_t*, int offset, int limit, int owner) {
  return m_builder(chapter, words, offset, limit, owner, 0);
}

CListCloudQuestionItem::CListCloudQuestionItem()
    : CListCloudListedItem(kQuestions, &BuildQuestionQueryUrl, &QuestionTotal, &ParseQuestionList) {}

CListCloudCoursewareObjectsItem::CListCloudCoursewareObjectsItem()
    : CListCloudListedItem(kInteractiveQuestions, &BuildCoursewareObjectQueryUrl, &InteractiveQuestionTotal,
                           &ParseCoursewareObjectList) {}

void CListCloudPPTTemplateItem::DoInit() {
  kind = kTemplates;
  CListCloudItem::DoInit();
  SetTotalCountUrl(BuildPPTTemplateQueryUrlSimple(L"", L"", L"", 0));
  RefreshTotalCount();
  BuildQueries();
}

void CListCloudPPTTemplateItem::BuildQueries() {
  SetListUrl(BuildQueryUrl(L"", L"", L"", 0, GetPageSize(), 0));
  SetCurrentCountUrl(BuildQueryUrl(L"", L"", L"", 0, 1, 0));
}

bool CListCloudPPTTemplateItem::OnChapterChanged(SEventRecord*) {
  // Queries built before the category tree existed are empty and would leave the row listing nothing for good.
  if (GetListUrl().empty()) BuildQueries();
  RefreshCurrentCount(L"");
  return true;
}

void CListCloudPPTTemplateItem::OnListUnshown(CByteStream* page, CGrowVerticalLayoutUI* grow) {
  // A further page belongs after cards the page still lacks: the next click shows the whole kept list.
  if (grow && !m_pageFilled) {
    TOwnPageRow::OnListUnshown(page, grow);
    return;
  }
  if (grow) {
    grow->ClearGrowing();
    grow->RemoveGrowButton();
  }
  Group().AddCloudTemplateCards(page, &GrowDelegate(), MorePages(page), grow != nullptr);
  m_pageFilled = true;
}

bool CListCloudPPTTemplateItem::Decode(const char* reply, int length, CByteStream* list) {
  return ParsePPTTemplateList(reply, list, length);
}

std::wstring CListCloudPPTTemplateItem::BuildQueryUrl(const std::wstring&, const std::wstring&, const wchar_t*,
                                                      int offset, int limit, int owner) {
  if (CCategoryTree::Existing() == nullptr) return L"";
  return BuildPPTTemplateQueryUrl(L"", L"", L"", offset, limit, owner, 0);
}

CListCloudNewWordItem::CListCloudNewWordItem()
    : TOwnPageRow(kNewWords, &BuildNewWordQueryUrl, &NewWordTotal, &ParseNewWordList) {}

CListCloudExperimentObjectItem::CListCloudExperimentObjectItem()
    : TOwnPageRow(kExperiments, &BuildExperimentObjectQueryUrl, &ExperimentTotal, &ParseExperimentObjectList) {}

CListCloud3DResourceItem::CListCloud3DResourceItem()
    : CListCloudListedItem(k3DResources, &Build3DResourceQueryUrl, &ThreeDTotal, &Parse3DResourceList) {}

CListCloud3DResourceItem::~CListCloud3DResourceItem() {
  CEventBus::GetInstance()->Unsubscribe(event_id::kThreeDResourceWindow,
                                        MakeEventDelegate(this, &CListCloud3DResourceItem::OnListCountEvent));
}

void CListCloud3DResourceItem::DoInit() {
  CListCloudListedItem::DoInit();
  CEventBus::GetInstance()->Subscribe(event_id::kThreeDResourceWindow,
                                      MakeEventDelegate(this, &CListCloud3DResourceItem::OnListCountEvent));
}

bool CListCloud3DResourceItem::OnLoginChanged(SEventRecord*) {
  if (!TakeRightsLevel(m_rightsLevel)) return true;
  const std::wstring chapter = GetCurrentChapterGuid();
  SetCurrentCountUrl(BuildQueryUrl(chapter, L"", L"", 0, 1, 0));
  SetTotalCountUrl(TotalQuery());
  SetListUrl(BuildQueryUrl(chapter, L"", L"", 0, GetPageSize(), 0));
  RefreshCurrentCount(chapter);
  RefreshTotalCount();
  return true;
}

void CListCloud3DResourceItem::OnCurrentCountAnswer(const SCountAnswer& answer) {
  if (Account(m_currentRound, answer, m_currentAnimation, m_currentRetry) != ERound::kComplete) return;
  m_currentCount = m_currentRound.sum;
  ShowCountText(m_curLabel, m_currentCount);
  if (m_totalCount >= m_currentCount) return;
  m_totalCount = m_currentCount;
  m_totalRetry = false;
  ShowCountText(m_totalLabel, m_totalCount);
}

bool CListCloud3DResourceItem::OnListCountEvent(SEventRecord* record) {
  if (record != nullptr) ShowCountText(m_curLabel, static_cast<int>(record->first));
  return true;
}

void CListCloud3DResourceItem::OnItemClick(DuiLib::TNotifyUI& msg) {
  CGroupExplorerUI& group = Group();
  group.SetTitle(name.c_str());
  group.ShowWindow(true, true);
  group.ShowLayout(EExplorerLayout::kCloud3D);
  if (m_currentRetry) RefreshCurrentCount(GetCurrentChapterGuid());
  FireClick(msg);
}

bool CListCloudSummedItem::OnChapterChanged(SEventRecord* record) {
  auto* stream = record ? reinterpret_cast<CByteStream*>(record->first) : nullptr;
  if (stream == nullptr) return true;
  stream->position = 0;
  RefreshCurrentCount(stream->ReadWString());
  return true;
}

void CListCloudSummedItem::RefreshCurrentCount(const std::wstring& chapter) {
  FreeListCache();
  CListCloudItem::RefreshCurrentCount(chapter);
}

void CListCloudSummedItem::OnItemClick(DuiLib::TNotifyUI& msg) {
  CGroupExplorerUI& group = Group();
  group.SetTitle(name.c_str());
  group.ShowWindow(true, true);
  OpenPage();
  if (m_currentRetry) RefreshCurrentCount(GetCurrentChapterGuid());
  FireClick(msg);
}

const SSettingKey* CListCloudSummedItem::RowCacheKey() {
  if (name.empty()) return nullptr;  // a row without a key keeps nothing
  m_cacheKey.key = name.c_str();
  return &m_cacheKey;
}

void CListCloudAssetsItem::DoInit() {
  kind = kAssets;
  CListCloudSummedItem::DoInit();
  RefreshTotalCounts();
}

std::vector<std::wstring> CListCloudAssetsItem::TotalCountUrls() const { return CurrentCountUrls(L""); }

std::vector<std::wstring> CListCloudAssetsItem::CurrentCountUrls(const std::wstring& chapter) const {
  return {BuildImageQueryUrl(chapter, L"", 0, 1, 0, 0), BuildVolumeQueryUrl(chapter, L"", 0, 1, 0, 0),
          BuildVideoQueryUrl(chapter, L"", 0, 1, 0, 0), BuildFlashQueryUrl(chapter, L"", 0, 1, 0, 0)};
}

void CListCloudAssetsItem::OpenPage() { Group().ShowLayout(EExplorerLayout::kCloudAssets); }

void CListCloudVRResourceItem::DoInit() {
  kind = kVRResources;
  CListCloudSummedItem::DoInit();
  RefreshTotalCount();
}

std::vector<std::wstring> CListCloudVRResourceItem::TotalCountUrls() const {
  return {BuildVRResourceQueryUrl(L"", L"", L"", 0, 1, 0, 0), BuildVRCourseQueryUrl(L"", L"", L"", 0, 1, 0, 0)};
}

void CListCloudVRResourceItem::RefreshTotalCount(int force) {
  m_ignoreCache = force != 0;
  CListCloudSummedItem::RefreshTotalCount(force);
  m_ignoreCache = false;
}

bool CListCloudVRResourceItem::OnChapterChanged(SEventRecord* record) {
  CListCloudSummedItem::OnChapterChanged(record);
  if (IsSelected() && m_shownContentSource != IsVexaSource()) OpenPage();
  return true;
}

bool CListCloudVRResourceItem::OnLoginChanged(SEventRecord*) {
  if (!TakeRightsLevel(m_rightsLevel)) return true;
  RefreshCurrentCount(GetCurrentChapterGuid());
  RefreshTotalCount(1);
  return true;
}

void CListCloudVRResourceItem::OpenPage() {
  m_shownContentSource = IsVexaSource();
  Group().ShowLayout(m_shownContentSource ? EExplorerLayout::kVRInterior : EExplorerLayout::kCloudVR);
}

void CListCloudCourseItem::DoInit() {
  kind = kCourseware;
  CListCloudSummedItem::DoInit();
  RefreshTotalCount();
}

void CListCloudCourseItem::OnItemClick(DuiLib::TNotifyUI& msg) {
  if (m_totalRetry) RefreshTotalCount();
  CListCloudSummedItem::OnItemClick(msg);
}

std::vector<std::wstring> CListCloudCourseItem::TotalCountUrls() const {
  return {BuildCoursewareQueryUrl(L"", L"", 0, 1, 0, 0), BuildEBookQueryUrl(L"", L"", 0, 1, 0, 0)};
}

bool CListCloudCourseItem::CurrentFromContentSource() const { return IsVexaSource(); }

std::vector<std::wstring> CListCloudCourseItem::CurrentCountUrls(const std::wstring& chapter) const {
  if (IsVexaSource()) return {BuildVexaTextbookLessonsUrl(chapter, L"", 0, 1)};
  return {BuildCoursewareQueryUrl(chapter, L"", 0, 1, 0, 0), BuildEBookQueryUrl(GetCurrentBookGuid(), L"", 0, 1, 0, 0)};
}

CountReader CListCloudCourseItem::CountReaderOf(int which) const {
  return which == kCurrentCount && IsVexaSource() ? &ReadLessonTotal : &ReadTotalCount;
}

void CListCloudCourseItem::OpenPage() { Group().ShowLayout(EExplorerLayout::kCloudCourse); }

namespace {

// A tool card's size in the tool list.
constexpr int kToolCardHeight = 173;
constexpr int kToolCardContentHeight = 147;
constexpr int kToolCardWidth = 250;
constexpr int kToolCardLeft = 25;

std::wstring CurrentSubjectCode() {
  const CCategoryTree* tree = CCategoryTree::Existing();
  return tree ? tree->GetSubjectCode() : std::wstring();
}

void HideItemExplorer() {
  CItemExplorerUI* items = CItemExplorerUI::GetInstance();
  if (items->GetHWND() && ::IsWindowVisible(items->GetHWND())) items->ShowWindow(false, true);
}

}  // namespace

void CListCloudSubjectToolItem::DoInit() {
  CListCloudItem::DoInit();
  kind = kSubjectTools;
  DuiLib::CContainerUI* page = Group().SubjectToolPage();
  if (!page) return;
  m_toolList = dynamic_cast<DuiLib::CContainerUI*>(page->FindSubControl(L"subject_tool_list"));
  m_resless = dynamic_cast<DuiLib::CContainerUI*>(page->FindSubControl(L"subjecttoolcontent_resless"));
  if (DuiLib::CControlUI* more = page->FindSubControl(L"btn_watch_more")) {
    more->OnNotify += DuiLib::CDelegate(this, [this](void* param) { return OnWatchMoreEvent(param); });
  }
}

bool CListCloudSubjectToolItem::OnWatchMoreEvent(void* param) {
  const auto* msg = static_cast<const DuiLib::TNotifyUI*>(param);
  if (msg && msg->pSender && msg->sType == L"click") SubjectToolBrowserSlot::Get().Show();
  return true;
}

void CListCloudSubjectToolItem::OnItemClick(DuiLib::TNotifyUI& msg) {
  const std::wstring subject = CurrentSubjectCode();
  if (subject.empty()) return;
  m_subjectCode = subject;
  const bool clicked = msg.sType == L"itemclick";
  if (clicked) {
    HideItemExplorer();
    CGroupExplorerUI& group = Group();
    group.StopLoading();
    group.ShowWindow(true, true);
    group.ShowSubjectToolPage();
    FireClick(msg);
  }
  if (clicked || IsSelected()) {
    const std::wstring subjectName = SubjectToolConfigSlot::Get().FindToolEntry(subject);
    const std::wstring title = subjectName.empty() ? name : name + L"-" + subjectName;
    Group().SetTitle(title.c_str());
  }
  if (!m_toolList || m_toolList->GetCount() != 0) return;
  FillToolList(subject);
  if (clicked) return;
  ShowCountText(m_totalLabel, SubjectToolConfigSlot::Get().GetToolCount());
  m_currentCount = m_toolList->GetCount();
  ShowCountText(m_curLabel, m_currentCount);
}

void CListCloudSubjectToolItem::FillToolList(const std::wstring& subjectCode) {
  std::vector<ModelHandle<CSubjectToolModel>> tools;
  SubjectToolConfigSlot::Get().FindTool(subjectCode, tools);
  ShowResless(tools.empty());
  for (const ModelHandle<CSubjectToolModel>& tool : tools) {
    if (!tool || !tool->hasEditor || !m_toolList) continue;
    // A card reads its tool and never changes it: each takes a copy of its own.
    CResourceModelItemUI* card = CreateResourceModelItem(ModelHandle<IModel>(new CSubjectToolModel(*tool.Get())));
    if (!card) continue;
    m_toolList->Add(card);
    card->SetFixedHeight(kToolCardHeight);
    if (DuiLib::CControlUI* content = card->FindSubControl(L"content")) content->SetFixedHeight(kToolCardContentHeight);
    card->SetFixedWidth(kToolCardWidth);
    card->SetPadding(RECT{kToolCardLeft, 0, 0, 0});
  }
}

void CListCloudSubjectToolItem::ShowResless(bool show) {
  if (!m_resless) return;
  m_resless->SetVisible(show);
  if (DuiLib::CControlUI* label = m_resless->FindSubControl(L"lb_subjecttoolcontent_resless")) {
    const std::wstring text = L"{f 160000}{c #7F7F7F}" + DuiLib::CLanguage::GetText(123057).Str() +
                              L"{/c}{c #6B8F2F}" + DuiLib::CLanguage::GetText(9050).Str() + L"{/c}{/f}";
    label->SetText(text.c_str());
  }
}

bool CListCloudSubjectToolItem::OnChapterChanged(SEventRecord*) {
  const std::wstring subject = CurrentSubjectCode();
  if (subject.empty() || subject == m_subjectCode) return true;
  HideItemExplorer();
  if (m_toolList) m_toolList->RemoveAll();
  DuiLib::TNotifyUI none{};
  OnItemClick(none);
  return true;
}
