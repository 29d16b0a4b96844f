// One answer of the resource platform's list queries, read the way every list
// decoder reads it: {"total": n, "limit": "(a,b)", "items": [...]}.
//
// Parsing is bounded by the length the transfer engine hands over (the body is
// never assumed to end with a NUL, and no byte past it is touched). Members are
// looked up without changing the document; a member of another JSON type than
// the one a reader expects counts as missing, so a strange answer yields empty
// texts and zeros, never a crash or a partial record. Used on one thread.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include <json/json.h>

#include "core/stream/byte_stream.h"

// How a decoder judges "total" before it writes anything.
enum class ETotalRule {
  kInteger,  // a JSON integer
  kPresent,  // any value but null
  kNone,     // not looked at
};

class CListAnswer {
 public:
  // False, with a line in the log naming the decoder, when the first length
  // bytes are not a JSON object or the total breaks the rule.
  bool Parse(const char* reply, int length, ETotalRule rule, const wchar_t* decoder);

  const Json::Value& Items() const;
  int32_t Total() const;
  // Total, then the paging pair when "limit" reads as "(a,b".
  void WriteTail(CByteStream& stream) const;

 private:
  Json::Value m_root;
};

// The value at the end of a chain of member names; null when any link is
// missing or is not an object.
const Json::Value& MemberAt(const Json::Value& value, std::initializer_list<const char*> names);
// Text members as wide text (UTF-8 converted); empty when missing or not text.
std::wstring TextAt(const Json::Value& value, std::initializer_list<const char*> names);
// Integer members; 0 when missing or not an integer in the 32-bit range.
int32_t IntAt(const Json::Value& value, std::initializer_list<const char*> names);
bool IsJsonInteger(const Json::Value& value);
// The item as one line of compact JSON and a line feed.
std::wstring ItemText(const Json::Value& item);
// Parses the first length bytes as JSON of any shape; false on a syntax error.
bool ParseBoundedJson(const char* text, int length, Json::Value& root);
