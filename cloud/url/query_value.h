// Percent-coding of the values the cloud queries carry. Everything but the
// unreserved characters is coded, so a value never ends its parameter or adds
// one; "$", which begins every category code of the platform, stays readable.
#pragma once

#include <initializer_list>
#include <string>

std::wstring EncodeQueryValue(const std::wstring& value);
// Fills the {name} tokens of a format with the values of the table; a token
// without a value stays as it is.
struct SQueryToken {
  const wchar_t* name;
  std::wstring value;
};
std::wstring FillQueryFormat(const std::wstring& format, std::initializer_list<SQueryToken> tokens);
// The text itself, or the empty text when it is longer than limit characters.
std::wstring WithinQueryLimit(std::wstring text, size_t limit);
