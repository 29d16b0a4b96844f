// The subject tools' catalogue: the program's entry tools (entry.txt under
// bin\Config\subjects) and the course player's tools (its configuration folder's
// tool.json), with their pages replaced from component.json, sorted by school
// subject and, within a subject, by tool type; tools of no subject with type 4
// make the common group every subject's groups end with. Queries that load
// retry a failed load; a load that succeeded is never repeated. UI thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <json/json.h>

#include "cloud/model/subject_tool_models.h"

using SubjectToolHandle = ModelHandle<CSubjectToolModel>;
using SubjectToolGroupHandle = ModelHandle<CSubjectToolGroupModel>;
using SubjectHandle = ModelHandle<CSubjectModel>;

// True when `a` is listed before `b`: the ranks of type ids 0..5 (2, 3, 4, 5,
// then 0 and 1), every other type id after them; then by type id.
bool CompareGroupRank(const SubjectToolGroupHandle& a, const SubjectToolGroupHandle& b);

class SubjectToolConfig {
 public:
  static SubjectToolConfig* GetInstance();

  bool Load();
  // An empty handle for an object that is no tool of this platform.
  SubjectToolHandle ParseTool(const Json::Value& item) const;

  // With a null code every counted tool (hasEditor) in toolKey order; else that subject's.
  bool GetSubjectTools(const wchar_t* code, std::vector<SubjectToolHandle>& tools);
  bool GetSubjectGroups(std::vector<SubjectToolGroupHandle>& groups, const wchar_t* code);
  bool GetGroupsOfSubject(const SubjectHandle& subject, std::vector<SubjectToolGroupHandle>& groups) const;
  std::wstring GetSubjectTitle(const std::wstring& code);
  int GetToolCount();
  bool GetAllSubjects(std::vector<SubjectHandle>& subjects);
  // The component page of a module code; empty before a load.
  std::wstring GetToolValue(const std::wstring& moduleCode) const;
  bool SearchTools(const wchar_t* keyword, std::vector<SubjectToolHandle>& tools);
  SubjectToolHandle GetToolModel(const std::wstring& toolKey) const;
  // Runs the tool in its browser window or in the course player over the show.
  bool OpenTool(const std::wstring& toolKey);

  bool IsLoaded() const { return m_loaded; }

 private:
  bool EnsureLoaded();
  void LoadComponents();
  void RegisterTools(const Json::Value& items);
  void RegisterTool(const Json::Value& item, const SubjectToolHandle& tool);
  void AddToolToSubject(const SubjectHandle& subject, const SubjectToolHandle& tool, int typeId,
                        const std::wstring& typeTitle, const std::wstring& typeName);
  void AppendSortedGroups(const SubjectHandle& subject, std::vector<SubjectToolGroupHandle>& groups) const;

  std::map<std::wstring, SubjectToolHandle> m_tools;
  std::map<std::wstring, SubjectHandle> m_subjects;
  std::map<std::wstring, std::wstring> m_components;
  bool m_loaded = false;
  int m_toolCount = -1;
  SubjectToolGroupHandle m_commonGroup;
};
