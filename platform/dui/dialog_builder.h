// Builds a control tree from a skin file: <Window> (size, caption...),
// <Font id name size bold underline italic default>, <Default name value>,
// <Image name> (preloaded), then the controls by class name. Classes this
// toolkit does not know are asked of the callback. The parsed markup is kept,
// so a builder creates the same tree again without reading the file.
#pragma once

#include <memory>

#include "platform/dui/control_ui.h"

class TiXmlDocument;
class TiXmlElement;

namespace DuiLib {

class IDialogBuilderCallback {
 public:
  virtual ~IDialogBuilderCallback() = default;
  virtual CControlUI* CreateControl(const wchar_t* className) = 0;
};

class CDialogBuilder {
 public:
  CDialogBuilder();
  ~CDialogBuilder();
  CDialogBuilder(const CDialogBuilder&) = delete;
  CDialogBuilder& operator=(const CDialogBuilder&) = delete;

  // `xml` is a file under the manager's skin folder, or markup starting with '<'.
  // Null when the file is missing or malformed, or its root has no control.
  CControlUI* Create(const wchar_t* xml, const wchar_t* type = nullptr, IDialogBuilderCallback* callback = nullptr,
                     CPaintManagerUI* manager = nullptr, CControlUI* parent = nullptr);
  // Again from the markup read last time.
  CControlUI* Create(IDialogBuilderCallback* callback = nullptr, CPaintManagerUI* manager = nullptr,
                     CControlUI* parent = nullptr);
  bool IsLoaded() const { return m_document != nullptr; }

 private:
  bool Load(const wchar_t* xml, CPaintManagerUI* manager);
  void ApplyWindowSettings(const TiXmlElement& window, CPaintManagerUI* manager);
  CControlUI* Parse(const TiXmlElement* first, CControlUI* parent, CPaintManagerUI* manager);

  std::unique_ptr<TiXmlDocument> m_document;
  IDialogBuilderCallback* m_pCallback = nullptr;
};

// A control of one of the toolkit's own classes by its skin name ("Button",
// "VerticalLayout"...), or null.
CControlUI* CreateBuiltInControl(const wchar_t* className);

}  // namespace DuiLib
