// The guide's course choice: what it reads from the trees, what it asks the
// resource platform for where they lack a level, how it restores a saved
// course, and what it writes when the teacher completes it.
#include <algorithm>

#include "account/client/reply_tickets.h"
#include "app/controls/option_button_controls.h"
#include "app/settings/app_settings.h"
#include "app/settings/setting_keys.h"
#include "cloud/cloud_request.h"
#include "cloud/current/current_chapter.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/chapter_tree.h"
#include "cloud/tree/tree_answers.h"
#include "cloud/url/resource_query_urls.h"
#include "core/files/profile_file.h"
#include "core/text/program_paths.h"
#include "misc/guide/guide_dialog_ui.h"
#include "net/download_result.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window_placement.h"

namespace {

constexpr const wchar_t* kFirstGrade = L"$ON020100";
constexpr const wchar_t* kContentPhase = L"$ON060000";
constexpr const wchar_t* kGradelessPhase = L"$ON040000";
constexpr DWORD kParseFailColor = 0xff000001;
constexpr size_t kShortValue = 127;
constexpr size_t kRecordLimit = 1023;
constexpr size_t kFieldLimit = 259;
constexpr int kMaterialCount = 20;
constexpr UINT kCompletedMs = 2000;
// Set once a guide that opened itself has told the teacher the cloud was out of reach.
constexpr SSettingKey kOfflineNoticeShown{L"config", L"OfflineNoticeShown", L""};

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

// The course keys live in the program folder's file, where the course reader finds them.
CProfileFile CourseConfig() { return CProfileFile(ProgramPath(L"Setting\\Config.ini")); }

std::wstring Setting(const SSettingKey& key, size_t limit) {
  return CourseConfig().GetString(key.section, key.key, key.defaultValue).substr(0, limit);
}

void Write(const SSettingKey& key, const std::wstring& value) { CourseConfig().WriteString(key.section, key.key, value); }

bool EqualsNoCase(const std::wstring& a, const wchar_t* b) {
  const std::wstring other(b);
  return a.size() == other.size() &&
         std::equal(a.begin(), a.end(), other.begin(), [](wchar_t x, wchar_t y) { return towlower(x) == towlower(y); });
}

std::vector<std::wstring> SplitRecord(const std::wstring& record) {
  std::vector<std::wstring> fields;
  size_t start = 0;
  for (;;) {
    const size_t slash = record.find(L'/', start);
    fields.push_back(record.substr(start, slash == std::wstring::npos ? std::wstring::npos : slash - start)
                         .substr(0, kFieldLimit));
    if (slash == std::wstring::npos) break;
    start = slash + 1;
  }
  return fields;
}

std::wstring Stored(const CAutoResizeOptionUI* option) { return option ? option->GetTextString() : std::wstring(); }

const CCategoryNode* NodeOf(const CAutoResizeOptionUI* option) {
  return option ? reinterpret_cast<const CCategoryNode*>(option->GetTag()) : nullptr;
}

}  // namespace

uint32_t CGuideDialogUI::Request(const std::wstring& path, bool (CGuideDialogUI::*answer)(const CDownloadResult*)) {
  void* ticket = IssueReplyTicket(this, [this, answer](const CDownloadResult* reply) { return (this->*answer)(reply); });
  const uint32_t task = ZVCloudDownload(path, TicketedCompletion(), ticket, true);
  if (task != 0) {
    m_mainTask = task;
    m_tasks.push_back(task);
  }
  return task;
}

void CGuideDialogUI::QueueRootRequests() {
  ShowLoading();
  m_received = 0;
  m_expected = 1;
  m_schoolAnswer.clear();
  m_contentAnswer.clear();
  const bool contentSource = GetAppSettings()->vexaEnabled != 0;
  if (contentSource) m_expected = 2;
  for (bool content : {false, true}) {
    if (content && !contentSource) break;
    void* ticket = IssueReplyTicket(this, [this, content](const CDownloadResult* reply) {
      return OnRelationsAnswer(reply, content);
    });
    const std::wstring path = content ? BuildVexaCategoryRelationsUrl(L"", L"") : BuildCategoryRelationsUrl(L"", L"");
    const uint32_t task = ZVCloudDownload(path, TicketedCompletion(), ticket, true);
    if (task == 0) {
      // Not queued: it counts as a failed answer, so the reading still ends.
      OnRelationsAnswer(nullptr, content);
      continue;
    }
    (content ? m_secondTask : m_mainTask) = task;
    m_tasks.push_back(task);
  }
}

