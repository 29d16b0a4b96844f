/*
 * Converts between file URIs and paths, singly and as whole lists. Reading goes through scheme,
 * host, query check and unescaping, and any step that fails yields nothing, so PathsOfUriList just
 * skips that line. Writing escapes the UTF-8 bytes of the path.
 */
#include "platform/win/file_uri.h"

#include <unistd.h>

#include <climits>
#include <cstdio>

#include "platform/win/utf8.h"

namespace orva::win {

namespace {

constexpr std::string_view kScheme = "file://";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Nothing for a broken escape or an escaped NUL, which no file name holds.
std::optional<std::string> Unescape(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      bytes += text[i];
      continue;
    }
    // Two more characters must follow the percent sign, so a text ending in "%4" is refused before
    // anything past its end is read.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    // "%20" gives 2 * 16 + 0 = 32, a space. The result is one byte; a longer UTF-8 character is
    // put together from several escapes.
    bytes += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return bytes;
}

bool IsThisComputer(std::string_view host) {
  if (host.empty() || host == "localhost") return true;
  // The extra zeroed byte keeps a name of the greatest length terminated.
  char name[HOST_NAME_MAX + 1] = {};
  return gethostname(name, sizeof name) == 0 && host == name;
}

bool SchemeIsFile(std::string_view uri) {
  if (uri.size() < kScheme.size()) return false;
  for (size_t i = 0; i < kScheme.size(); ++i) {
    const char c = uri[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kScheme[i]) return false;
  }
  return true;
}

bool Unreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

}  // namespace

std::optional<std::wstring> PathOfFileUri(std::string_view uri) {
  if (!SchemeIsFile(uri)) return std::nullopt;
  std::string_view rest = uri.substr(kScheme.size());
  const size_t slash = rest.find('/');
  if (slash == std::string_view::npos || !IsThisComputer(rest.substr(0, slash))) return std::nullopt;
  std::string_view escaped = rest.substr(slash);
  // A query or fragment is no part of a file name.
  if (escaped.find_first_of("?#") != std::string_view::npos) return std::nullopt;
  // Decoded only after the check for "?" and "#", so a file name may still hold them as %3F and
  // %23.
  std::optional<std::string> path = Unescape(escaped);
  if (!path) return std::nullopt;
  return FromUtf8(*path);
}

std::vector<std::wstring> PathsOfUriList(std::string_view list) {
  std::vector<std::wstring> paths;
  while (!list.empty()) {
    const size_t end = list.find('\n');
    std::string_view line = list.substr(0, end);
    // Moves past the line before it is examined, so that the continue below cannot loop on the
    // same line.
    list = end == std::string_view::npos ? std::string_view{} : list.substr(end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\0')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (std::optional<std::wstring> path = PathOfFileUri(line)) paths.push_back(std::move(*path));
  }
  return paths;
}

std::string FileUriOf(std::wstring_view path) {
  std::string uri(kScheme);
  // The byte must be unsigned: a negative char would print as more than two hex digits. An é is
  // the bytes C3 A9 and becomes "%C3%A9".
  for (unsigned char c : ToUtf8(path)) {
    if (Unreserved(c)) {
      uri += static_cast<char>(c);
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", c);
      uri += escape;
    }
  }
  return uri;
}

std::string UriListOf(const std::vector<std::wstring>& paths) {
  std::string list;
  for (const std::wstring& path : paths) list += FileUriOf(path) + "\r\n";
  return list;
}

}  // namespace orva::win
