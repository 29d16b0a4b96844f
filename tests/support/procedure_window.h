// A window of the test thread whose messages go to a procedure of the test,
// for tests that pose as a window the program talks to (the frame, a sibling
// program's window); header-only, like window_pump.h.
#pragma once

#include "platform/win/window.h"

namespace orva::test {

class CProcedureWindow {
 public:
  CProcedureWindow(const wchar_t* className, WNDPROC procedure, const wchar_t* title = L"") {
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.lpszClassName = className;
    RegisterClassEx(&windowClass);
    m_window = CreateWindowEx(0, className, title, WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr);
  }
  ~CProcedureWindow() { DestroyWindow(m_window); }
  CProcedureWindow(const CProcedureWindow&) = delete;
  CProcedureWindow& operator=(const CProcedureWindow&) = delete;
  HWND Window() const { return m_window; }

 private:
  HWND m_window = nullptr;
};

}  // namespace orva::test
