// Finds a named control inside a container and keeps it only when it is of
// the kind asked ("Label", "Progress", "Button", "Container"; null for any).
#pragma once

#include "platform/dui/control_ui.h"

DuiLib::CControlUI* FindControlIn(DuiLib::CControlUI* container, const wchar_t* name, const wchar_t* kind = nullptr);

template <typename T>
T* FindTypedIn(DuiLib::CControlUI* container, const wchar_t* name, const wchar_t* kind) {
  return static_cast<T*>(FindControlIn(container, name, kind));
}
