#include "cloud/tree/category_tree_fetch.h"

#include <json/json.h>

#include "cloud/cloud_request.h"
#include "cloud/decode/list_answer.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/tree_answers.h"
#include "cloud/url/resource_query_urls.h"
#include "core/log/log.h"

namespace {

bool HasPhases(const CCategoryTree& tree) {
  return tree.Root() != nullptr && tree.Root()->firstChild != nullptr;
}

// A root answer is taken only when it lists phases: an answer without them
// would replace the whole tree by an empty one.
bool ListsPhases(const std::string& answer) {
  Json::Value root;
  if (!ParseBoundedJson(answer.data(), static_cast<int>(answer.size()), root) || !root.isArray()) {
    return false;
  }
  for (const Json::Value& record : root) {
    const Json::Value& items = MemberAt(record, {"items"});
    if (IntAt(record, {"level"}) == 1 && items.isArray() && !items.empty()) {
      return true;
    }
  }
  return false;
}

int Length(const std::string& text) { return static_cast<int>(text.size()); }

}  // namespace

CCategoryTreeFetch::CCategoryTreeFetch(bool withContentSource) : m_withContentSource(withContentSource) {}

void CCategoryTreeFetch::Start(const SCoursePath& path, Done done) {
  m_schoolRoot.Cancel();
  m_contentSourceRoot.Cancel();
  m_level.Cancel();
  m_path = path;
  m_done = std::move(done);
  m_cacheTried = false;
  m_rootsAsked = false;
  m_changed = false;
  m_levelsAsked.clear();
  Continue();
}

void CCategoryTreeFetch::Continue() {
  CCategoryTree& tree = *CCategoryTree::GetInstance();
  if (!HasPhases(tree) && !m_cacheTried) {
    m_cacheTried = true;
    tree.LoadCache();  // a missing, corrupt or older file is not taken: the platform is asked
  }
  if (!HasPhases(tree)) {
    return m_rootsAsked ? Finish(false, L"the platform lists no phases") : RequestRoots();
  }
  const SCoursePath& p = m_path;
  // The grade's subjects, then the subject's editions: a node without children
  // means a fetch of its level; a node missing altogether means a tree that may
  // be out of date (from the cache, or an earlier walk), so the roots are asked
  // again, once.
  const std::wstring none;
  for (const std::wstring* below : {&p.grade, &p.subject}) {
    if (below->empty()) {
      break;
    }
    const std::wstring& subject = below == &p.subject ? p.subject : none;
    const CCategoryNode* node = tree.FindNodeByPath(p.phase, p.grade, subject, L"", L"");
    if (node == nullptr) {
      return m_rootsAsked ? Finish(false, L"the platform does not list the course path") : RequestRoots();
    }
    if (node->firstChild == nullptr) {
      return RequestLevel(p.grade, subject);
    }
  }
  if (!p.phase.empty() && tree.FindNodeByPath(p.phase, p.grade, p.subject, p.edition, p.subEdition) == nullptr) {
    return m_rootsAsked ? Finish(false, L"the platform does not list the course path") : RequestRoots();
  }
  Finish(true, nullptr);
}

void CCategoryTreeFetch::RequestRoots() {
  m_rootsAsked = true;
  m_schoolAnswer.reset();
  m_contentSourceAnswer.reset();
  m_rootAnswersDue = m_withContentSource ? 2 : 1;
  const bool school = m_schoolRoot.Send(
      [](const CHttpDelegateBase& completion, void* listener) {
        return ZVCloudDownload(BuildCategoryRelationsUrl(L"", L""), completion, listener, true);
      },
      [this](const std::string* answer) { OnRootAnswer(m_schoolAnswer, answer); });
  const bool contentSource = !m_withContentSource || m_contentSourceRoot.Send(
      [](const CHttpDelegateBase& completion, void* listener) {
        CHttpDelegateStatic noProgress(nullptr);
        return ZVCloudDownloadWithProgress(noProgress, BuildVexaCategoryRelationsUrl(L"", L""), completion,
                                           listener, true);
      },
      [this](const std::string* answer) { OnRootAnswer(m_contentSourceAnswer, answer); });
  if (!school || !contentSource) {
    m_schoolRoot.Cancel();
    m_contentSourceRoot.Cancel();
    Finish(false, L"the root relations could not be asked for");
  }
}

void CCategoryTreeFetch::OnRootAnswer(std::optional<std::string>& slot, const std::string* answer) {
  if (answer == nullptr || !ListsPhases(*answer)) {
    // Both roots are built together or not at all.
    m_schoolRoot.Cancel();
    m_contentSourceRoot.Cancel();
    return Finish(false, L"the root relations were not accepted");
  }
  slot = *answer;
  if (--m_rootAnswersDue == 0) {
    BuildRoots();
  }
}

void CCategoryTreeFetch::BuildRoots() {
  CCategoryTree* tree = nullptr;
  ParseCategoryRelationsAnswer(m_schoolAnswer->data(), &tree, Length(*m_schoolAnswer), 0);
  if (m_contentSourceAnswer) {
    ParseCategoryRelationsAnswer(m_contentSourceAnswer->data(), &tree, Length(*m_contentSourceAnswer), 1);
  }
  m_schoolAnswer.reset();
  m_contentSourceAnswer.reset();
  m_changed = true;
  Continue();
}

void CCategoryTreeFetch::RequestLevel(const std::wstring& grade, const std::wstring& subject) {
  if (!m_levelsAsked.insert(grade + L"/" + subject).second) {
    return Finish(false, L"the platform lists nothing below the course path");
  }
  const std::wstring url = m_path.contentSource ? BuildVexaCategoryRelationsUrl(grade, subject)
                                                : BuildCategoryRelationsUrl(grade, subject);
  const bool sent = m_level.Send(
      [url](const CHttpDelegateBase& completion, void* listener) {
        return ZVCloudDownload(url, completion, listener, true);
      },
      [this, subject](const std::string* answer) { OnLevelAnswer(subject, answer); });
  if (!sent) {
    Finish(false, L"a level of the course path could not be asked for");
  }
}

void CCategoryTreeFetch::OnLevelAnswer(const std::wstring& subject, const std::string* answer) {
  if (answer == nullptr || ParseCategoryRelationsLevelAnswer(answer->data(), Length(*answer), m_path.phase,
                                                             m_path.grade, subject, L"") == 0) {
    return Finish(false, L"a level of the course path was not accepted");
  }
  m_changed = true;
  Continue();
}

void CCategoryTreeFetch::Finish(bool found, const wchar_t* why) {
  if (why != nullptr) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CCategoryTreeFetch: %s", why);
  }
  // Only a walk that reached its end is written: a failed one leaves the cache whole.
  if (found && m_changed && !CCategoryTree::GetInstance()->SaveCache()) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CCategoryTreeFetch: Category.dat could not be written");
  }
  m_changed = false;
  Done done = std::move(m_done);
  m_done = nullptr;
  if (done) {
    done(found);
  }
}
