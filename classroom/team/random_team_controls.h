// The lookups the files of the random team window share: a control as its
// toolkit interface, a language text, and the parts of an entry of the left
// bar of three or more teams. UI thread only.
#pragma once

#include <string>

#include "platform/dui/container_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/option_ui.h"

namespace random_team {

template <typename T>
T* As(DuiLib::CControlUI* control, const wchar_t* kind) {
  return control != nullptr ? static_cast<T*>(control->GetInterface(kind)) : nullptr;
}

inline std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).Str(); }

// The box holding the option and the flower of entry `team` of the left bar.
inline DuiLib::CContainerUI* LeftBarBox(DuiLib::CContainerUI* bar, int team) {
  auto* entry = bar != nullptr ? As<DuiLib::CContainerUI>(bar->GetItemAt(team), L"Container") : nullptr;
  return entry != nullptr ? As<DuiLib::CContainerUI>(entry->GetItemAt(0), L"Container") : nullptr;
}

inline DuiLib::COptionUI* LeftBarOption(DuiLib::CContainerUI* bar, int team) {
  DuiLib::CContainerUI* box = LeftBarBox(bar, team);
  return box != nullptr ? As<DuiLib::COptionUI>(box->GetItemAt(0), L"Option") : nullptr;
}

}  // namespace random_team
