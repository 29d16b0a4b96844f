#include "core/text/url_coding.h"

#include <cctype>
#include <cstring>

#include "core/text/string_convert.h"

namespace {

bool IsUnreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~';
}

void AppendEscape(std::string& out, unsigned char c) {
  static const char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 0x0F];
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsDecodable(unsigned char c) {
  return std::isalnum(c) || (c != 0 && std::strchr("!$&'()*+,-./:;=?@_", c) != nullptr);
}

}  // namespace

std::wstring UrlEncode(const std::string& text, bool keepSlashAndEquals) {
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == ' ') {
      out += "%20";
    } else if (c == '+') {
      out += "%2b";
    } else if (!keepSlashAndEquals && c == '/') {
      out += "%2f";
    } else if (!keepSlashAndEquals && c == '=') {
      out += "%3d";
    } else if (c >= 0x80) {
      AppendEscape(out, c);
    } else {
      out += ch;
    }
  }
  return Utf8ToWide(out);
}

std::wstring UrlEncodeComponent(const std::string& text) {
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += ch;
    } else if (c == ' ') {
      out += "%20";
    } else {
      AppendEscape(out, c);
    }
  }
  return Utf8ToWide(out);
}

std::wstring UrlDecode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      const auto value = static_cast<unsigned char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      if (IsDecodable(value)) {
        out += static_cast<char>(value);
        i += 2;
        continue;
      }
      out += c;
    } else if (c == '+') {
      out += ' ';
    } else {
      out += c;
    }
  }
  return Utf8ToWide(out);
}

std::string FormUrlEncode(const char* text) {
  std::string out;
  for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == ' ') {
      out += '+';
    } else if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
      out += *p;
    } else {
      AppendEscape(out, c);
    }
  }
  return out;
}

std::string EscapeFormSeparators(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '%':
        escaped += "%25";
        break;
      case '&':
        escaped += "%26";
        break;
      case '+':
        escaped += "%2B";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}
