#include "app/controls/control_factory.h"

#include <cwchar>

#include "app/controls/edit_clear_ui.h"
#include "app/controls/gif_anim_ui.h"
#include "app/controls/item_page_ui.h"
#include "app/controls/label_multi_ui.h"
#include "app/controls/option_button_controls.h"
#include "app/controls/slider_tab_layout.h"

namespace {

template <typename T>
DuiLib::CControlUI* Make() {
  return new T;
}

struct SProgramControl {
  const wchar_t* element;
  DuiLib::CControlUI* (*make)();
};

const SProgramControl kProgramControls[] = {
    {L"AutoResizeOption", Make<CAutoResizeOptionUI>},
    {L"AutoHideOption", Make<CAutoHideOptionUI>},
    {L"ButtonEx", Make<CButtonExUI>},
    {L"IconButton", Make<CIconButtonUI>},
    {L"EditClear", Make<CEditClearUI>},
    {L"GifAnim", Make<CGifAnimUI>},
    {L"ItemPage", Make<CItemPageUI>},
    {L"LabelMulti", Make<CLabelMultiUI>},
    {L"SliderTabLayoutUI", Make<CSliderTabLayoutUI>},
    {L"SliderTabImageLayoutUI", Make<CSliderTabImageLayoutUI>},
};

}  // namespace

DuiLib::CControlUI* CreateProgramControl(const wchar_t* elementName) {
  if (!elementName) return nullptr;
  for (const SProgramControl& control : kProgramControls) {
    if (wcscasecmp(control.element, elementName) == 0) return control.make();
  }
  return nullptr;
}
