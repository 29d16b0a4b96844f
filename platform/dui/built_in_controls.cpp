#include <string_view>

#include "platform/dui/button_ui.h"
#include "platform/dui/check_box_ui.h"
#include "platform/dui/combo_ui.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/edit_ui.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/list_container_element_ui.h"
#include "platform/dui/list_label_element_ui.h"
#include "platform/dui/list_ui.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/progress_ui.h"
#include "platform/dui/rich_edit_ui.h"
#include "platform/dui/slider_ui.h"
#include "platform/dui/tab_layout_ui.h"
#include "platform/dui/text_ui.h"
#include "platform/dui/tile_layout_ui.h"
#include "platform/dui/tree_node_ui.h"
#include "platform/dui/tree_view_ui.h"
#include "platform/dui/vertical_layout_ui.h"

namespace DuiLib {

namespace {

template <class T>
CControlUI* Make() {
  return new T;
}

struct BuiltIn {
  const wchar_t* name;
  CControlUI* (*make)();
};

const BuiltIn kBuiltIns[] = {
    {L"Control", Make<CControlUI>},
    {L"Container", Make<CContainerUI>},
    {L"VerticalLayout", Make<CVerticalLayoutUI>},
    {L"HorizontalLayout", Make<CHorizontalLayoutUI>},
    {L"TileLayout", Make<CTileLayoutUI>},
    {L"TabLayout", Make<CTabLayoutUI>},
    {L"Label", Make<CLabelUI>},
    {L"Text", Make<CTextUI>},
    {L"Button", Make<CButtonUI>},
    {L"Option", Make<COptionUI>},
    {L"CheckBox", Make<CCheckBoxUI>},
    {L"Edit", Make<CEditUI>},
    {L"RichEdit", Make<CRichEditUI>},
    {L"Progress", Make<CProgressUI>},
    {L"Slider", Make<CSliderUI>},
    {L"List", Make<CListUI>},
    {L"Combo", Make<CComboUI>},
    {L"TreeView", Make<CTreeViewUI>},
    {L"TreeNode", Make<CTreeNodeUI>},
    {L"ListElement", Make<CListElementUI>},
    {L"ListLabelElement", Make<CListLabelElementUI>},
    {L"ListContainerElement", Make<CListContainerElementUI>},
};

}  // namespace

CControlUI* CreateBuiltInControl(const wchar_t* className) {
  std::wstring_view name = className;
  for (const BuiltIn& builtIn : kBuiltIns) {
    if (name == builtIn.name) return builtIn.make();
  }
  return nullptr;
}

}  // namespace DuiLib
