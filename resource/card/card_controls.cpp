/*
 * Creates plain DuiLib controls on the heap and returns them as raw pointers, so the caller must
 * add each one to a container or delete it.
 */
#include "resource/card/card_controls.h"

namespace card_controls {

// Sets the pairs in the order listed, so one that depends on another must come after it. The
// control must not be null.
void Apply(DuiLib::CControlUI* control, Attributes attributes) {
  for (const auto& [name, value] : attributes) control->SetAttribute(name, value);
}

DuiLib::CControlUI* Spacer() { return new DuiLib::CControlUI; }

DuiLib::CHorizontalLayoutUI* Row(int height, const wchar_t* name) {
  auto* row = new DuiLib::CHorizontalLayoutUI;
  row->SetFixedHeight(height);
  if (name != nullptr) row->SetName(name);
  return row;
}

DuiLib::CVerticalLayoutUI* Column(const wchar_t* name) {
  auto* column = new DuiLib::CVerticalLayoutUI;
  if (name != nullptr) column->SetName(name);
  return column;
}

// Given a null name, the label stays unnamed and cannot be found by name later.
DuiLib::CLabelUI* Label(const wchar_t* name, Attributes attributes) {
  auto* label = new DuiLib::CLabelUI;
  if (name != nullptr) label->SetName(name);
  Apply(label, attributes);
  return label;
}

DuiLib::CButtonUI* Button(const wchar_t* name, Attributes attributes) {
  auto* button = new DuiLib::CButtonUI;
  if (name != nullptr) button->SetName(name);
  Apply(button, attributes);
  return button;
}

}  // namespace card_controls
