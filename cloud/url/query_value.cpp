#include "cloud/url/query_value.h"

#include "core/text/string_convert.h"
#include "core/text/url_coding.h"

std::wstring EncodeQueryValue(const std::wstring& value) {
  std::wstring encoded;
  size_t start = 0;
  // Coded piecewise around each "$" so the category codes stay as the platform writes them.
  while (start <= value.size()) {
    const size_t dollar = value.find(L'$', start);
    const size_t end = dollar == std::wstring::npos ? value.size() : dollar;
    encoded += UrlEncodeComponent(WideToUtf8(value.substr(start, end - start)));
    if (dollar == std::wstring::npos) {
      break;
    }
    encoded += L'$';
    start = dollar + 1;
  }
  return encoded;
}

std::wstring FillQueryFormat(const std::wstring& format, std::initializer_list<SQueryToken> tokens) {
  std::wstring out;
  size_t position = 0;
  while (position < format.size()) {
    const size_t open = format.find(L'{', position);
    const size_t close = open == std::wstring::npos ? std::wstring::npos : format.find(L'}', open);
    if (close == std::wstring::npos) {
      out.append(format, position, std::wstring::npos);
      break;
    }
    out.append(format, position, open - position);
    const std::wstring name = format.substr(open + 1, close - open - 1);
    const SQueryToken* match = nullptr;
    for (const SQueryToken& token : tokens) {
      if (name == token.name) {
        match = &token;
      }
    }
    out += match != nullptr ? match->value : format.substr(open, close - open + 1);
    position = close + 1;
  }
  return out;
}

std::wstring WithinQueryLimit(std::wstring text, size_t limit) {
  return text.size() > limit ? std::wstring() : text;
}
