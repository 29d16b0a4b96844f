// Several lines of typed text that wrap. With "wantreturn" on, Return starts
// a new line; otherwise it sends "return" like a one-line edit.
#pragma once

#include "platform/dui/edit_ui.h"

namespace DuiLib {

class CRichEditUI : public CEditUI {
 public:
  CRichEditUI();
  const wchar_t* GetClass() const override { return L"RichEditUI"; }
  void* GetInterface(const wchar_t* name) override;
  void SetWantReturn(bool want) { m_bWantReturn = want; }
  bool IsWantReturn() const { return m_bWantReturn; }
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void DoEvent(TEventUI& event) override;

 private:
  bool m_bWantReturn = false;
};

}  // namespace DuiLib
