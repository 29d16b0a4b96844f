// What the program's message boxes share: the button captions of one text,
// the icon of a type, the result of a button, and filling a box's title,
// content, icon and buttons from its skin's named controls.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dui/paint_manager_ui.h"

inline constexpr int kMessageBoxButtonBase = 49;  // button n gives 49 + n
inline constexpr int kMessageBoxQuestion = 4;

// Captions separated by ",", or by "|" when the text has no comma after its first character.
std::vector<std::wstring> SplitButtonCaptions(std::wstring_view buttons);
// The icon's image description for types 0-4; null for any other type.
const wchar_t* MessageBoxIcon(int type);
// 49 + n for "msgboxbtn" n (a suffix that is no number counts as 0); -1 for other names.
int MessageBoxButtonResult(std::wstring_view name);

struct SMessageBoxTexts {
  std::wstring title;
  std::wstring content;
  int type = kMessageBoxQuestion;
  const wchar_t* buttons = nullptr;
};

// The title, content and icon, and each caption on its "msgboxbtn" k, shown;
// captions beyond the skin's buttons are not shown.
void FillMessageBox(DuiLib::CPaintManagerUI& manager, const SMessageBoxTexts& texts);
void ShowButtonCaptions(DuiLib::CPaintManagerUI& manager, const wchar_t* buttons);
void SetMessageBoxIcon(DuiLib::CPaintManagerUI& manager, int type);
DuiLib::CControlUI* FindInBox(DuiLib::CPaintManagerUI& manager, const wchar_t* name);
