#include "app/settings/module_visibility.h"

#include <strings.h>

#include "core/files/atomic_file.h"
#include "core/text/string_convert.h"
#include "core/text/text_helpers.h"

namespace {

constexpr char kModuleLists[] = "ModuleLists";
constexpr char kVisible[] = "Visible";

bool SameNoCase(const std::wstring& a, const std::wstring& b) {
  return strcasecmp(WideToUtf8(a).c_str(), WideToUtf8(b).c_str()) == 0;
}

TiXmlElement* AppendTextElement(TiXmlElement* parent, const char* name, const char* text) {
  TiXmlElement child(name);
  child.InsertEndChild(TiXmlText(text));
  return parent->InsertEndChild(child)->ToElement();
}

}  // namespace

CModuleVisibility::CModuleVisibility(std::wstring path) : m_path(std::move(path)) {}

bool CModuleVisibility::Load() {
  std::string bytes;
  m_document = TiXmlDocument();
  m_loaded = ReadWholeFile(m_path, bytes) && (m_document.Parse(bytes.c_str()), !m_document.Error()) &&
             m_document.RootElement() != nullptr;
  return m_loaded;
}

bool CModuleVisibility::IsModuleVisible(const std::wstring& name) const {
  const TiXmlElement* visible = nullptr;
  if (m_loaded) {
    const TiXmlElement* lists = FindXmlElement(m_document.RootElement(), kModuleLists);
    const TiXmlElement* module = lists ? FindXmlElement(lists->FirstChildElement(), WideToUtf8(name)) : nullptr;
    visible = module ? FindXmlElement(module->FirstChildElement(), kVisible) : nullptr;
  }
  if (visible != nullptr && visible->GetText() != nullptr) {
    return strcasecmp(visible->GetText(), "false") != 0;
  }
  return !SameNoCase(name, kClassroomPlayModule);
}

bool CModuleVisibility::EnsureClassroomPlayVisible() {
  TiXmlElement* lists =
      m_loaded ? const_cast<TiXmlElement*>(FindXmlElement(m_document.RootElement(), kModuleLists)) : nullptr;
  if (lists == nullptr) {
    return false;
  }
  const std::string moduleName = WideToUtf8(kClassroomPlayModule);
  auto* module = const_cast<TiXmlElement*>(FindXmlElement(lists->FirstChildElement(), moduleName));
  if (module == nullptr) {
    module = lists->InsertEndChild(TiXmlElement(moduleName.c_str()))->ToElement();
    AppendTextElement(module, kVisible, "true");
    AppendTextElement(module, "Local", "true");
  }
  auto* visible = const_cast<TiXmlElement*>(FindXmlElement(module->FirstChildElement(), kVisible));
  if (visible == nullptr) {
    visible = AppendTextElement(module, kVisible, "true");
  }
  visible->Clear();
  visible->InsertEndChild(TiXmlText("true"));
  return Save();
}

bool CModuleVisibility::Save() {
  if (!m_loaded) {
    return false;
  }
  std::lock_guard<std::mutex> lock(m_lock);
  TiXmlPrinter printer;
  m_document.Accept(&printer);
  return WriteFileAtomically(m_path, printer.Str());
}
