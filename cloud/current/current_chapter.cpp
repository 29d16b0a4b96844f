#include "cloud/current/current_chapter.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "app/settings/setting_keys.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/chapter_tree.h"
#include "cloud/tree/ui_language.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/files/profile_file.h"
#include "core/helpers/chapter_leaf.h"
#include "core/text/program_paths.h"

namespace {

constexpr size_t kChapterGuidChars = 127;
constexpr size_t kCourseRecordChars = 1023;
constexpr size_t kCourseFieldLimit = 258;
constexpr int kCombinedGradeText = 116012;

struct SCurrentCourse {
  std::mutex lock;
  std::wstring chapterGuid;
  std::wstring bookGuid;
  std::wstring bookTitle;
  bool vexaSource = false;
  CChapterTree* chapterTree = nullptr;
  std::unique_ptr<CChapterTree> ownTree;  // made at start-up when nobody installed one, or adopted
};

SCurrentCourse& Course() {
  static SCurrentCourse course;
  return course;
}

CProfileFile ConfigFile() {
  return CProfileFile(ProgramPath(L"Setting\\Config.ini"));
}

CChapterNode* CurrentNode() {
  CChapterTree* tree = GetChapterTree();
  return tree != nullptr ? tree->FindNodeByGuid(GetCurrentChapterGuid()) : nullptr;
}

// The five or six fields of the course record; empty when it does not parse.
std::vector<std::wstring> CourseRecordFields() {
  const std::wstring record = ConfigFile().GetString(setting::kCourseRecord.section, setting::kCourseRecord.key, L"",
                                                     kCourseRecordChars);
  std::vector<std::wstring> fields;
  size_t start = 0;
  while (fields.size() < 6 && start <= record.size()) {
    const size_t slash = record.find(L'/', start);
    const std::wstring field = record.substr(start, slash == std::wstring::npos ? std::wstring::npos : slash - start);
    if (field.empty() || field.size() > kCourseFieldLimit) {
      break;
    }
    fields.push_back(field);
    if (slash == std::wstring::npos) {
      break;
    }
    start = slash + 1;
  }
  if (fields.size() < 5) {
    fields.clear();
  }
  return fields;
}

void RestoreSelectionFromCourseRecord(CCategoryTree& tree) {
  std::vector<std::wstring> fields = CourseRecordFields();
  if (fields.empty()) {
    return;
  }
  if (fields.size() == 6) {
    {
      std::lock_guard lock(Course().lock);
      Course().vexaSource = fields[0] == L"Vexa";
    }
    fields.erase(fields.begin());
  }
  tree.SetPhaseCode(fields[0]);
  tree.SetGradeCode(fields[1]);
  tree.SetSubjectCode(fields[2]);
  tree.SetEditionCode(fields[3]);
  tree.SetSubEditionCode(fields[4]);
}

std::wstring GradePrefix(const CCategoryNode* edition) {
  if (edition == nullptr || edition->parent == nullptr || edition->parent->parent == nullptr) {
    return std::wstring();
  }
  const std::wstring prefix = GetLocalizedTitle(edition->parent->parent);
  const bool replaced = IsEnglishInterface() ? prefix == InterfaceText(116014)
                                             : prefix == InterfaceText(116013) || prefix == InterfaceText(116014);
  return replaced && !prefix.empty() ? InterfaceText(kCombinedGradeText) : prefix;
}

void AnnounceChapter(const std::wstring& guid, const std::wstring& title, int flag) {
  CByteStream stream(1024);
  stream.WriteWString(guid);
  stream.WriteWString(title);
  stream.WriteInt(flag);
  stream.position = 0;
  BroadcastStreamEvent(&stream, event_id::kChapterChanged);
}

std::wstring MoveTo(CChapterNode* target) {
  if (target == nullptr) {
    return std::wstring();
  }
  const std::wstring title = target->title;
  SetCurrentChapter(target->guid, title, 0);
  return title;
}

// The neighbouring leaf in reading order, or the root past either end.
std::wstring SelectNeighbour(bool backwards) {
  CChapterNode* node = CurrentNode();
  // Walking on from the root (reached past an end) is not defined: stay.
  if (node == nullptr || node->parent == nullptr) {
    return std::wstring();
  }
  CChapterNode* sibling = backwards ? node->previousSibling : node->nextSibling;
  if (sibling != nullptr) {
    return MoveTo(FindChapterLeaf(sibling, backwards));
  }
  return MoveTo(FindNeighbourChapterLeaf(node, backwards));
}

}  // namespace

std::wstring GetCurrentChapterGuid() {
  std::lock_guard lock(Course().lock);
  return Course().chapterGuid;
}

std::wstring GetCurrentBookGuid() {
  std::lock_guard lock(Course().lock);
  return Course().bookGuid;
}

std::wstring GetCurrentBookTitle() {
  std::lock_guard lock(Course().lock);
  return Course().bookTitle;
}

