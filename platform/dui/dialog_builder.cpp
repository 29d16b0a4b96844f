#include "platform/dui/dialog_builder.h"

#include <tinyxml.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/dui/attribute_values.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/native_path.h"
#include "platform/win/utf8.h"

namespace DuiLib {

namespace {

std::wstring Attr(const TiXmlElement& element, const char* name) {
  const char* value = element.Attribute(name);
  return value ? orva::win::FromUtf8(value) : std::wstring();
}

bool IsSettingElement(std::string_view tag) {
  return tag == "Font" || tag == "Default" || tag == "Image" || tag == "Include";
}

}  // namespace

CDialogBuilder::CDialogBuilder() = default;
CDialogBuilder::~CDialogBuilder() = default;

bool CDialogBuilder::Load(const wchar_t* xml, CPaintManagerUI* manager) {
  std::string markup;
  std::wstring_view source = xml ? xml : L"";
  if (source.starts_with(L"<")) {
    markup = orva::win::ToUtf8(source);
  } else {
    std::wstring folder = CPaintManagerUI::GetResourcePath().Str();
    if (manager && !manager->GetSkinFolder().IsEmpty()) folder += manager->GetSkinFolder().Str() + L"\\";
    auto found = orva::win::FindFileIgnoringCase(orva::win::NativePath(folder + std::wstring(source)));
    if (!found) return false;
    std::ifstream in(*found, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    markup = bytes.str();
  }
  auto document = std::make_unique<TiXmlDocument>();
  document->Parse(markup.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (document->Error() || !document->RootElement()) return false;
  m_document = std::move(document);
  return true;
}

CControlUI* CDialogBuilder::Create(const wchar_t* xml, const wchar_t*, IDialogBuilderCallback* callback,
                                   CPaintManagerUI* manager, CControlUI* parent) {
  if (!Load(xml, manager)) return nullptr;
  return Create(callback, manager, parent);
}

CControlUI* CDialogBuilder::Create(IDialogBuilderCallback* callback, CPaintManagerUI* manager, CControlUI* parent) {
  if (!m_document) return nullptr;
  m_pCallback = callback;
  const TiXmlElement* root = m_document->RootElement();
  if (std::string_view(root->Value()) == "Window") {
    if (manager) ApplyWindowSettings(*root, manager);
    return Parse(root->FirstChildElement(), parent, manager);
  }
  return Parse(root, parent, manager);
}

void CDialogBuilder::ApplyWindowSettings(const TiXmlElement& window, CPaintManagerUI* manager) {
  if (auto size = ParseSize(Attr(window, "size"))) manager->SetInitSize(size->cx, size->cy);
  if (auto alpha = ParseInt(Attr(window, "alpha")); alpha && *alpha >= 0 && *alpha <= 255) {
    manager->SetOpacity(static_cast<BYTE>(*alpha));
  }
  if (auto color = ParseColor(Attr(window, "defaultfontcolor"))) manager->SetDefaultFontColor(*color);
  if (auto color = ParseColor(Attr(window, "disabledfontcolor"))) manager->SetDefaultDisabledColor(*color);
  for (const TiXmlElement* e = window.FirstChildElement(); e; e = e->NextSiblingElement()) {
    std::string_view tag = e->Value();
    if (tag == "Font") {
      auto size = ParseInt(Attr(*e, "size"));
      auto id = ParseInt(Attr(*e, "id"));
      manager->AddFont(id ? static_cast<int>(*id) : -1, Attr(*e, "name").c_str(), size ? static_cast<int>(*size) : 12,
                       ParseBool(Attr(*e, "bold")), ParseBool(Attr(*e, "underline")), ParseBool(Attr(*e, "italic")),
                       ParseBool(Attr(*e, "default")));
    } else if (tag == "Default") {
      manager->AddDefaultAttributeList(Attr(*e, "name").c_str(), Attr(*e, "value").c_str());
    } else if (tag == "Image") {
      manager->GetImage(Attr(*e, "name").c_str());
    }
  }
}

CControlUI* CDialogBuilder::Parse(const TiXmlElement* first, CControlUI* parent, CPaintManagerUI* manager) {
  CControlUI* last = nullptr;
  for (const TiXmlElement* e = first; e; e = e->NextSiblingElement()) {
    std::string_view tag = e->Value();
    if (IsSettingElement(tag)) continue;
    std::wstring className = orva::win::FromUtf8(tag);
    CControlUI* control = CreateBuiltInControl(className.c_str());
    if (!control && m_pCallback) control = m_pCallback->CreateControl(className.c_str());
    if (!control) continue;  // an unknown class leaves its place empty, as the skin's author sees it
    if (manager) {
      if (const wchar_t* defaults = manager->GetDefaultAttributeList(className.c_str())) {
        control->ApplyAttributeList(defaults);
      }
    }
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
      control->SetAttribute(orva::win::FromUtf8(a->Name()).c_str(),
                            CLanguage::SkinValue(orva::win::FromUtf8(a->Value())).GetData());
    }
    if (e->FirstChildElement()) {
      if (auto* container = static_cast<CContainerUI*>(control->GetInterface(L"Container"))) {
        Parse(e->FirstChildElement(), container, manager);
      }
    }
    if (auto* container = parent ? static_cast<CContainerUI*>(parent->GetInterface(L"Container")) : nullptr) {
      container->Add(control);
    } else if (!last) {
      last = control;
      continue;
    } else {
      delete control;
      continue;
    }
    last = control;
  }
  return last;
}

}  // namespace DuiLib
