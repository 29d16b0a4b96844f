#include "platform/dui/dui_string.h"

#include <algorithm>
#include <cwctype>

namespace DuiLib {

int CDuiString::CompareNoCase(const wchar_t* other) const {
  std::wstring_view b = other ? other : L"";
  size_t n = std::min(m_text.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    wint_t x = std::towlower(m_text[i]);
    wint_t y = std::towlower(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (m_text.size() == b.size()) return 0;
  return m_text.size() < b.size() ? -1 : 1;
}

bool EqualNoCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return std::towlower(x) == std::towlower(y);
         });
}

}  // namespace DuiLib
