#include "core/text/string_util.h"

#include <ctime>
#include <cwchar>

namespace {

bool IsWhiteSpace(wchar_t c) { return c == L' ' || (c >= 0x09 && c <= 0x0D); }

wchar_t FoldAscii(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + 32) : c; }

template <typename Separator>
std::vector<std::wstring> Split(const std::wstring& text, const Separator& separator, size_t separatorLength) {
  std::vector<std::wstring> pieces;
  size_t position = 0;
  while (position < text.size()) {
    const size_t found = text.find(separator, position);
    if (found == std::wstring::npos) {
      pieces.push_back(text.substr(position));
      break;
    }
    pieces.push_back(text.substr(position, found - position));
    position = found + separatorLength;
  }
  return pieces;
}

}  // namespace

std::vector<std::wstring> SplitString(const std::wstring& text, wchar_t separator) {
  return Split(text, separator, 1);
}

std::vector<std::wstring> SplitStringBySeparator(const std::wstring& text, const std::wstring& separator) {
  if (separator.empty()) {
    return text.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{text};
  }
  return Split(text, separator, separator.size());
}

std::wstring& TrimSpaces(std::wstring& text) {
  const size_t first = text.find_first_not_of(L' ');
  if (first == std::wstring::npos) {
    text.clear();
    return text;
  }
  text.erase(0, first);
  text.erase(text.find_last_not_of(L' ') + 1);
  return text;
}

std::wstring TrimLeftSpaces(std::wstring text) {
  size_t first = 0;
  while (first < text.size() && IsWhiteSpace(text[first])) {
    ++first;
  }
  text.erase(0, first);
  return text;
}

std::wstring TrimRightSpaces(std::wstring text) {
  size_t end = text.size();
  while (end > 0 && IsWhiteSpace(text[end - 1])) {
    --end;
  }
  text.erase(end);
  return text;
}

const wchar_t* FindNoCase(const wchar_t* text, const wchar_t* pattern) {
  if (*pattern == L'\0') {
    return text;
  }
  for (; *text != L'\0'; ++text) {
    const wchar_t* t = text;
    const wchar_t* p = pattern;
    while (*t != L'\0' && *p != L'\0' && FoldAscii(*t) == FoldAscii(*p)) {
      ++t, ++p;
    }
    if (*p == L'\0') {
      return text;
    }
  }
  return nullptr;
}

std::wstring& ReplaceAll(std::wstring& text, const std::wstring& from, const std::wstring& to) {
  if (from.empty()) {
    return text;
  }
  size_t position = 0;
  while ((position = text.find(from, position)) != std::wstring::npos) {
    text.replace(position, from.size(), to);
    position += to.size();
  }
  return text;
}

std::wstring& ReplaceAllRepeated(std::wstring& text, const std::wstring& from, const std::wstring& to) {
  if (from.empty()) {
    return text;
  }
  if (to.find(from) != std::wstring::npos) {
    return ReplaceAll(text, from, to);  // repeating would never end
  }
  size_t found;
  while ((found = text.find(from)) != std::wstring::npos) {
    text.replace(found, from.size(), to);
  }
  return text;
}

std::wstring FormatIsoTimestamp(int64_t secondsSince1970) {
  const auto time = static_cast<std::time_t>(secondsSince1970);
  std::tm utc{};
  if (gmtime_r(&time, &utc) == nullptr) {
    return {};
  }
  wchar_t buffer[128];
  const size_t length = std::wcsftime(buffer, 128, L"%Y-%m-%dT%H:%M:%S.000+0000", &utc);
  return std::wstring(buffer, length);
}

void WaitMilliseconds(int milliseconds) {
  const std::clock_t start = std::clock();
  const std::clock_t ticks = static_cast<std::clock_t>(milliseconds) * CLOCKS_PER_SEC / 1000;
  while (std::clock() - start < ticks) {
  }
}
