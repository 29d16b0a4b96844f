// The module-visibility document Setting\ModuleVisible.xml held in memory:
// <Config><ModuleLists><Module_Name><Visible>true|false</Visible>...</ModuleLists></Config>.
// Modules are visible unless the document says "false"; without a document
// every module is visible except the classroom-play module. Saving is
// serialised by the object's lock and goes through a temporary file; the rest
// is used from the UI thread.
#pragma once

#include <mutex>
#include <string>

#include <tinyxml.h>

inline constexpr wchar_t kClassroomPlayModule[] = L"Module_ZV_KYRPlay";

class CModuleVisibility {
 public:
  explicit CModuleVisibility(std::wstring path);

  bool Load();  // the parse result
  bool IsLoaded() const { return m_loaded; }
  bool IsModuleVisible(const std::wstring& name) const;
  // Makes the classroom-play module present and visible, then saves; false
  // when there is no loaded document with a module list.
  bool EnsureClassroomPlayVisible();
  bool Save();

 private:
  std::wstring m_path;
  bool m_loaded = false;
  TiXmlDocument m_document;
  std::mutex m_lock;
};
