#include "cloud/decode/list_answer.h"

#include <cctype>
#include <charconv>
#include <memory>

#include "core/log/log.h"
#include "core/text/string_convert.h"

namespace {

const Json::Value& NullValue() {
  static const Json::Value kNull;
  return kNull;
}

// The scanf pattern "(%d,%d": blanks may stand before each number, and what
// follows the second number is not looked at.
bool ReadPagingNumber(const std::string& text, size_t& position, int32_t& number) {
  while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position]))) {
    ++position;
  }
  if (position < text.size() && text[position] == '+') {
    ++position;
  }
  const char* begin = text.data() + position;
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), number);
  if (error != std::errc()) {
    return false;
  }
  position += static_cast<size_t>(end - begin);
  return true;
}

bool ReadPaging(const std::string& limit, int32_t& first, int32_t& second) {
  size_t position = 0;
  if (limit.empty() || limit[0] != '(') {
    return false;
  }
  ++position;
  if (!ReadPagingNumber(limit, position, first) || position >= limit.size() || limit[position] != ',') {
    return false;
  }
  ++position;
  return ReadPagingNumber(limit, position, second);
}

}  // namespace

bool ParseBoundedJson(const char* text, int length, Json::Value& root) {
  root = Json::Value();
  if (text == nullptr || length <= 0) {
    return false;
  }
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  if (!reader->parse(text, text + length, &root, &errors)) {
    root = Json::Value();
    return false;
  }
  return true;
}

bool CListAnswer::Parse(const char* reply, int length, ETotalRule rule, const wchar_t* decoder) {
  if (!ParseBoundedJson(reply, length, m_root) || !m_root.isObject()) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeTimed, L"%s: the answer is not a JSON object (%d bytes)", decoder,
             length);
    m_root = Json::Value();
    return false;
  }
  const Json::Value& total = MemberAt(m_root, {"total"});
  const bool accepted =
      rule == ETotalRule::kNone || (rule == ETotalRule::kInteger ? IsJsonInteger(total) : !total.isNull());
  if (!accepted) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeTimed, L"%s: the answer carries no usable total", decoder);
    m_root = Json::Value();
  }
  return accepted;
}

const Json::Value& CListAnswer::Items() const {
  const Json::Value& items = MemberAt(m_root, {"items"});
  return items.isArray() ? items : NullValue();
}

int32_t CListAnswer::Total() const { return IntAt(m_root, {"total"}); }

void CListAnswer::WriteTail(CByteStream& stream) const {
  stream.WriteInt(Total());
  const Json::Value& limit = MemberAt(m_root, {"limit"});
  int32_t first = 0;
  int32_t second = 0;
  if (limit.isString() && ReadPaging(limit.asString(), first, second)) {
    stream.WriteInt(first);
    stream.WriteInt(second);
  }
}

const Json::Value& MemberAt(const Json::Value& value, std::initializer_list<const char*> names) {
  const Json::Value* current = &value;
  for (const char* name : names) {
    if (!current->isObject()) {
      return NullValue();
    }
    const Json::Value* member = current->find(name, name + std::char_traits<char>::length(name));
    if (member == nullptr) {
      return NullValue();
    }
    current = member;
  }
  return *current;
}

std::wstring TextAt(const Json::Value& value, std::initializer_list<const char*> names) {
  const Json::Value& member = MemberAt(value, names);
  return member.isString() ? Utf8ToWide(member.asString()) : std::wstring();
}

bool IsJsonInteger(const Json::Value& value) {
  return (value.type() == Json::intValue || value.type() == Json::uintValue) && value.isInt();
}

int32_t IntAt(const Json::Value& value, std::initializer_list<const char*> names) {
  const Json::Value& member = MemberAt(value, names);
  return IsJsonInteger(member) ? member.asInt() : 0;
}

std::wstring ItemText(const Json::Value& item) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Utf8ToWide(Json::writeString(builder, item) + "\n");
}
