#include "core/text/wide_format.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace {

bool IsFlagOrWidth(wchar_t c) {
  return c == L'-' || c == L'+' || c == L' ' || c == L'#' || c == L'0' || c == L'*' || c == L'.' ||
         (c >= L'1' && c <= L'9');
}

// Rewrites one conversion's length and type so that it means on this C library
// what it means in the program's format strings.
std::wstring TranslateFormat(const wchar_t* format) {
  std::wstring out;
  for (const wchar_t* p = format; *p != L'\0'; ++p) {
    out += *p;
    if (*p != L'%') {
      continue;
    }
    ++p;
    if (*p == L'%') {
      out += *p;
      continue;
    }
    while (*p != L'\0' && IsFlagOrWidth(*p)) {
      out += *p++;
    }
    bool narrow = false;
    bool wide = false;
    if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') {
      out += L"ll";
      p += 3;
    } else if (*p == L'h' && (p[1] == L's' || p[1] == L'c')) {
      narrow = true;
      ++p;
    } else if (*p == L'l' && (p[1] == L's' || p[1] == L'c')) {
      wide = true;
      ++p;
    }
    switch (*p) {
      case L's': out += (narrow ? L"s" : L"ls"); break;
      case L'c': out += (narrow ? L"c" : L"lc"); break;
      case L'S': out += (wide ? L"ls" : L"s"); break;
      case L'C': out += (wide ? L"lc" : L"c"); break;
      case L'\0': return out;
      default: out += *p; break;
    }
  }
  return out;
}

}  // namespace

std::wstring FormatWideV(const wchar_t* format, va_list arguments) {
  if (format == nullptr) {
    return {};
  }
  const std::wstring translated = TranslateFormat(format);
  wchar_t* buffer = nullptr;
  size_t length = 0;
  FILE* stream = open_wmemstream(&buffer, &length);
  if (stream == nullptr) {
    return {};
  }
  va_list copy;
  va_copy(copy, arguments);
  vfwprintf(stream, translated.c_str(), copy);
  va_end(copy);
  std::fclose(stream);
  std::wstring text(buffer, length);
  std::free(buffer);
  return text;
}

std::wstring FormatWide(const wchar_t* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::wstring text = FormatWideV(format, arguments);
  va_end(arguments);
  return text;
}
