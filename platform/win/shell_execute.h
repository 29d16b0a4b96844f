// Opening things the way the desktop does. An address ("https://...",
// "mailto:...", any scheme of two or more letters) and a document or folder
// (an existing path that is not a program) go to the desktop opener, a setting
// that defaults to xdg-open, as its one argument. A program (an executable
// file, or a bare name found where CreateProcess finds programs) is started
// with the parameters split into arguments by the Windows rules
// (command_line.h): no shell ever sees them, so quotes, semicolons and "$(...)"
// in them stay plain text. The directory, when given, is where the started
// program runs.
//
// Verbs: none, "open" and "explore" (any case); any other verb is refused with
// SE_ERR_NOASSOC. The show command is accepted; the started program decides
// how it shows. The result is above 32 when something was started, else one
// of the SE_ERR codes below (GetLastError tells more). Any thread may call it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/win_types.h"

inline constexpr intptr_t SE_ERR_FNF = 2;
inline constexpr intptr_t SE_ERR_PNF = 3;
inline constexpr intptr_t SE_ERR_ACCESSDENIED = 5;
inline constexpr intptr_t SE_ERR_NOASSOC = 31;

HINSTANCE ShellExecuteW(HWND owner, const wchar_t* operation, const wchar_t* file, const wchar_t* parameters,
                        const wchar_t* directory, int showCommand);

namespace orva::win {

// The program that opens addresses and documents: a path or a bare name looked
// for as CreateProcess looks for one.
void SetDesktopOpener(std::wstring opener);
std::wstring GetDesktopOpener();

}  // namespace orva::win
