#include "platform/dui/markup_text.h"

#include "platform/dui/label_ui.h"
#include "platform/dui/list_owner.h"
#include "platform/dui/list_row_state.h"

namespace DuiLib {

std::wstring EscapeMarkup(std::wstring_view outside) {
  std::wstring escaped;
  escaped.reserve(outside.size());
  for (const wchar_t c : outside) {
    escaped += c;
    if (c == L'{') escaped += L'{';
  }
  return escaped;
}

namespace {

bool ShowsMarkup(CControlUI* control) {
  auto* label = static_cast<CLabelUI*>(control->GetInterface(L"Label"));
  if (label && label->IsShowHtml()) return true;
  IListItemUI* row = RowOf(control);
  return row && row->GetOwner() && row->GetOwner()->GetListInfo()->bShowHtml;
}

}  // namespace

void SetOutsideText(CControlUI* control, std::wstring_view outside) {
  if (!control) return;
  const std::wstring text = ShowsMarkup(control) ? EscapeMarkup(outside) : std::wstring(outside);
  control->SetText(text.c_str());
}

}  // namespace DuiLib
