// A plain list row: selected by a click (through its list), painted in the
// list's shared colours for its state.
#pragma once

#include "platform/dui/control_ui.h"
#include "platform/dui/list_row.h"

namespace DuiLib {

class CListElementUI : public CListRow<CControlUI> {
 public:
  const wchar_t* GetClass() const override { return L"ListElementUI"; }
  void* GetInterface(const wchar_t* name) override {
    return std::wstring_view(name) == L"ListElement" ? this : CListRow<CControlUI>::GetInterface(name);
  }
};

}  // namespace DuiLib
