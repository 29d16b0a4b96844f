#include "misc/panels/chapter_info_ui.h"

#include <algorithm>
#include <vector>

#include "account/login/skin_control.h"
#include "cloud/current/current_chapter.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/chapter_tree.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/helpers/process_singleton.h"
#include "platform/dui/language.h"
#include "platform/win/messages.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_update.h"

namespace {

constexpr int kSeparatorText = 101000;
constexpr int kGradeText = 116012;
constexpr int kGradeShortText = 116014;
constexpr int kFollowLeft = 150;
constexpr const wchar_t* kLevelNames[CChapterInfoUI::kChapterLevels] = {L"chapter", L"section", L"subSection",
                                                                          L"subsubSetion"};

}  // namespace

CChapterInfoUI* CChapterInfoUI::GetInstance() { return ProcessSingleton<CChapterInfoUI>(); }

CChapterInfoUI::CChapterInfoUI() {
  CEventBus::GetInstance()->Subscribe(event_id::kChapterChanged,
                                      MakeEventDelegate(this, &CChapterInfoUI::OnChapterChanged));
}

CChapterInfoUI::~CChapterInfoUI() {
  CEventBus::GetInstance()->Unsubscribe(event_id::kChapterChanged,
                                        MakeEventDelegate(this, &CChapterInfoUI::OnChapterChanged));
}

void CChapterInfoUI::InitWindow() {
  using account_login::RequireControl;
  m_title = &RequireControl<DuiLib::CLabelUI>(m_PaintManager, nullptr, L"title", L"Label");
  m_edition = &RequireControl<DuiLib::CLabelUI>(m_PaintManager, nullptr, L"title1", L"Label");
  for (int i = 0; i < kChapterLevels; ++i) {
    m_levels[i] = &RequireControl<DuiLib::CLabelUI>(m_PaintManager, nullptr, kLevelNames[i], L"Label");
  }
}

bool CChapterInfoUI::OnChapterChanged(SEventRecord*) {
  Refresh();
  return true;
}

bool CChapterInfoUI::Refresh() {
  const CCategoryTree* tree = CCategoryTree::Existing();
  if (tree == nullptr || m_title == nullptr) return true;
  const std::wstring phase = tree->GetPhaseCode(), grade = tree->GetGradeCode(), subject = tree->GetSubjectCode(),
                     edition = tree->GetEditionCode(), subEdition = tree->GetSubEditionCode();
  const CCategoryNode* gradeNode = tree->FindNodeByPath(phase, grade, L"", L"", L"");
  const CCategoryNode* subjectNode = tree->FindNodeByPath(phase, grade, subject, L"", L"");
  const CCategoryNode* editionNode = tree->FindNodeByPath(phase, grade, subject, edition, L"");
  const CCategoryNode* volumeNode = tree->FindNodeByPath(phase, grade, subject, edition, subEdition);
  if (!gradeNode || !subjectNode || !editionNode || !volumeNode) return false;
  std::wstring gradeTitle = GetLocalizedTitle(gradeNode);
  if (gradeTitle == DuiLib::CLanguage::GetText(kGradeShortText).GetData()) {
    gradeTitle = DuiLib::CLanguage::GetText(kGradeText).GetData();
  }
  const std::wstring separator = DuiLib::CLanguage::GetText(kSeparatorText).GetData();
  m_title->SetText((gradeTitle + separator + GetLocalizedTitle(subjectNode) + separator +
                    GetLocalizedTitle(volumeNode)).c_str());
  m_edition->SetText(GetLocalizedTitle(editionNode).c_str());
  ShowChapterPath();
  return true;
}

// The current chapter and its ancestors below the top node, top first; at
// most four levels, the rest of the labels cleared unless none was found.
void CChapterInfoUI::ShowChapterPath() {
  std::vector<const CChapterNode*> path;
  const CChapterTree* chapters = GetChapterTree();
  if (chapters != nullptr) {
    for (const CChapterNode* node = chapters->FindNodeByGuid(GetCurrentChapterGuid());
         node != nullptr && node->Parent() != nullptr; node = node->Parent()) {
      path.push_back(node);
    }
  }
  std::reverse(path.begin(), path.end());
  const int levels = static_cast<int>(path.size());
  for (int i = 0; i < kChapterLevels; ++i) {
    if (i < levels) {
      m_levels[i]->SetText(path[i]->title.c_str());
      m_levels[i]->SetToolTip(path[i]->title.c_str());
    } else if (levels > 0) {
      m_levels[i]->SetText(L"");
    }
  }
  ResizeClient(kWidth, kBaseHeight + kRowHeight * std::max(levels, 3));
}

void CChapterInfoUI::FollowOwner(POINT point) {
  RECT at{};
  GetWindowRect(GetHWND(), &at);
  MoveWindow(GetHWND(), point.x - kFollowLeft, point.y, at.right - at.left, at.bottom - at.top, TRUE);
  RedrawWindow(GetHWND(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  ShowWindow(true, false);
}
