#include "core/text/lab_start_text.h"

#include <cwchar>

std::wstring EscapeLabText(const std::wstring& text) {
  std::wstring escaped;
  for (wchar_t c : text) {
    if (c == L'\\' || c == L'\'' || c == L'"') {
      escaped += L'\\';
      escaped += c;
    } else if (c < 0x20) {
      wchar_t code[8];
      std::swprintf(code, 8, L"\\u%04x", static_cast<unsigned>(c));
      escaped += code;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::wstring LabStartText(const std::wstring& labPath, bool teacher) {
  return L"##Beakron{'FullScreen':1,'LabPath':'" + EscapeLabText(labPath) + L"','TargetUser':'" +
         (teacher ? L"teacher" : L"student") + L"'}";
}
