// The one way the account panes reach the controls their skins must hold: by
// name, and of the class the code relies on. A skin that lacks the name or
// gives it another class is a broken build of the program, not a state to
// limp along in, so the lookup logs it and throws.
#pragma once

#include <stdexcept>

#include "platform/dui/control_ui.h"
#include "platform/dui/paint_manager_ui.h"

namespace account_login {

[[noreturn]] void ReportMissingControl(const wchar_t* name, const wchar_t* interfaceName);

// `interfaceName` is the toolkit interface T answers to ("Label", "List", "Button").
template <class T>
T& RequireControl(DuiLib::CPaintManagerUI& manager, DuiLib::CControlUI* parent, const wchar_t* name,
                  const wchar_t* interfaceName) {
  DuiLib::CControlUI* control = parent ? manager.FindSubControlByName(parent, name) : manager.FindControl(name);
  void* typed = control ? control->GetInterface(interfaceName) : nullptr;
  if (!typed) ReportMissingControl(name, interfaceName);
  return *static_cast<T*>(typed);
}

}  // namespace account_login
