// Reaching into a question box while its nested loop runs: an action queued
// for the next loop that serves the test thread, and the open box's controls.
#pragma once

#include <functional>
#include <utility>

#include "platform/dui/paint_manager_ui.h"
#include "platform/win/message_queue.h"
#include "platform/win/timer.h"
#include "platform/win/window.h"

namespace orva::test {

inline std::function<void()>& InsideLoopAction() {
  static std::function<void()> action;
  return action;
}

inline void RunInsideLoopProc(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  std::function<void()> action = std::move(InsideLoopAction());
  if (action) action();
}

// Runs an action from inside whatever loop serves the test thread next.
inline void InsideTheLoop(std::function<void()> action) {
  InsideLoopAction() = std::move(action);
  SetTimer(nullptr, 0, 10, &RunInsideLoopProc);
}

inline HWND OpenBox(const wchar_t* className) { return FindWindow(className, nullptr); }

// A click at the middle of a named control, posted the way the mouse sends it.
inline void ClickControl(HWND window, const wchar_t* name) {
  DuiLib::CPaintManagerUI* manager = DuiLib::CPaintManagerUI::FromWindow(window);
  manager->Paint();
  const RECT rc = manager->FindControl(name)->GetPos();
  const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  PostMessage(window, WM_MOUSEMOVE, 0, at);
  PostMessage(window, WM_LBUTTONDOWN, 1, at);
  PostMessage(window, WM_LBUTTONUP, 0, at);
}

inline DuiLib::CControlUI* InBox(HWND box, const wchar_t* name) {
  return DuiLib::CPaintManagerUI::FromWindow(box)->FindControl(name);
}

// How a box is answered and what its showing then returns; a box whose
// earlier showing was answered by a button closes on Alt+F4 with the caller's value.
struct SBoxAnswer {
  const char* what;
  const wchar_t* control;  // clicked; null for Alt+F4
  int closeResult;
  UINT expected;
};
inline constexpr SBoxAnswer kCloseAnswers[] = {
    {"close button", L"btn_close", 0, 0u},
    {"first button", L"msgboxbtn1", 0, 50u},
    {"Alt+F4", nullptr, 2, 2u},
};

}  // namespace orva::test
