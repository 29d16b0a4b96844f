// The one top-level window a sibling stand-in lists so that the program and
// the phone find it by class and title. The stand-in lives as long as that
// window: a close asked of it destroys it, and its end ends the message loop
// of the stand-in's main thread. Each stand-in's own procedure serves what is
// its own and hands every other message here.
#pragma once

#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

namespace orva::maker {

inline LRESULT ProgramWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

struct ProgramWindowPlace {
  DWORD exStyle = 0;
  DWORD style = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

inline HWND CreateProgramWindow(WNDPROC procedure, const wchar_t* className, const wchar_t* title,
                                const ProgramWindowPlace& place) {
  WNDCLASSEX windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.lpszClassName = className;
  RegisterClassEx(&windowClass);
  return CreateWindowEx(place.exStyle, className, title, place.style, place.x, place.y, place.width, place.height,
                        nullptr, nullptr, nullptr, nullptr);
}

inline void RunProgramLoop() {
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    DispatchMessage(&msg);
  }
}

}  // namespace orva::maker
