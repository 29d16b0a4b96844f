#include "updatebus/util/conversions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace utils {

namespace {

// Decodes UTF-8 into code points; false on a malformed sequence.
template <typename Sink>
bool DecodeUtf8(const std::string& text, Sink&& sink) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) return false;
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= text.size()) return false;
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (next & 0x3F);
    }
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    sink(cp);
    i += extra + 1;
  }
  return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string UpToNul(const std::string& text) { return std::string(text.c_str()); }

}  // namespace

std::wstring Utf8ToWide(const std::string& text) {
  std::wstring out;
  if (!DecodeUtf8(text, [&](char32_t cp) { out += static_cast<wchar_t>(cp); })) return {};
  return out;
}

std::string WideToUtf8(const std::wstring& text) {
  std::string out;
  for (wchar_t ch : text) AppendUtf8(out, static_cast<char32_t>(ch));
  return out;
}

std::wstring FromUtf8(const std::string& text) { return Utf8ToWide(UpToNul(text)); }
std::string ToUtf8(const std::wstring& text) { return WideToUtf8(text); }
std::wstring AnsiToWide(const std::string& text) { return Utf8ToWide(UpToNul(text)); }
std::string WideToAnsi(const std::wstring& text) { return WideToUtf8(text); }
std::string AnsiToUtf8(const std::string& text) { return WideToUtf8(AnsiToWide(text)); }
std::string Utf8ToAnsi(const std::string& text) { return WideToAnsi(Utf8ToWide(UpToNul(text))); }

std::u16string Utf8ToUtf16(const std::string& text) {
  std::u16string out;
  const bool ok = DecodeUtf8(text, [&](char32_t cp) {
    if (cp < 0x10000) {
      out += static_cast<char16_t>(cp);
    } else {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
  });
  return ok ? out : std::u16string();
}

std::string Utf16ToUtf8(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    AppendUtf8(out, cp);
  }
  return out;
}

}  // namespace utils

int32_t StringToInt(const char* text) {
  if (!text) return 0;
  errno = 0;
  const long long value = std::strtoll(text, nullptr, 0);
  if (value > INT32_MAX || (errno == ERANGE && value > 0)) return INT32_MAX;
  if (value < INT32_MIN || (errno == ERANGE && value < 0)) return INT32_MIN;
  return static_cast<int32_t>(value);
}

std::string IntToString(int32_t value) { return std::to_string(value); }
