/*
 * Converts between wide strings and UTF-8, putting U+FFFD in place of invalid input instead of
 * failing, and builds paths from names after turning backslashes into slashes.
 */
#include "platform/gfx/wide_text.h"

#include <glib.h>

namespace orva::gfx {

std::string Utf8FromWide(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    auto cp = static_cast<gunichar>(text[i]);
    // Text that came through UTF-16 unit by unit may still hold surrogate pairs.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size()) {
      auto low = static_cast<gunichar>(text[i + 1]);
      if (low >= 0xDC00 && low < 0xE000) {
        // 0xD83D followed by 0xDE00 gives 0x10000 + 0xF400 + 0x200, which is 0x1F600.
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    // Catches surrogates left without a partner and values above 0x10FFFF.
    if (!g_unichar_validate(cp)) {
      cp = 0xFFFD;
    }
    char buffer[6];
    out.append(buffer, static_cast<size_t>(g_unichar_to_utf8(cp, buffer)));
  }
  return out;
}

std::wstring WideFromUtf8(std::string_view text) {
  std::wstring out;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    gunichar cp = g_utf8_get_char_validated(p, end - p);
    // GLib returns -1 for an invalid sequence and -2 for one cut short. Skipping a single byte
    // lets decoding resume at the next valid character.
    if (cp == static_cast<gunichar>(-1) || cp == static_cast<gunichar>(-2)) {
      out.push_back(L'\uFFFD');
      ++p;
      continue;
    }
    out.push_back(static_cast<wchar_t>(cp));
    p = g_utf8_next_char(p);
  }
  return out;
}

std::filesystem::path PathFromWide(std::wstring_view name) {
  std::string utf8 = Utf8FromWide(name);
  for (char& ch : utf8) {
    if (ch == '\\') {
      ch = '/';
    }
  }
  return std::filesystem::path(utf8);
}

}  // namespace orva::gfx
