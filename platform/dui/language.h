// User-interface texts by numeric id in the current language. Each language
// is one UTF-8 table named after its code ("en_US.lang") in the language
// folder: one "id=text" per line, "\n" for a line break inside a text, lines
// starting with '#' ignored. The four languages have fixed indexes. English is
// complete; any other language lays its table over the English one, so an id
// it has no text for, or a language shipped without a table, shows English.
// An id that no table holds, and a text whose directives differ from what its
// caller fills in, are reported as resource misses. A skin names a text by its
// id, written "%[id]" in place of the text, so one skin serves every language.
//
// Process-wide; loading and reading may happen on any thread.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "platform/dui/dui_string.h"

namespace DuiLib {

class CLanguage {
 public:
  // Language codes by index: zh_CN 0, en_US 1, bo_CN 2, ja_JP 3; null beyond.
  static const wchar_t* CodeOfIndex(int index);
  // Value for one directive of a text: "%s" takes text, "%d" a number.
  using Value = std::variant<std::wstring, long long>;

  // Reads the table of that language (over the English one) from the folder and
  // makes it current; false (current table unchanged) when the code is unknown
  // or neither table can be read.
  static bool Load(const wchar_t* folder, const wchar_t* code);
  static CDuiString GetLanguage();
  // The text of that id, or empty when the table has none.
  static CDuiString GetText(int id);
  // The text with its directives filled by the values in order ("%%" stays a
  // "%"); empty when the text is missing, or when its directives are not
  // exactly one "%s" or "%d" per value of the matching kind: a text is never
  // handed to printf, so a wrong table cannot misread the arguments.
  static CDuiString Format(int id, std::initializer_list<Value> values);
  // As Format, for a text shown as markup (a label with "showhtml"): the
  // text's own tags apply, and the text values, which come from outside
  // (a typed keyword, a title from the cloud), show as they stand.
  static CDuiString FormatMarkup(int id, std::initializer_list<Value> values);
  // An attribute value of a skin as the control takes it: the text of that id
  // for "%[id]" (empty, and a miss, when the table has none); any other value
  // as it stands.
  static CDuiString SkinValue(std::wstring_view value);
};

}  // namespace DuiLib
