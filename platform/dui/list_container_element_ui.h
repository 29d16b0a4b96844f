// A list row that holds controls of its own, laid out left to right.
// Clicks on its children that they do not use select the row.
#pragma once

#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/list_row.h"

namespace DuiLib {

class CListContainerElementUI : public CListRow<CHorizontalLayoutUI> {
 public:
  const wchar_t* GetClass() const override { return L"ListContainerElementUI"; }
  void* GetInterface(const wchar_t* name) override {
    return std::wstring_view(name) == L"ListContainerElement" ? this
                                                               : CListRow<CHorizontalLayoutUI>::GetInterface(name);
  }
};

}  // namespace DuiLib
