#include "app/controls/skin_values.h"

#include <cwctype>
#include <string>

#include "platform/dui/attribute_values.h"

template <size_t N>
std::optional<std::array<int, N>> ParseIntegers(std::wstring_view text) {
  std::array<int, N> values{};
  size_t at = 0;
  for (size_t i = 0; i < N; ++i) {
    if (i > 0) {
      if (at >= text.size()) return std::nullopt;
      ++at;  // the separator, whatever it is
    }
    size_t start = at;
    if (at < text.size() && text[at] == L'-') ++at;
    while (at < text.size() && std::iswdigit(text[at])) ++at;
    if (at == start || (at == start + 1 && text[start] == L'-')) return std::nullopt;
    values[i] = std::stoi(std::wstring(text.substr(start, at - start)));
  }
  if (at != text.size()) return std::nullopt;
  return values;
}

template std::optional<std::array<int, 1>> ParseIntegers<1>(std::wstring_view);
template std::optional<std::array<int, 2>> ParseIntegers<2>(std::wstring_view);
template std::optional<std::array<int, 4>> ParseIntegers<4>(std::wstring_view);

std::optional<RECT> ParseFourIntegers(std::wstring_view text) {
  auto v = ParseIntegers<4>(text);
  if (!v) return std::nullopt;
  return RECT{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
}

std::optional<SIZE> ParseTwoIntegers(std::wstring_view text) {
  auto v = ParseIntegers<2>(text);
  if (!v) return std::nullopt;
  return SIZE{(*v)[0], (*v)[1]};
}

std::optional<DWORD> ParseSkinColor(std::wstring_view text) { return DuiLib::ParseColor(text); }
