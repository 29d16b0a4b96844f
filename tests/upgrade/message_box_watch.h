// Acts on the next message box of this thread once it is up, from inside its
// own modal loop: the callback reads it and closes it.
#pragma once

#include <functional>

#include "platform/win/timer.h"
#include "platform/win/window.h"

namespace orva::test {

inline std::function<void(HWND)>& PendingBoxAction() {
  static std::function<void(HWND)> action;
  return action;
}

inline void WhenMessageBoxOpens(std::function<void(HWND)> action) {
  PendingBoxAction() = std::move(action);
  SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
    if (HWND box = FindWindow(L"MessageBox", nullptr)) {
      KillTimer(nullptr, id);
      PendingBoxAction()(box);
    }
  });
}

}  // namespace orva::test
