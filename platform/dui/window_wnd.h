// A toolkit window over a window of the window layer: registers its class,
// routes the window's messages to HandleMessage, and runs modal loops.
//
// The object lives on the thread that creates the window. It is not deleted
// by the window; OnFinalMessage runs after the last message and may delete it.
// A window destroyed while one of its own messages is still being handled (a
// close button whose click closes the window, on the button's mouse-up) has
// its OnFinalMessage held back until that outermost message returns: the
// handlers still on the stack, and the controls they belong to, stay alive
// until they are done.
#pragma once

#include "platform/dui/dui_string.h"
#include "platform/win/window.h"

namespace DuiLib {

inline constexpr DWORD UI_WNDSTYLE_FRAME = 0x10000000 | 0x00CF0000;  // visible, overlapped window
inline constexpr DWORD UI_WNDSTYLE_DIALOG = 0x10000000 | 0x80000000 | 0x00C00000;
inline constexpr UINT UI_CLASSSTYLE_DIALOG = 0x0008 | 0x0003;

class CWindowWnd {
 public:
  CWindowWnd() = default;
  virtual ~CWindowWnd();
  CWindowWnd(const CWindowWnd&) = delete;
  CWindowWnd& operator=(const CWindowWnd&) = delete;

  HWND GetHWND() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }  // NOLINT: handed to the window calls as is

  HWND Create(HWND parent, const wchar_t* name, DWORD style, DWORD exStyle, int x = CW_USEDEFAULT,
              int y = CW_USEDEFAULT, int cx = CW_USEDEFAULT, int cy = CW_USEDEFAULT, HMENU menu = nullptr);
  HWND Create(HWND parent, const wchar_t* name, DWORD style, DWORD exStyle, const RECT& rc, HMENU menu = nullptr);
  // Takes over an existing window: its messages come here from now on.
  HWND Subclass(HWND window);
  void Unsubclass();
  void ShowWindow(bool show = true, bool takeFocus = true);
  // Runs a loop of its own until the window closes; returns the code given to Close.
  UINT ShowModal();
  void Close(UINT result = 1);
  void CenterWindow();
  void ResizeClient(int cx = -1, int cy = -1);
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

 protected:
  virtual const wchar_t* GetWindowClassName() const = 0;
  virtual UINT GetClassStyle() const { return 0; }
  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  virtual void OnFinalMessage(HWND) {}

  static LRESULT WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND m_hWnd = nullptr;
  WNDPROC m_oldProcedure = nullptr;
  bool m_bSubclassed = false;
  UINT* m_pModalResult = nullptr;

 private:
  void EndMessage();

  // Messages of this window being handled, nested ones counted; and the window whose last message came meanwhile.
  int m_nDispatchDepth = 0;
  HWND m_hFinalPending = nullptr;
};

}  // namespace DuiLib
