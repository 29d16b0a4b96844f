// What the "no resources" layout shows for a resource kind: the kind's name,
// its picture with the picture's width, and the layout's height.
#pragma once

#include <string>

struct SReslessLook {
  int kindText;  // language id, 0: none
  const wchar_t* icon;
  int iconWidth;
  int height;
};

const SReslessLook& ReslessLookOf(int kind);
// "No <kind> here yet" in the layout's three colours; `kind` is one of the language texts.
std::wstring ReslessSentence(const std::wstring& kind);
