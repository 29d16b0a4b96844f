#include "platform/dui/markup_text.h"

namespace DuiLib {

std::wstring EscapeMarkup(std::wstring_view outside) {
  std::wstring escaped;
  escaped.reserve(outside.size());
  for (const wchar_t c : outside) {
    escaped += c;
    if (c == L'{') escaped += L'{';
  }
  return escaped;
}

}  // namespace DuiLib