void CGuideDialogUI::PrepareShow(bool reopened) {
  m_reopened = reopened ? 1 : 0;
  const auto show = [this](const wchar_t* name, bool visible) {
    if (auto* control = Find(name)) control->SetVisible(visible);
  };
  if (reopened) {
    show(L"GuideTopClose", true);
    show(L"confirmLayout", false);
    show(L"firstSelectTitle", false);
    show(L"switchTitle", true);
    RestoreSavedSelection();
    return;
  }
  show(L"GuideTopCloseLater", true);
  show(L"firstSelectTitle", true);
  show(L"switchTitle", false);
  QueueRootRequests();
}

void CGuideDialogUI::FailRootReading(DWORD color) {
  if (auto* text = Find<DuiLib::CLabelUI>(L"InitText")) {
    text->SetText(Text(116009).c_str());
    if (color != 0) text->SetTextColor(color);
  }
  if (auto* area = Find(L"InitShowWindow")) area->SetVisible(true);
  HideLoading();
  if (m_revealed) return;
  // A guide that opened itself says once that the cloud is out of reach; told
  // already, it goes without a word and comes back at a start that reaches it.
  if (!::IsWindowVisible(GetHWND()) && !Setting(kOfflineNoticeShown, kShortValue).empty()) {
    Close();
    return;
  }
  Write(kOfflineNoticeShown, L"true");
  ShowOfflineNotice();
}

void CGuideDialogUI::RetryRootReading(bool fromNotice) {
  if (fromNotice) {
    if (auto* text = Find<DuiLib::CLabelUI>(L"OfflineText")) text->SetText(Text(116043).c_str());
    if (auto* retry = Find(L"OfflineRetry")) retry->SetEnabled(false);
  }
  if (auto* area = Find(L"InitShowWindow")) area->SetVisible(false);
  QueueRootRequests();
}

bool CGuideDialogUI::OnRelationsAnswer(const CDownloadResult* reply, bool contentSource) {
  const bool arrived = reply != nullptr && reply->code == 0 && reply->data != nullptr;
  std::string& slot = contentSource ? m_contentAnswer : m_schoolAnswer;
  slot = arrived ? std::string(reply->data, reply->length) : std::string();
  if (++m_received != m_expected) return true;
  const bool withContent = m_expected == 2;
  if (m_schoolAnswer.empty() || (withContent && m_contentAnswer.empty())) {
    FailRootReading(0);
    return false;
  }
  CCategoryTree* tree = nullptr;
  if (!ParseCategoryRelationsAnswer(m_schoolAnswer.data(), &tree, static_cast<int>(m_schoolAnswer.size()), 0) ||
      tree == nullptr ||
      (withContent && !ParseCategoryRelationsAnswer(m_contentAnswer.data(), &tree,
                                                    static_cast<int>(m_contentAnswer.size()), 1))) {
    FailRootReading(kParseFailColor);
    return false;
  }
  m_categories = tree;
  m_grade = kFirstGrade;
  if (!m_revealed) RevealGuide();
  HideLoading();
  m_default = !EqualsNoCase(Setting(setting::kDefaultSetting, kShortValue), L"false");
  Write(setting::kCourseRecord, L"");
  FillOrFetchCourseLists(m_grade, L"", L"", L"", false);
  return true;
}

void CGuideDialogUI::RestoreSavedSelection() {
  m_categories = CCategoryTree::Existing();
  const std::wstring saved = Setting(setting::kDefaultSetting, kShortValue);
  m_default = saved.empty() || EqualsNoCase(saved, L"true");
  // Nothing was ever read (a start without the cloud): the teacher who opens the guide gets the courses read now.
  if (m_categories == nullptr) {
    QueueRootRequests();
    return;
  }
  m_grade = m_categories->GetGradeCode();
  m_subject = m_categories->GetSubjectCode();
  m_edition = m_categories->GetEditionCode();
  m_subEdition = m_categories->GetSubEditionCode();
  if (m_subject.empty() || m_edition.empty() || m_subEdition.empty()) {
    std::vector<std::wstring> fields = SplitRecord(Setting(setting::kCourseRecord, kRecordLimit));
    std::wstring source;
    if (fields.size() == 6) {
      source = fields.front();
      fields.erase(fields.begin());
    }
    fields.resize(5);
    if (fields[1].empty()) fields[1] = kFirstGrade;
    if (source != L"Vexa") {
      SetVexaSource(false);
      m_categories->SetGradeCode(m_grade = fields[1]);
      m_categories->SetSubjectCode(m_subject = fields[2]);
      m_categories->SetEditionCode(m_edition = fields[3]);
      m_categories->SetSubEditionCode(m_subEdition = fields[4]);
    } else if (GetAppSettings()->vexaEnabled != 0) {
      SetVexaSource(true);
    } else {
      SetVexaSource(false);
      m_categories->SetGradeCode(m_grade = kFirstGrade);
      m_subject.clear();
      m_edition.clear();
      m_subEdition.clear();
      Write(setting::kCourseRecord, L"");
    }
  }
  FillOrFetchCourseLists(m_grade, m_subject, m_edition, m_subEdition, true);
}