void SetCurrentBook(const std::wstring& guid, const std::wstring& title) {
  {
    std::lock_guard lock(Course().lock);
    Course().bookGuid = guid;
    Course().bookTitle = title;
  }
  ConfigFile().WriteString(setting::kBookGuid.section, setting::kBookGuid.key, guid);
}

bool IsVexaSource() {
  std::lock_guard lock(Course().lock);
  return Course().vexaSource;
}

void SetVexaSource(bool vexa) {
  std::lock_guard lock(Course().lock);
  Course().vexaSource = vexa;
}

CChapterTree* GetChapterTree() {
  std::lock_guard lock(Course().lock);
  return Course().chapterTree;
}

void ReplaceChapterTree(CChapterTree* tree) {
  if (tree == nullptr) {
    return;
  }
  std::lock_guard lock(Course().lock);
  if (Course().chapterTree != nullptr && Course().chapterTree != tree) {
    Course().chapterTree->Clear();
  }
  Course().chapterTree = tree;
}

void AdoptChapterTree(std::unique_ptr<CChapterTree> tree) {
  if (!tree) {
    return;
  }
  ReplaceChapterTree(tree.get());
  // The tree kept before goes only now, once nobody can reach it.
  std::unique_ptr<CChapterTree> previous;
  std::lock_guard lock(Course().lock);
  previous = std::move(Course().ownTree);
  Course().ownTree = std::move(tree);
}

bool SetCurrentChapter(const std::wstring& guid, const std::wstring& title, int flag) {
  {
    std::lock_guard lock(Course().lock);
    Course().chapterGuid = guid;
  }
  ConfigFile().WriteString(setting::kChapterGuid.section, setting::kChapterGuid.key, guid);
  CCategoryTree* categories = CCategoryTree::Existing();
  CChapterTree* chapters = GetChapterTree();
  if (categories == nullptr || chapters == nullptr || chapters->FindNodeByGuid(guid) == nullptr) {
    return false;
  }
  const CCategoryNode* edition = categories->FindCurrentEditionNode();
  if (edition == nullptr) {
    RestoreSelectionFromCourseRecord(*categories);
    edition = categories->FindCurrentEditionNode();
  }
  const std::wstring prefix = GradePrefix(edition);
  AnnounceChapter(guid, prefix.empty() ? title : prefix + L"-" + title, flag);
  return true;
}

std::wstring GetCurrentChapterTitle() {
  const CChapterNode* node = CurrentNode();
  return node != nullptr ? node->title : std::wstring();
}

bool ReapplyCurrentChapter() {
  const CChapterNode* node = CurrentNode();
  if (node == nullptr) {
    return false;
  }
  SetCurrentChapter(node->guid, node->title, 0);
  return true;
}

std::wstring SelectPreviousChapter() {
  return SelectNeighbour(true);
}

std::wstring SelectNextChapter() {
  return SelectNeighbour(false);
}

bool GetChapterNavigationState(int& isFirst, int& isLast) {
  isFirst = 1;
  isLast = 1;
  const CChapterNode* node = CurrentNode();
  if (node == nullptr) {
    return false;
  }
  for (const CChapterNode* at = node; at != nullptr; at = at->parent) {
    isFirst = at->previousSibling != nullptr ? 0 : isFirst;
    isLast = at->nextSibling != nullptr ? 0 : isLast;
  }
  return true;
}

bool LoadCategoryAndChapterCaches() {
  CCategoryTree* categories = CCategoryTree::Existing();
  if (categories != nullptr && !categories->LoadCache()) {
    return false;
  }
  if (GetChapterTree() == nullptr) {
    std::lock_guard lock(Course().lock);
    Course().ownTree = std::make_unique<CChapterTree>();
    Course().chapterTree = Course().ownTree.get();
  }
  CChapterTree* chapters = GetChapterTree();
  const bool loaded = chapters->LoadCache();
  const std::wstring book = ConfigFile().GetString(setting::kBookGuid.section, setting::kBookGuid.key, L"");
  {
    std::lock_guard lock(Course().lock);
    Course().bookGuid = book;
  }
  const std::wstring stored =
      ConfigFile().GetString(setting::kChapterGuid.section, setting::kChapterGuid.key, L"", kChapterGuidChars);
  const CChapterNode* node = stored.empty() ? nullptr : chapters->FindNodeByGuid(stored);
  if (node == nullptr) {
    return false;
  }
  SetCurrentChapter(stored, node->title, 0);
  return loaded;
}

bool SaveCategoryAndChapterCaches() {
  if (const CCategoryTree* categories = CCategoryTree::Existing()) {
    categories->SaveCache();
  }
  if (const CChapterTree* chapters = GetChapterTree()) {
    chapters->SaveCache();
  }
  return true;
}

bool DeleteCategoryCache() {
  std::error_code error;
  std::filesystem::remove(ToFsPath(CCategoryTree::CachePath()), error);
  return true;
}
