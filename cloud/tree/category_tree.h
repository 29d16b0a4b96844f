// The platform's course path hierarchy (phases, grades, subjects, editions,
// sub-editions), the five codes the teacher has selected in it, and its cache
// Setting\Category.dat.
//
// The tree owns every node it creates; replacing the root frees the old tree.
// It has no lock: the relations answers arrive in request callbacks on the
// user-interface thread, and the cache is read and written there too. The
// process-wide tree is made on first use and lives until exit.
//
// Answers are checked before anything changes, so a refused answer leaves the
// tree as it was, and a child added to a node whose child chain was read from
// the cache is appended at the end of that chain rather than lost.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cloud/tree/category_node.h"

namespace Json {
class Value;
}  // namespace Json

class CCategoryTree {
 public:
  static constexpr const wchar_t* kRootCode = L"$CourseRootNode";
  static constexpr const wchar_t* kCacheVersion = L"2.0.0.0";
  // Phases without separate grades; they get three fixed children.
  static constexpr const wchar_t* kGradelessPhaseCode = L"$ON040000";

  CCategoryTree() = default;
  CCategoryTree(const CCategoryTree&) = delete;
  CCategoryTree& operator=(const CCategoryTree&) = delete;

  static CCategoryTree* GetInstance();
  // The process-wide tree, or null while nothing has made it.
  static CCategoryTree* Existing();

  // continuation false: the answer becomes the whole tree; true: it is added.
  bool ParseRelations(std::string answer, bool continuation);
  // Adds the levels below the node of the given path.
  bool ParseRelationsLevel(std::string answer, const std::wstring& phase, const std::wstring& grade,
                           const std::wstring& subject, const std::wstring& edition);

  CCategoryNode* Root() const { return m_root; }
  CCategoryNode* FindNodeByPath(const std::wstring& phase, const std::wstring& grade, const std::wstring& subject,
                                const std::wstring& edition, const std::wstring& subEdition) const;
  CCategoryNode* FindCurrentEditionNode() const;
  std::wstring GetCurrentSubjectTitle() const;

  void SetPhaseCode(const std::wstring& code) { m_phaseCode = code; }
  void SetGradeCode(const std::wstring& code) { m_gradeCode = code; }
  void SetSubjectCode(const std::wstring& code) { m_subjectCode = code; }
  void SetEditionCode(const std::wstring& code) { m_editionCode = code; }
  void SetSubEditionCode(const std::wstring& code) { m_subEditionCode = code; }
  std::wstring GetPhaseCode() const { return m_phaseCode; }
  std::wstring GetGradeCode() const { return m_gradeCode; }
  std::wstring GetSubjectCode() const { return m_subjectCode; }
  std::wstring GetEditionCode() const { return m_editionCode; }
  std::wstring GetSubEditionCode() const { return m_subEditionCode; }

  // True when the file replaced the tree; a missing, corrupt or older file
  // leaves the tree as it was, and the caller fetches it again.
  bool LoadCache();
  // False, nothing written, for a tree without phases or when the file
  // cannot be written (the old file then stays whole).
  bool SaveCache() const;

  CCategoryNode* CreateNode(const std::wstring& identifier, const std::wstring& title, const std::wstring& code,
                            const std::wstring& shortName);

  static std::wstring CachePath();

 private:
  CCategoryNode* ParseTopLevelItem(const Json::Value& item);
  CCategoryNode* ParseLevelItem(const Json::Value& item);
  CCategoryNode* ParseBareItem(const Json::Value& item);
  CCategoryNode* ReadCacheNode(const Json::Value& object);
  void AddGradelessChildren(CCategoryNode* phase);

  std::vector<std::unique_ptr<CCategoryNode>> m_nodes;
  CCategoryNode* m_root = nullptr;
  std::wstring m_phaseCode;
  std::wstring m_gradeCode;
  std::wstring m_subjectCode;
  std::wstring m_editionCode;
  std::wstring m_subEditionCode;
};

// The node's short name in the English interface, else its title.
std::wstring GetLocalizedTitle(const CCategoryNode* node);
// Appends child at the end of parent's children; a null child is ignored.
void AddChild(CCategoryNode* parent, CCategoryNode* child);
