// The dialog message and the result codes that modal windows return: the
// values Win32 code writes, shared by every toolkit that runs a dialog.
#pragma once

#include "platform/win/win_types.h"

inline constexpr UINT WM_INITDIALOG = 0x0110;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
