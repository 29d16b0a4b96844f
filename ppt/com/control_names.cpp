#include "ppt/com/control_names.h"

#include <cwctype>

bool NameHolds(const std::wstring& name, const wchar_t* lowerText) {
  std::wstring lower = name;
  for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
  return lower.find(lowerText) != std::wstring::npos;
}
