// User-interface texts by numeric id in the current language. Each language
// is one UTF-8 table named after its code ("en_US.lang") in the language
// folder: one "id=text" per line, "\n" for a line break inside a text, lines
// starting with '#' ignored. The four languages have fixed indexes.
//
// Process-wide; loading and reading may happen on any thread.
#pragma once

#include "platform/dui/dui_string.h"

namespace DuiLib {

class CLanguage {
 public:
  // Language codes by index: zh_CN 0, en_US 1, bo_CN 2, ja_JP 3; null beyond.
  static const wchar_t* CodeOfIndex(int index);
  // Reads the table of that language from the folder and makes it current;
  // false (current table unchanged) when the code is unknown or the file cannot be read.
  static bool Load(const wchar_t* folder, const wchar_t* code);
  static CDuiString GetLanguage();
  // The text of that id, or empty when the table has none.
  static CDuiString GetText(int id);
};

}  // namespace DuiLib
