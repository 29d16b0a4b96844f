// Windows: handles into a process-wide table, each owned by the thread that
// created it and served by that thread's message queue (message_queue.h).
//
// Any thread may read a window's state (text, styles, rectangles); calls that
// run window procedures (creation, destruction) belong to the owning thread.
// Top-level windows are also listed in the user's runtime folder, so the
// lookups here (FindWindow, EnumWindows, IsWindow, GetWindowThreadProcessId,
// GetWindowText, GetClassName, IsWindowVisible) see the top-level windows of
// the user's other processes too; changing another process's window is not
// possible and fails with ERROR_ACCESS_DENIED. A window a thread still owns
// when the thread ends is removed without further messages.
//
// Unknown or destroyed handles make every call fail with the Win32 failure
// value and ERROR_INVALID_WINDOW_HANDLE.
#pragma once

#include <cstddef>

#include "platform/win/messages.h"
#include "platform/win/win_types.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
using ATOM = WORD;
using HCURSOR = void*;
using HMENU = void*;

struct WNDCLASSEX {
  UINT cbSize = sizeof(WNDCLASSEX);
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  const wchar_t* lpszMenuName = nullptr;
  const wchar_t* lpszClassName = nullptr;
  HICON hIconSm = nullptr;
};

// What WM_NCCREATE and WM_CREATE carry in lParam.
struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  HMENU hMenu = nullptr;
  HWND hwndParent = nullptr;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  LONG style = 0;
  const wchar_t* lpszName = nullptr;
  const wchar_t* lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

// What WM_WINDOWPOSCHANGING (changeable by the window) and WM_WINDOWPOSCHANGED carry.
struct WINDOWPOS {
  HWND hwnd = nullptr;
  HWND hwndInsertAfter = nullptr;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  UINT flags = 0;
};

ATOM RegisterClassEx(const WNDCLASSEX* windowClass);
BOOL UnregisterClass(const wchar_t* className, HINSTANCE instance);
BOOL GetClassInfoEx(HINSTANCE instance, const wchar_t* className, WNDCLASSEX* windowClass);

HWND CreateWindowEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND window);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

BOOL IsWindow(HWND window);
HWND FindWindow(const wchar_t* className, const wchar_t* windowName);
HWND FindWindowEx(HWND parent, HWND childAfter, const wchar_t* className, const wchar_t* windowName);
BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam);
DWORD GetWindowThreadProcessId(HWND window, DWORD* processId);

HWND GetParent(HWND window);
HWND SetParent(HWND child, HWND newParent);
HWND GetWindow(HWND window, UINT relation);
BOOL IsChild(HWND parent, HWND window);

LONG_PTR GetWindowLongPtr(HWND window, int index);
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value);
LONG GetWindowLong(HWND window, int index);
LONG SetWindowLong(HWND window, int index, LONG value);

int GetWindowText(HWND window, wchar_t* buffer, int capacity);
int GetWindowTextLength(HWND window);
BOOL SetWindowText(HWND window, const wchar_t* text);
int GetClassName(HWND window, wchar_t* buffer, int capacity);