void CGuideDialogUI::ClearLists() {
  if (auto* area = Find(L"InitShowWindow")) area->SetVisible(false);
  for (int level : {0, 2, 4, 6}) m_rowHeights[level] = 43;
  for (int level : {1, 3, 5, 7}) {
    if (auto* list = List(level)) list->RemoveAll();
  }
  std::fill(std::begin(m_selected), std::end(m_selected), nullptr);
}

void CGuideDialogUI::FillOrFetchCourseLists(const std::wstring& grade, const std::wstring& subject,
                                            const std::wstring& edition, const std::wstring& subEdition,
                                            bool fetchWhenIncomplete) {
  const bool complete = !subject.empty() && !edition.empty() && !subEdition.empty();
  if (!complete && fetchWhenIncomplete) {
    QueueRootRequests();
    return;
  }
  ClearLists();
  if (m_categories == nullptr) m_categories = CCategoryTree::Existing();
  if (m_categories == nullptr || m_categories->Root() == nullptr || m_categories->Root()->firstChild == nullptr) return;
  BuildGradePage(m_categories->Root()->firstChild, grade);
  const CCategoryNode* gradeNode = m_categories->FindNodeByPath(m_categories->GetPhaseCode(), grade, L"", L"", L"");
  if (gradeNode != nullptr && gradeNode->firstChild == nullptr && m_selected[0] != nullptr) {
    // The answer held no levels below the chosen grade, and a click on a chosen grade does nothing: the guide
    // asks for them itself, or the teacher could never list its subjects.
    const std::wstring path = m_schoolSource ? BuildCategoryRelationsUrl(grade, L"") : BuildVexaCategoryRelationsUrl(grade, L"");
    Request(path, &CGuideDialogUI::OnPreselectedGradeAnswer);
    ShowLoading();
    return;
  }
  if (gradeNode == nullptr || gradeNode->firstChild == nullptr) return;
  // Each level lists the children of the chosen node of the level above, or of its first node.
  const auto chosen = [](const CCategoryNode* first, const std::wstring& code) {
    if (code.empty()) return first;
    for (const CCategoryNode* at = first; at != nullptr; at = at->nextSibling) {
      if (at->code == code) return at;
    }
    return static_cast<const CCategoryNode*>(nullptr);
  };
  BuildOptionList(gradeNode->firstChild, m_rowHeights[3], ListLayout(3), List(3), L"CourseSubject", 3, subject, false);
  const CCategoryNode* subjectNode = chosen(gradeNode->firstChild, subject);
  if (subjectNode == nullptr || subjectNode->firstChild == nullptr) return;
  BuildOptionList(subjectNode->firstChild, m_rowHeights[5], ListLayout(5), List(5), L"CourseEdition", 5, edition,
                  false);
  const CCategoryNode* editionNode = chosen(subjectNode->firstChild, edition);
  if (editionNode == nullptr || editionNode->firstChild == nullptr) return;
  BuildOptionList(editionNode->firstChild, m_rowHeights[7], ListLayout(7), List(7), L"CourseSubEdition", 7,
                  subEdition, false);
  SetStepIndicator(0);
  if (!subject.empty()) SetStepIndicator(1);
  if (!edition.empty()) {
    SetStepIndicator(2);
  } else {
    ResetOptionList(List(5), false);
    ResetOptionList(List(7), false);
  }
  if (!subEdition.empty()) {
    SetStepIndicator(3);
  } else {
    ResetOptionList(List(7), false);
  }
  RestoreChapterChain();
}

