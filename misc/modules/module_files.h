// The module file Setting\ModuleVisible.xml and its pending copy
// Setting\ModuleVisibleTemp.xml, which the module-configuration service sends
// during one run and which takes effect at the next start:
//   <Config><Version>..</Version><ModuleLists><Module_Name><Visible>true</Visible><Local>true</Local>..
// The merge keeps the modules only this machine knows (Local) through a server
// update, while the server's entries replace everything else.
#pragma once

#include <string>

#include <tinyxml.h>

#include "misc/modules/module_visible_item.h"

class CModuleFiles {
 public:
  CModuleFiles(std::wstring moduleFile, std::wstring pendingFile);

  const std::wstring& ModuleFile() const { return m_moduleFile; }
  const std::wstring& PendingFile() const { return m_pendingFile; }

  void MergeModuleFiles() const;
  // The configuration's version, "1" when the file names none or does not parse.
  std::string ReadModuleFileVersion() const;
  // Keeps a configuration answer as the pending file; false, and the pending
  // file untouched, for a body that is empty or not a module document.
  bool StorePending(const std::string& body) const;

  // False when the file cannot be read or parsed.
  static bool LoadModuleListFile(const std::wstring& path, ModuleVisibleList& list);
  static ModuleVisibleList ParseModuleList(const TiXmlDocument& document);
  // A new element for the module holding Visible "true", and Local "true" when asked.
  static TiXmlElement CreateModuleElement(const std::wstring& name, bool local);

 private:
  void WriteLocalModules(const ModuleVisibleList& modules) const;
  void CreateDefaultModuleFile() const;

  std::wstring m_moduleFile;
  std::wstring m_pendingFile;
};
