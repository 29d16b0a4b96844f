#include "misc/modules/module_files.h"

#include <strings.h>

#include "core/files/atomic_file.h"
#include "core/files/file_helpers.h"
#include "core/text/string_convert.h"
#include "core/text/text_helpers.h"

namespace {

constexpr char kRoot[] = "Config";
constexpr char kModuleLists[] = "ModuleLists";
constexpr char kVisible[] = "Visible";
constexpr char kLocal[] = "Local";
constexpr char kClassroomPlay[] = "Module_ZV_KYRPlay";

bool ParseDocument(const std::string& bytes, TiXmlDocument& document) {
  document.Parse(bytes.c_str());
  return !document.Error() && document.RootElement() != nullptr;
}

bool LoadDocument(const std::wstring& path, TiXmlDocument& document) {
  std::string bytes;
  return ReadWholeFile(path, bytes) && ParseDocument(bytes, document);
}

bool SaveDocument(const TiXmlDocument& document, const std::wstring& path) {
  TiXmlPrinter printer;
  document.Accept(&printer);
  return WriteFileAtomically(path, printer.Str());
}

void AppendText(TiXmlElement& parent, const char* name, const char* text) {
  TiXmlElement child(name);
  child.InsertEndChild(TiXmlText(text));
  parent.InsertEndChild(child);
}

// The text of the element's first direct child of that name, or null.
const char* ChildText(const TiXmlElement& element, const char* name) {
  const TiXmlElement* child = element.FirstChildElement(name);
  const TiXmlNode* text = child ? child->FirstChild() : nullptr;
  return text ? text->Value() : nullptr;
}

// "true" or "false" in any case decide; any other text keeps the default.
bool ReadFlag(const TiXmlElement& element, const char* name, bool defaultValue) {
  const char* text = ChildText(element, name);
  if (text != nullptr && strcasecmp(text, "true") == 0) return true;
  if (text != nullptr && strcasecmp(text, "false") == 0) return false;
  return defaultValue;
}

TiXmlElement* Find(TiXmlNode* from, const std::string& name) {
  return const_cast<TiXmlElement*>(FindXmlElement(from, name));
}

}  // namespace

CModuleFiles::CModuleFiles(std::wstring moduleFile, std::wstring pendingFile)
    : m_moduleFile(std::move(moduleFile)), m_pendingFile(std::move(pendingFile)) {}

void CModuleFiles::MergeModuleFiles() const {
  ModuleVisibleList current;
  ModuleVisibleList pending;
  const bool currentReadable = LoadModuleListFile(m_moduleFile, current);
  const bool pendingReadable = LoadModuleListFile(m_pendingFile, pending);
  if (!pendingReadable) {
    if (!currentReadable) CreateDefaultModuleFile();
    return;
  }
  if (!currentReadable) {
    CopyFileTo(m_pendingFile, m_moduleFile, false);
    return;
  }
  WriteLocalModules(current);
  if (CopyFileTo(m_pendingFile, m_moduleFile, false)) DeleteFileByPath(m_pendingFile);
}

std::string CModuleFiles::ReadModuleFileVersion() const {
  TiXmlDocument document;
  const TiXmlElement* version = LoadDocument(m_moduleFile, document) ? FindXmlElement(&document, "Version") : nullptr;
  return version != nullptr && version->GetText() != nullptr ? version->GetText() : "1";
}

bool CModuleFiles::StorePending(const std::string& body) const {
  TiXmlDocument document;
  if (!ParseDocument(body, document) || document.RootElement()->ValueStr() != kRoot) return false;
  return WriteFileAtomically(m_pendingFile, body);
}

bool CModuleFiles::LoadModuleListFile(const std::wstring& path, ModuleVisibleList& list) {
  TiXmlDocument document;
  if (!LoadDocument(path, document)) return false;
  list = ParseModuleList(document);
  return true;
}

ModuleVisibleList CModuleFiles::ParseModuleList(const TiXmlDocument& document) {
  ModuleVisibleList list;
  const TiXmlElement* lists = FindXmlElement(document.FirstChildElement(), kModuleLists);
  if (lists == nullptr) return list;
  for (const TiXmlElement* module = lists->FirstChildElement(); module; module = module->NextSiblingElement()) {
    ModuleVisibleItem item;
    item.Name = module->ValueStr();
    item.Visible = ReadFlag(*module, kVisible, true);
    item.Local = item.Name == kClassroomPlay || ReadFlag(*module, kLocal, false);
    list.push_back(std::move(item));
  }
  return list;
}

TiXmlElement CModuleFiles::CreateModuleElement(const std::wstring& name, bool local) {
  TiXmlElement module(WideToUtf8(name).c_str());
  AppendText(module, kVisible, "true");
  if (local) AppendText(module, kLocal, "true");
  return module;
}

void CModuleFiles::WriteLocalModules(const ModuleVisibleList& modules) const {
  TiXmlDocument document;
  if (!LoadDocument(m_pendingFile, document)) return;
  TiXmlElement* first = document.FirstChildElement();
  TiXmlElement* lists = Find(first, kModuleLists);
  if (lists == nullptr) lists = first->InsertEndChild(TiXmlElement(kModuleLists))->ToElement();
  for (const ModuleVisibleItem& item : modules) {
    if (!item.Local) continue;
    TiXmlElement* module = Find(lists, item.Name);
    if (module == nullptr) {
      module = lists->InsertEndChild(CreateModuleElement(Utf8ToWide(item.Name), true))->ToElement();
    }
    TiXmlElement* visible = Find(module->FirstChildElement(), kVisible);
    if (visible != nullptr && visible->FirstChild() != nullptr && visible->FirstChild()->ToText() != nullptr) {
      visible->FirstChild()->SetValue(item.Visible ? "true" : "false");
    }
  }
  SaveDocument(document, m_pendingFile);
}

void CModuleFiles::CreateDefaultModuleFile() const {
  if (FileExists(m_moduleFile)) return;
  TiXmlDocument document;
  document.InsertEndChild(TiXmlDeclaration("1.0", "utf-8", "yes"));
  TiXmlElement root(kRoot);
  root.InsertEndChild(TiXmlElement(kModuleLists));
  document.InsertEndChild(root);
  SaveDocument(document, m_moduleFile);
}
