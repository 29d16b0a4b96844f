#include "cloud/tree/tree_answers.h"

#include "cloud/current/current_chapter.h"
#include "cloud/decode/list_answer.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/chapter_tree.h"
#include "core/log/log.h"

namespace {

std::string ReplyText(const char* reply, int length) {
  return reply != nullptr && length > 0 ? std::string(reply, static_cast<size_t>(length)) : std::string();
}

}  // namespace

int ParseCategoryRelationsAnswer(const char* reply, CCategoryTree** tree, int length, int continuation) {
  CCategoryTree* categories = CCategoryTree::GetInstance();
  const bool parsed = categories->ParseRelations(ReplyText(reply, length), continuation != 0);
  if (tree != nullptr) {
    *tree = categories;
  }
  return parsed ? 1 : 0;
}

int ParseCategoryRelationsLevelAnswer(const char* reply, int length, const std::wstring& phase,
                                      const std::wstring& grade, const std::wstring& subject,
                                      const std::wstring& edition) {
  return CCategoryTree::GetInstance()->ParseRelationsLevel(ReplyText(reply, length), phase, grade, subject, edition)
             ? 1
             : 0;
}

bool ParseTeachingMaterialAnswer(const char* reply, std::wstring& bookGuid, int length) {
  CListAnswer answer;
  if (!answer.Parse(reply, length, ETotalRule::kInteger, L"ParseTeachingMaterialAnswer")) {
    return false;
  }
  // An empty page would otherwise forget the teacher's book and its BookGuid.
  if (answer.Items().empty()) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeTimed, L"ParseTeachingMaterialAnswer: no teaching material listed");
    return false;
  }
  const Json::Value& first = answer.Items()[0];
  bookGuid = TextAt(first, {"identifier"});
  SetCurrentBook(bookGuid, TextAt(first, {"title"}));
  return true;
}

int ParseChapterTreeAnswer(const char* reply, int length, CChapterTree* tree) {
  return tree != nullptr ? tree->ParseChapters(ReplyText(reply, length)) : 0;
}
