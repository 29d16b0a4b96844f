/*
 * Turns a stored entry name into UTF-8 and then into a relative path that cannot climb out of its
 * folder. DecodedEntryName comes first, because in code page 936 the second byte of a character
 * can be 0x5C, which ConfinedEntryPath would take for a backslash.
 */
#include "platform/maker/unpaxo/entry_name.h"

#include <iconv.h>

namespace orva::unpaxo {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Whatever stands before the colon counts, so "1:x" is refused like "C:x".
bool StartsWithDrive(std::string_view name) { return name.size() >= 2 && name[1] == ':'; }

// Unlike the program's text conversions this one replaces nothing: a name
// that does not decode is refused, never written as something else.
std::optional<std::string> StrictUtf8(std::string_view stored, const char* from) {
  const iconv_t converter = ::iconv_open("UTF-8", from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // Three bytes for each stored byte are enough: UTF-8 input keeps its length, and a code page 936
  // character of one or two bytes needs at most three.
  std::string out(stored.size() * 3, '\0');
  char* in = const_cast<char*>(stored.data());
  size_t inLeft = stored.size();
  char* at = out.data();
  size_t outLeft = out.size();
  const size_t converted = ::iconv(converter, &in, &inLeft, &at, &outLeft);
  ::iconv_close(converter);
  if (converted == static_cast<size_t>(-1) || inLeft != 0) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace

std::optional<std::string> DecodedEntryName(std::string_view stored, bool utf8) {
  return StrictUtf8(stored, utf8 ? "UTF-8" : "CP936");
}

std::optional<std::string> ConfinedEntryPath(std::string_view name) {
  if (name.empty() || IsSeparator(name.front()) || StartsWithDrive(name) ||
      name.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  std::string confined;
  size_t start = 0;
  // The bound includes the size itself, so an empty name part after a closing separator is visited
  // and dropped. "a\.\b//c/" comes out as "a/b/c".
  while (start <= name.size()) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    const std::string_view part = name.substr(start, end - start);
    // Refused rather than resolved, so even "a/../b", which would stay inside, is turned down.
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") {
      if (!confined.empty()) confined += '/';
      confined += part;
    }
    start = end + 1;
  }
  if (confined.empty()) return std::nullopt;
  return confined;
}

}  // namespace orva::unpaxo
