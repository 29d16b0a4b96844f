// The tracking tooltip control, window class "tooltips_class32": tools are
// added with TTM_ADDTOOL, their text changed with TTM_UPDATETIPTEXT; a tracking
// tooltip shows at the place TTM_TRACKPOSITION gives while TTM_TRACKACTIVATE
// has it active. The class is there without registration, as the system's is.
// The shown tip is a pale box with its text (see popup_text.h), as wide as the
// text up to TTM_SETMAXTIPWIDTH; TTM_GETTEXT gives the text back.
#pragma once

#include <string>

#include "platform/win/window.h"

inline constexpr const wchar_t* TOOLTIPS_CLASS = L"tooltips_class32";

inline constexpr DWORD TTS_ALWAYSTIP = 0x01;
inline constexpr DWORD TTS_NOPREFIX = 0x02;
inline constexpr UINT TTF_IDISHWND = 0x0001;
inline constexpr UINT TTF_TRACK = 0x0020;
inline constexpr UINT TTF_ABSOLUTE = 0x0080;

inline constexpr UINT TTM_TRACKACTIVATE = WM_USER + 17;
inline constexpr UINT TTM_TRACKPOSITION = WM_USER + 18;
inline constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
inline constexpr UINT TTM_ADDTOOL = WM_USER + 50;
inline constexpr UINT TTM_DELTOOL = WM_USER + 51;
inline constexpr UINT TTM_GETTEXT = WM_USER + 56;
inline constexpr UINT TTM_UPDATETIPTEXT = WM_USER + 57;

// The tool record; 48 bytes on the 32-bit system the program was made for, larger here.
struct TOOLINFO {
  UINT cbSize = sizeof(TOOLINFO);
  UINT uFlags = 0;
  HWND hwnd = nullptr;
  UINT_PTR uId = 0;
  RECT rect;
  HINSTANCE hinst = nullptr;
  const wchar_t* lpszText = nullptr;
  LPARAM lParam = 0;
};

namespace orva::win {

// Registers the built-in control classes on first use; CreateWindowEx calls it for unknown classes.
bool RegisterBuiltInClass(const wchar_t* className);

}  // namespace orva::win
