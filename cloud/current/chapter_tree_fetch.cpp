#include "cloud/current/chapter_tree_fetch.h"

#include "cloud/cloud_request.h"
#include "cloud/current/current_chapter.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/chapter_tree.h"
#include "cloud/tree/tree_answers.h"
#include "cloud/url/resource_query_urls.h"
#include "core/log/log.h"

namespace {

// The guide asks for the first page of teaching materials; the first is taken.
constexpr int32_t kMaterialPage = 20;

CTreeRequest::Sender Download(std::wstring url) {
  return [url = std::move(url)](const CHttpDelegateBase& completion, void* listener) {
    return ZVCloudDownload(url, completion, listener, true);
  };
}

int Length(const std::string& text) { return static_cast<int>(text.size()); }

}  // namespace

void CChapterTreeFetch::Start(const SCoursePath& path, const std::wstring& chapter, Done done) {
  m_chapters.Cancel();
  m_path = path;
  m_chapter = chapter;
  m_done = std::move(done);
  const auto build = path.contentSource ? &BuildVexaTeachingMaterialQueryUrl : &BuildTeachingMaterialQueryUrl;
  const std::wstring url = build(path.phase, path.grade, path.subject, path.edition, path.subEdition, 0, kMaterialPage);
  if (url.empty()) {
    return Finish(false, L"the course path is incomplete");
  }
  if (!m_material.Send(Download(url), [this](const std::string* answer) { OnMaterialAnswer(answer); })) {
    Finish(false, L"the teaching material could not be asked for");
  }
}

void CChapterTreeFetch::OnMaterialAnswer(const std::string* answer) {
  std::wstring book;
  if (answer == nullptr || !ParseTeachingMaterialAnswer(answer->data(), book, Length(*answer)) || book.empty()) {
    return Finish(false, L"no teaching material was accepted for the course path");
  }
  if (!m_chapters.Send(Download(BuildChapterSubitemsUrl(book)),
                       [this](const std::string* chapters) { OnChaptersAnswer(chapters); })) {
    Finish(false, L"the chapters could not be asked for");
  }
}

void CChapterTreeFetch::OnChaptersAnswer(const std::string* answer) {
  auto tree = std::make_unique<CChapterTree>();
  if (answer == nullptr || ParseChapterTreeAnswer(answer->data(), Length(*answer), tree.get()) == 0) {
    return Finish(false, L"the chapters were not accepted");
  }
  Install(std::move(tree));
  Finish(true, nullptr);
}

void CChapterTreeFetch::Install(std::unique_ptr<CChapterTree> tree) {
  CChapterTree* chapters = tree.get();
  AdoptChapterTree(std::move(tree));
  CCategoryTree* categories = CCategoryTree::GetInstance();
  categories->SetPhaseCode(m_path.phase);
  categories->SetGradeCode(m_path.grade);
  categories->SetSubjectCode(m_path.subject);
  categories->SetEditionCode(m_path.edition);
  categories->SetSubEditionCode(m_path.subEdition);
  SaveCategoryAndChapterCaches();
  const std::wstring guid = m_chapter.empty() ? GetCurrentChapterGuid() : m_chapter;
  if (const CChapterNode* node = guid.empty() ? nullptr : chapters->FindNodeByGuid(guid)) {
    SetCurrentChapter(guid, node->title, 0);
  }
}

void CChapterTreeFetch::Finish(bool installed, const wchar_t* why) {
  if (why != nullptr) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CChapterTreeFetch: %s", why);
  }
  Done done = std::move(m_done);
  m_done = nullptr;
  if (done) {
    done(installed);
  }
}
