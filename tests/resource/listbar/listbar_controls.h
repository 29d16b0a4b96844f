// The list bar's control classes by skin name, as the list bar's own dialog
// builder callback makes them, for tests that build rows and lists from markup.
#pragma once

#include <string_view>

#include "platform/dui/dialog_builder.h"
#include "resource/listbar/list_button_ui.h"
#include "resource/listbar/list_item_ui.h"
#include "resource/listbar/pavlet_list_ui.h"

namespace orva::test {

class CListBarControls : public DuiLib::IDialogBuilderCallback {
 public:
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override {
    const std::wstring_view name = className;
    if (name == L"ListIconItem") return new CListItemUI;
    if (name == L"PavletList") return new CPavletListUI;
    if (name == L"ListButton") return new CListButtonUI;
    return nullptr;
  }
};

}  // namespace orva::test