void CGuideDialogUI::RestoreChapterChain() {
  if (m_chainRestored) return;
  m_chainRestored = true;
  m_programChapters = GetChapterTree();
  m_chapters = m_programChapters;
  if (m_chapters == nullptr) return;
  const std::wstring current = GetCurrentChapterGuid();
  std::vector<const CChapterNode*> chain;
  for (const CChapterNode* at = m_chapters->FindNodeByGuid(current); at != nullptr && at->parent != nullptr;
       at = at->parent) {
    chain.push_back(at);
  }
  if (chain.empty()) return;
  for (auto at = chain.rbegin(); at != chain.rend(); ++at) BuildChapterPage((*at)->parent, current);
  m_chapterGuid = current;
  GoToPage(static_cast<int>(chain.size()), false, false, false);
  m_reachedPages = static_cast<int>(chain.size()) + 1;
  m_reachedChanged = true;
  RebuildTabBar();
}

std::wstring CGuideDialogUI::FindPhaseOfGrade(const std::wstring& grade) const {
  if (m_categories == nullptr || m_categories->Root() == nullptr) return std::wstring();
  for (const CCategoryNode* phase = m_categories->Root()->firstChild; phase; phase = phase->nextSibling) {
    for (const CCategoryNode* child = phase->firstChild; child; child = child->nextSibling) {
      if (child->code == grade) return phase->code;
    }
  }
  return std::wstring();
}

void CGuideDialogUI::OnCourseOptionClick(CAutoResizeOptionUI* option) {
  const std::wstring group = option->GetGroup().GetData();
  if (group == L"CourseGrade") {
    OnGradeClick(option);
  } else if (group == L"CourseSubject") {
    OnSubjectClick(option);
  } else if (group == L"CourseEdition") {
    OnEditionClick(option);
  } else if (group == L"CourseSubEdition") {
    OnSubEditionClick(option);
  }
}

void CGuideDialogUI::OnGradeClick(CAutoResizeOptionUI* option) {
  if (option == m_selected[0] || m_categories == nullptr) return;
  const CCategoryNode* phase = NodeOf(option) ? NodeOf(option)->parent : nullptr;
  if (phase == nullptr) return;
  m_schoolSource = phase->code == kContentPhase ? 0 : 1;
  m_categories->SetPhaseCode(phase->code);
  m_selected[1] = nullptr;
  const std::wstring grade = Stored(option);
  const CCategoryNode* node = m_categories->FindNodeByPath(phase->code, grade, L"", L"", L"");
  if (node != nullptr && node->firstChild != nullptr) {
    List(3)->RemoveAll();
    BuildOptionList(node->firstChild, m_rowHeights[3], ListLayout(3), List(3), L"CourseSubject", 3, L"", true);
    SetStepIndicator(0);
    ResetOptionList(List(5), false);
    ResetOptionList(List(7), false);
  } else {
    const std::wstring path = m_schoolSource ? BuildCategoryRelationsUrl(grade, L"")
                                             : BuildVexaCategoryRelationsUrl(grade, L"");
    Request(path, &CGuideDialogUI::OnGradeRelationsAnswer);
    ShowLoading();
  }
  m_selected[0] = option;
  ResetTabBar();
  EnableNextStep(false);
}

void CGuideDialogUI::OnSubjectClick(CAutoResizeOptionUI* option) {
  if (option == m_selected[1] || m_categories == nullptr) return;
  m_selected[2] = nullptr;
  const std::wstring phase = m_categories->GetPhaseCode();
  const CCategoryNode* node = m_categories->FindNodeByPath(phase, Stored(m_selected[0]), Stored(option), L"", L"");
  if (node != nullptr && node->firstChild != nullptr) {
    List(5)->RemoveAll();
    BuildOptionList(node->firstChild, m_rowHeights[5], ListLayout(5), List(5), L"CourseEdition", 5, L"", true);
    SetStepIndicator(1);
    ResetOptionList(List(7), false);
  } else {
    const std::wstring path = m_schoolSource ? BuildCategoryRelationsUrl(Stored(m_selected[0]), Stored(option))
                                             : BuildVexaCategoryRelationsUrl(Stored(m_selected[0]), Stored(option));
    Request(path, &CGuideDialogUI::OnSubjectRelationsAnswer);
    ShowLoading();
  }
  m_selected[1] = option;
  ResetTabBar();
  EnableNextStep(false);
}

