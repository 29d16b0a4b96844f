// An option used as a check box: "selected" reads as checked.
#pragma once

#include "platform/dui/option_ui.h"

namespace DuiLib {

class CCheckBoxUI : public COptionUI {
 public:
  const wchar_t* GetClass() const override { return L"CheckBoxUI"; }
  void* GetInterface(const wchar_t* name) override {
    return std::wstring_view(name) == L"CheckBox" ? this : COptionUI::GetInterface(name);
  }
  void SetCheck(bool check, bool notify = true) { Selected(check, notify); }
  bool GetCheck() const { return IsSelected(); }
};

}  // namespace DuiLib
