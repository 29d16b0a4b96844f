#include "upgrade/view/control_lookup.h"

#include "platform/dui/paint_manager_ui.h"

namespace {

DuiLib::CControlUI* MatchName(DuiLib::CControlUI* control, void* name) {
  return control->GetName() == static_cast<const wchar_t*>(name) ? control : nullptr;
}

}  // namespace

DuiLib::CControlUI* FindControlIn(DuiLib::CControlUI* container, const wchar_t* name, const wchar_t* kind) {
  if (container == nullptr) return nullptr;
  DuiLib::CControlUI* found = container->FindControl(&MatchName, const_cast<wchar_t*>(name), DuiLib::UIFIND_ALL);
  if (found == nullptr || kind == nullptr) return found;
  return found->GetInterface(kind) != nullptr ? found : nullptr;
}
