// The login pane's restore of the saved course selection: after the chapter
// service named the teacher's last selection, the category tree is completed
// down to its sub-edition, the book of that path is looked up and its
// chapter tree built. The pane never blocks the login on it: every failure
// ends the walk in CompleteLogin with the selection as it was.
#include <string>

#include "account/client/reply_tickets.h"
#include "account/login/login_window_ui.h"
#include "cloud/cloud_request.h"
#include "cloud/current/current_chapter.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/chapter_tree.h"
#include "cloud/tree/tree_answers.h"
#include "cloud/url/resource_query_urls.h"
#include "net/download_result.h"

namespace {

constexpr int32_t kTeachingMaterialLimit = 20;

bool Arrived(const CDownloadResult* reply) { return reply && reply->code == 0 && reply->data; }

bool HasChildren(const CCategoryNode* node) { return node && node->firstChild; }

}  // namespace

std::unique_ptr<CChapterTree> CLoginWindowUI::TakePendingChapterTree() { return std::move(m_pendingChapterTree); }

bool CLoginWindowUI::SendSelectionRequest(const std::wstring& path,
                                          bool (CLoginWindowUI::*handler)(const CDownloadResult*)) {
  if (!path.empty()) {
    void* ticket =
        IssueReplyTicket(this, [this, handler](const CDownloadResult* reply) { return (this->*handler)(reply); });
    if (ZVCloudDownload(path, TicketedCompletion(), ticket, true) != 0) return true;
  }
  CompleteLogin();
  return false;
}

void CLoginWindowUI::RequestNextSelectionLevel() {
  const SSavedSelection& s = m_savedSelection;
  CCategoryTree& tree = *CCategoryTree::GetInstance();
  if (!HasChildren(tree.FindNodeByPath(s.phaseCode, s.gradeCode, L"", L"", L""))) {
    RequestCategoryLevel(L"", &CLoginWindowUI::OnSubjectsOfGrade);
  } else if (!HasChildren(tree.FindNodeByPath(s.phaseCode, s.gradeCode, s.subjectCode, L"", L""))) {
    RequestCategoryLevel(s.subjectCode, &CLoginWindowUI::OnEditionsOfSubject);
  } else {
    RequestTeachingMaterial();
  }
}

void CLoginWindowUI::RequestCategoryLevel(const std::wstring& subjectCode,
                                          bool (CLoginWindowUI::*handler)(const CDownloadResult*)) {
  SendSelectionRequest(BuildCategoryRelationsUrl(m_savedSelection.gradeCode, subjectCode), handler);
}

void CLoginWindowUI::RequestTeachingMaterial() {
  const SSavedSelection& s = m_savedSelection;
  SendSelectionRequest(BuildTeachingMaterialQueryUrl(s.phaseCode, s.gradeCode, s.subjectCode, s.editionCode,
                                                     s.subEditionCode, 0, kTeachingMaterialLimit),
                       &CLoginWindowUI::OnTeachingMaterial);
}

bool CLoginWindowUI::OnSubjectsOfGrade(const CDownloadResult* reply) {
  const SSavedSelection& s = m_savedSelection;
  if (!Arrived(reply) || !ParseCategoryRelationsLevelAnswer(reply->data, static_cast<int>(reply->length),
                                                            s.phaseCode, s.gradeCode, L"", L"")) {
    CompleteLogin();
    return true;
  }
  if (HasChildren(CCategoryTree::GetInstance()->FindNodeByPath(s.phaseCode, s.gradeCode, s.subjectCode, L"", L""))) {
    RequestTeachingMaterial();
  } else {
    RequestCategoryLevel(s.subjectCode, &CLoginWindowUI::OnEditionsOfSubject);
  }
  return true;
}

bool CLoginWindowUI::OnEditionsOfSubject(const CDownloadResult* reply) {
  const SSavedSelection& s = m_savedSelection;
  if (!Arrived(reply) || !ParseCategoryRelationsLevelAnswer(reply->data, static_cast<int>(reply->length),
                                                            s.phaseCode, s.gradeCode, s.subjectCode, L"")) {
    CompleteLogin();
    return true;
  }
  RequestTeachingMaterial();
  return true;
}

bool CLoginWindowUI::OnTeachingMaterial(const CDownloadResult* reply) {
  std::wstring book;
  if (!Arrived(reply) || !ParseTeachingMaterialAnswer(reply->data, book, static_cast<int>(reply->length)) ||
      book.empty()) {
    CompleteLogin();
    return true;
  }
  SendSelectionRequest(BuildChapterSubitemsUrl(book), &CLoginWindowUI::OnChapterTree);
  return true;
}

bool CLoginWindowUI::OnChapterTree(const CDownloadResult* reply) {
  m_pendingChapterTree.reset();
  if (reply && reply->code == 0) {
    auto tree = std::make_unique<CChapterTree>();
    if (reply->data && ParseChapterTreeAnswer(reply->data, static_cast<int>(reply->length), tree.get()) &&
        m_savedSelection.chapterGuid != GetCurrentChapterGuid()) {
      m_pendingChapterTree = std::move(tree);
      m_selectionPending = true;
    }
  }
  CompleteLogin();
  return true;
}
