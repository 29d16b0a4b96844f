#include "platform/dui/attribute_values.h"

#include <cwchar>
#include <string>

namespace DuiLib {

std::vector<LONG> ParseNumbers(std::wstring_view text) {
  std::vector<LONG> numbers;
  std::wstring copy(text);
  const wchar_t* p = copy.c_str();
  while (*p) {
    while (*p == L' ' || *p == L',') ++p;
    if (!*p) break;
    wchar_t* end = nullptr;
    LONG value = static_cast<LONG>(std::wcstol(p, &end, 10));
    if (end == p) return {};
    numbers.push_back(value);
    p = end;
  }
  return numbers;
}

std::optional<RECT> ParseRect(std::wstring_view text) {
  std::vector<LONG> n = ParseNumbers(text);
  if (n.size() != 4) return std::nullopt;
  return RECT{n[0], n[1], n[2], n[3]};
}

std::optional<SIZE> ParseSize(std::wstring_view text) {
  std::vector<LONG> n = ParseNumbers(text);
  if (n.size() != 2) return std::nullopt;
  return SIZE{n[0], n[1]};
}

std::optional<DWORD> ParseColor(std::wstring_view text) {
  if (text.starts_with(L"#")) {
    text.remove_prefix(1);
  } else if (text.starts_with(L"0x") || text.starts_with(L"0X")) {
    text.remove_prefix(2);
  }
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  std::wstring digits(text);
  wchar_t* end = nullptr;
  unsigned long value = std::wcstoul(digits.c_str(), &end, 16);
  if (*end != 0) return std::nullopt;
  if (text.size() == 6) value |= 0xFF000000UL;
  return static_cast<DWORD>(value);
}

bool ParseBool(std::wstring_view text) { return text == L"true" || text == L"1"; }

std::optional<long> ParseInt(std::wstring_view text) {
  std::vector<LONG> n = ParseNumbers(text);
  if (n.size() != 1) return std::nullopt;
  return n[0];
}

}  // namespace DuiLib
