#include "resource/upload/courselink/course_link.h"

#include <vector>

#include "core/hash/base64.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "core/text/string_util.h"

namespace {

constexpr const wchar_t* kScheme = L"pavlet:";
constexpr const wchar_t* kAuthKey = L"auth=";

void LogFailure(const wchar_t* text) { WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%ls", text); }

bool Fail(const wchar_t* text) {
  LogFailure(text);
  return false;
}

// The pieces after "pavlet:", without a closing quote; none when the scheme word is missing.
bool LinkPieces(const std::wstring& text, std::vector<std::wstring>& pieces) {
  const size_t scheme = text.find(kScheme);
  if (scheme == std::wstring::npos) return false;
  std::wstring rest = text.substr(scheme + std::wcslen(kScheme));
  const size_t quote = rest.rfind(L'"');
  if (quote != std::wstring::npos) rest.erase(quote);
  pieces = rest.empty() ? std::vector<std::wstring>{} : SplitString(rest, L',');
  return true;
}

// "key=value" gives the value; anything else leaves the field.
void ReadKeyValue(const std::wstring& piece, std::wstring& field) {
  const std::vector<std::wstring> parts = SplitString(piece, L'=');
  if (parts.size() == 2) field = parts[1];
}

// Steps common to the class and Orvane links: four pieces, course id, second value and mode.
bool ReadCoursePieces(const std::vector<std::wstring>& pieces, SCourseLink& link) {
  if (pieces.size() < 4) return Fail(L"SplitString error");
  ReadKeyValue(pieces[0], link.courseId);
  ReadKeyValue(pieces[1], link.secondValue);
  const std::vector<std::wstring> mode = SplitString(pieces[2], L'=');
  if (mode.size() < 2) return Fail(L"mode parse error");
  link.mode = mode[1];
  return true;
}

// The text between an item's first and second double quote.
bool Quoted(const std::wstring& item, std::wstring& value) {
  const size_t open = item.find(L'"');
  if (open == std::wstring::npos) return false;
  const size_t close = item.find(L'"', open + 1);
  if (close == std::wstring::npos) return false;
  value = item.substr(open + 1, close - open - 1);
  return true;
}

bool ReadCredentials(SCourseLink& link) {
  const std::string encoded = WideToAnsi(link.authText);
  // Decoding never yields more bytes than the text has, so the buffer holds it with its NUL;
  // credentials longer than the limit are refused like undecodable ones.
  std::vector<uint8_t> decoded(encoded.size() + 1, 0);
  const int count = Base64Decode(static_cast<int>(encoded.size()), decoded.data(), encoded.c_str());
  if (count <= 0 || static_cast<size_t>(count) > kCourseLinkAuthLimit) return Fail(L"base64_decode error");
  const std::string text(reinterpret_cast<const char*>(decoded.data()));
  const std::vector<std::wstring> items = SplitString(AnsiToWide(text), L',');
  if (items.size() < 3) return Fail(L"strAuth parse error");
  if (!Quoted(items[0], link.accessToken)) return Fail(L"Access token parse error!");
  if (!Quoted(items[1], link.nonce)) return Fail(L"nonce parse error!");
  if (!Quoted(items[2], link.mac)) return Fail(L"mac parse error!");
  return true;
}

}  // namespace

bool ParseClassLink(const std::wstring& text, SCourseLink& link) {
  std::vector<std::wstring> pieces;
  if (!LinkPieces(text, pieces) || !ReadCoursePieces(pieces, link)) return false;
  const size_t auth = pieces[3].find(kAuthKey);
  if (auth == std::wstring::npos) return Fail(L"Auth parse error");
  link.authText = pieces[3].substr(auth + std::wcslen(kAuthKey));
  return ReadCredentials(link);
}

bool ParseOrvaneLink(const std::wstring& text, SCourseLink& link) {
  std::vector<std::wstring> pieces;
  return LinkPieces(text, pieces) && ReadCoursePieces(pieces, link);
}

bool ParsePedagonLink(const std::wstring& text, SCourseLink& link) {
  std::vector<std::wstring> pieces;
  if (!LinkPieces(text, pieces)) return false;
  if (pieces.size() < 2) return Fail(L"SplitString error");
  link.authText = pieces[0];
  return ReadCredentials(link);
}
