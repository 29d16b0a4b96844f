// A window whose procedure is a lambda, for tests: messages the handler
// leaves (returns nullopt) go to DefWindowProc. The handler lives in the
// window's user data from WM_NCCREATE on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace orva::test {

using WindowHandler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

inline LRESULT ScriptedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
    SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* handler = reinterpret_cast<WindowHandler*>(GetWindowLongPtr(window, GWLP_USERDATA));
  if (handler && *handler) {
    if (std::optional<LRESULT> handled = (*handler)(window, message, wParam, lParam)) {
      return *handled;
    }
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// Registers `className` (once per process) with the scripted procedure.
inline void RegisterScriptedClass(const wchar_t* className) {
  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = ScriptedProcedure;
  windowClass.lpszClassName = className;
  RegisterClassEx(&windowClass);
}

// `handler` must outlive the window.
inline HWND CreateScriptedWindow(WindowHandler* handler, const wchar_t* className = L"OrvaScripted",
                                 const wchar_t* title = L"", DWORD style = WS_OVERLAPPEDWINDOW,
                                 HWND parent = nullptr, DWORD exStyle = 0) {
  RegisterScriptedClass(className);
  return CreateWindowEx(exStyle, className, title, style, 10, 20, 300, 200, parent, nullptr, nullptr, handler);
}

// Destroys the top-level windows (and so their children) that `handler` serves,
// for a fixture whose handler goes with it: a message to such a window later
// would call into freed memory.
inline void DestroyWindowsOf(const WindowHandler* handler) {
  std::vector<HWND> served;
  EnumWindows(
      [](HWND window, LPARAM found) {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&served));
  for (HWND window : served) {
    if (GetWindowLongPtr(window, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(handler)) DestroyWindow(window);
  }
}

// A frame with a 30-pixel caption and 4-pixel borders, as a self-drawn frame answers.
inline std::optional<LRESULT> FramedCalcSize(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_NCCALCSIZE || !wParam) return std::nullopt;
  RECT& r = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0];
  r.left += 4;
  r.right -= 4;
  r.top += 30;
  r.bottom -= 4;
  return 0;
}

// What EnumWindows lists, in its order.
inline std::vector<HWND> EnumeratedWindows() {
  std::vector<HWND> listed;
  EnumWindows(
      [](HWND window, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&listed));
  return listed;
}

}  // namespace orva::test
