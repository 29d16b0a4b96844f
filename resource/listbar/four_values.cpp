/*
 * Reads four optionally signed numbers from left to right into the left, top, right and bottom of
 * a RECT, or gives nothing when one of them has no digits.
 */
#include "resource/listbar/four_values.h"

#include <cwchar>
#include <string>

std::optional<RECT> ParseFourValues(std::wstring_view text) {
  LONG values[4] = {};
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    // Skips one character, whatever it is. In a text that ends early this moves past the end,
    // where no digit is found and the check below returns before substr could throw.
    if (i > 0) ++at;  // the separator
    size_t start = at;
    if (at < text.size() && (text[at] == L'-' || text[at] == L'+')) ++at;
    while (at < text.size() && text[at] >= L'0' && text[at] <= L'9') ++at;
    if (at == start || (at == start + 1 && (text[start] == L'-' || text[start] == L'+'))) return std::nullopt;
    values[i] = static_cast<LONG>(std::wcstol(std::wstring(text.substr(start, at - start)).c_str(), nullptr, 10));
  }
  // Text after the fourth number is ignored.
  return RECT{values[0], values[1], values[2], values[3]};
}
