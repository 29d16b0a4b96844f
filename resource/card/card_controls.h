// Small makers of the controls the components build in code, so that each
// component reads as the list of its layers.
#pragma once

#include <initializer_list>
#include <utility>

#include "platform/dui/button_ui.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/vertical_layout_ui.h"

namespace card_controls {

using Attributes = std::initializer_list<std::pair<const wchar_t*, const wchar_t*>>;

// An empty control that takes the remaining width.
DuiLib::CControlUI* Spacer();
DuiLib::CHorizontalLayoutUI* Row(int height, const wchar_t* name = nullptr);
DuiLib::CVerticalLayoutUI* Column(const wchar_t* name = nullptr);
DuiLib::CLabelUI* Label(const wchar_t* name, Attributes attributes = {});
DuiLib::CButtonUI* Button(const wchar_t* name, Attributes attributes = {});
void Apply(DuiLib::CControlUI* control, Attributes attributes);

}  // namespace card_controls