void CGuideDialogUI::OnEditionClick(CAutoResizeOptionUI* option) {
  if (option == m_selected[2] || m_categories == nullptr) return;
  List(7)->RemoveAll();
  m_selected[3] = nullptr;
  const CCategoryNode* node = m_categories->FindNodeByPath(m_categories->GetPhaseCode(), Stored(m_selected[0]),
                                                           Stored(m_selected[1]), Stored(option), L"");
  if (node != nullptr && node->firstChild != nullptr) {
    BuildOptionList(node->firstChild, m_rowHeights[7], ListLayout(7), List(7), L"CourseSubEdition", 7, L"", true);
    List(7)->SetVisible(true);
  } else {
    List(7)->SetVisible(false);
  }
  SetStepIndicator(2);
  m_selected[2] = option;
  ResetTabBar();
  EnableNextStep(false);
}

void CGuideDialogUI::OnSubEditionClick(CAutoResizeOptionUI* option) {
  EnableNextStep(true);
  SetStepIndicator(3);
  const std::wstring phase = m_categories ? m_categories->GetPhaseCode() : std::wstring();
  const std::wstring grade = Stored(m_selected[0]);
  const std::wstring subject = Stored(m_selected[1]);
  const std::wstring edition = Stored(m_selected[2]);
  const std::wstring path =
      m_schoolSource ? BuildTeachingMaterialQueryUrl(phase, grade, subject, edition, Stored(option), 0, kMaterialCount)
                     : BuildVexaTeachingMaterialQueryUrl(phase, grade, subject, edition, Stored(option), 0,
                                                         kMaterialCount);
  m_selected[3] = option;
  Request(path, &CGuideDialogUI::OnTeachingMaterialAnswer);
  ShowLoading();
}

void CGuideDialogUI::FailRequest(int text) {
  ShowResultTip(Text(text), true, L"");
  HideLoading();
}

bool CGuideDialogUI::OnGradeRelationsAnswer(const CDownloadResult* reply) {
  if (reply == nullptr || reply->code != 0 || reply->data == nullptr || m_categories == nullptr ||
      !ParseCategoryRelationsLevelAnswer(reply->data, static_cast<int>(reply->length), m_categories->GetPhaseCode(),
                                         Stored(m_selected[0]), L"", L"")) {
    FailRequest(116005);
    return false;
  }
  ::PostMessage(GetHWND(), kGradeLevelArrived, 0, 0);
  return true;
}

bool CGuideDialogUI::OnSubjectRelationsAnswer(const CDownloadResult* reply) {
  if (reply == nullptr || reply->code != 0 || reply->data == nullptr || m_selected[1] == nullptr ||
      m_categories == nullptr ||
      !ParseCategoryRelationsLevelAnswer(reply->data, static_cast<int>(reply->length), m_categories->GetPhaseCode(),
                                         Stored(m_selected[0]), Stored(m_selected[1]), L"")) {
    FailRequest(116005);
    return false;
  }
  ::PostMessage(GetHWND(), kSubjectLevelArrived, 0, 0);
  return true;
}

bool CGuideDialogUI::OnPreselectedGradeAnswer(const CDownloadResult* reply) {
  const std::wstring grade = Stored(m_selected[0]);
  if (reply == nullptr || reply->code != 0 || reply->data == nullptr || m_categories == nullptr ||
      !ParseCategoryRelationsLevelAnswer(reply->data, static_cast<int>(reply->length), m_categories->GetPhaseCode(),
                                         grade, L"", L"")) {
    FailRequest(116005);
    return false;
  }
  HideLoading();
  const CCategoryNode* node = m_categories->FindNodeByPath(m_categories->GetPhaseCode(), grade, L"", L"", L"");
  if (node != nullptr && node->firstChild != nullptr) FillOrFetchCourseLists(grade, L"", L"", L"", false);
  return true;
}

void CGuideDialogUI::OnGradeLevelArrived() {
  const CCategoryNode* node =
      m_categories ? m_categories->FindNodeByPath(m_categories->GetPhaseCode(), Stored(m_selected[0]), L"", L"", L"")
                   : nullptr;
  List(3)->RemoveAll();
  if (node != nullptr && node->firstChild != nullptr) {
    BuildOptionList(node->firstChild, m_rowHeights[3], ListLayout(3), List(3), L"CourseSubject", 3, L"", true);
  } else {
    List(3)->SetVisible(false);
  }
  SetStepIndicator(0);
  ResetOptionList(List(5), false);
  ResetOptionList(List(7), false);
  HideLoading();
}

void CGuideDialogUI::OnSubjectLevelArrived() {
  const CCategoryNode* node = m_categories ? m_categories->FindNodeByPath(m_categories->GetPhaseCode(),
                                                                          Stored(m_selected[0]), Stored(m_selected[1]),
                                                                          L"", L"")
                                           : nullptr;
  List(5)->RemoveAll();
  if (node != nullptr && node->firstChild != nullptr) {
    BuildOptionList(node->firstChild, m_rowHeights[5], ListLayout(5), List(5), L"CourseEdition", 5, L"", true);
  } else {
    List(5)->SetVisible(false);
  }
  SetStepIndicator(1);
  ResetOptionList(List(7), false);
  HideLoading();
}

