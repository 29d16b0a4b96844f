// The subject tools the phone shows as buttons: the tool bar names each by a
// key ("Compasses"), the phone by a numeric id whose thousands are its group
// (2007 is in the common tools, 2000). The keys, ids and group names are fixed
// at start-up; the titles are what the tool bar's subject-tool view has
// offered since the slide show began, so the phone's menu lists only those.
//
// The view writes titles and its keys on the UI thread while the processing
// thread reads them for a logon's catch-up, so both are kept under a lock.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

class CSubjectToolCatalogue {
 public:
  CSubjectToolCatalogue();  // the built-in catalogue

  std::optional<int> FindSubjectToolId(const std::wstring& key) const;
  // Empty when the id is not in the catalogue.
  std::wstring GetSubjectToolKey(int id) const;
  // Ids of the keys in the catalogue, ascending; unknown keys are left out.
  std::vector<int> GetSubjectToolIds(const std::vector<std::wstring>& keys) const;

  // Calls of the tool bar's subject-tool view, for each tool it adds.
  void SetSubjectToolTitleByKey(const std::wstring& title, const std::wstring& key);
  void UpdateSubjectToolTitle(int id, const std::wstring& title);
  void UpdateSubjectToolIconPath(const std::wstring& key, const std::wstring& iconPath);
  // The view's list of keys, kept for the phones that log on later; an empty or unknown key is told.
  void SetCurrentSubjectTools(const std::vector<std::wstring>& keys);
  // The keys the view offers now, in its order; any thread.
  std::vector<std::wstring> CurrentSubjectTools() const;
  // A slide show starts with no titles and no keys.
  void ClearTitles();

  // Appends a group object per group of titled tools, in id order.
  void FillSubjectTools(Json::Value& groups) const;

 private:
  void AddSubjectTool(const std::wstring& key, int id);

  std::map<std::wstring, int> m_ids;
  std::map<int, std::wstring> m_keys;
  std::map<int, std::wstring> m_groupNames;
  mutable std::mutex m_titleLock;
  std::map<int, std::wstring> m_titles;
  std::vector<std::wstring> m_currentKeys;
};