bool CGuideDialogUI::OnTeachingMaterialAnswer(const CDownloadResult* reply) {
  std::wstring book;
  if (reply == nullptr || reply->code != 0 || reply->data == nullptr ||
      !ParseTeachingMaterialAnswer(reply->data, book, static_cast<int>(reply->length))) {
    FailRequest(116005);
    return false;
  }
  if (book.empty()) {
    FailRequest(116019);
    return false;
  }
  Request(BuildChapterSubitemsUrl(book), &CGuideDialogUI::OnChapterTreeAnswer);
  return true;
}

bool CGuideDialogUI::OnChapterTreeAnswer(const CDownloadResult* reply) {
  if (reply == nullptr || reply->code != 0 || reply->data == nullptr) {
    FailRequest(116005);
    return false;
  }
  m_programChapters = GetChapterTree();
  if (m_ownChapters) {
    m_chapters->Clear();
    delete m_chapters;
  }
  m_chapters = new CChapterTree;
  m_ownChapters = true;
  if (!ParseChapterTreeAnswer(reply->data, static_cast<int>(reply->length), m_chapters) || !m_chapters->Root()) {
    FailRequest(116005);
    return false;
  }
  m_grade = Stored(m_selected[0]);
  m_subject = Stored(m_selected[1]);
  m_edition = Stored(m_selected[2]);
  m_subEdition = Stored(m_selected[3]);
  m_reachedPages = 2;
  const std::wstring current = GetCurrentChapterGuid();
  BuildChapterPage(m_chapters->Root(), m_chapters->FindNodeByGuid(current) ? current : std::wstring());
  HideLoading();
  ShowResultTip(Text(116003), false, Text(116004));
  return true;
}

void CGuideDialogUI::Complete() {
  ShowResultTip(Text(116001), false, Text(116002));
  StopTimer(kChaptersTipTimer);
  std::wstring guid = m_selectedChapter ? m_selectedChapter->GetStoredText() : std::wstring();
  if (m_categories != nullptr) {
    m_categories->SetPhaseCode(FindPhaseOfGrade(m_grade));
    m_categories->SetGradeCode(m_grade);
    m_categories->SetSubjectCode(m_subject);
    m_categories->SetEditionCode(m_edition);
    m_categories->SetSubEditionCode(m_subEdition);
  }
  const int firstCourse = Setting(setting::kChapterGuid, kShortValue).empty() || GetChapterTree() == nullptr;
  if (m_ownChapters) {
    // The program keeps the tree from now on; the guide no longer deletes it.
    AdoptChapterTree(std::unique_ptr<CChapterTree>(m_chapters));
    m_ownChapters = false;
    m_programChapters = m_chapters;
  }
  if (m_default && m_categories != nullptr) {
    SaveCategoryAndChapterCaches();
    const std::wstring record = SourceWord() + L"/" + m_categories->GetPhaseCode() + L"/" +
                                m_categories->GetGradeCode() + L"/" + m_categories->GetSubjectCode() + L"/" +
                                m_categories->GetEditionCode() + L"/" + m_categories->GetSubEditionCode();
    SetVexaSource(m_schoolSource == 0);
    Write(setting::kCourseRecord, record);
    Write(setting::kDefaultSetting, L"true");
    if (Stored(m_selected[0]) == kGradelessPhase) {
      Write(setting::kGradeText, m_selected[0]->GetText().GetData());
    }
  }
  SetCurrentChapter(guid, m_selectedChapter ? m_selectedChapter->GetText().GetData() : L"", firstCourse);
  StopTimer(kCompletedTimer);
  StartTimer(kCompletedTimer, kCompletedMs);
}

void CGuideDialogUI::OnDefaultSettingClick(DuiLib::COptionUI* box) {
  if (box == nullptr) return;
  // The box has toggled already; its state before the click decides.
  const bool wasChecked = !box->IsSelected();
  if (!wasChecked) {
    m_default = true;
    Write(setting::kDefaultSetting, L"true");
    return;
  }
  m_default = false;
  DeleteCategoryCache();
  Write(setting::kCourseRecord, L"");
  Write(setting::kDefaultSetting, L"false");
}
