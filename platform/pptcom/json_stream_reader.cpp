#include "platform/pptcom/json_stream_reader.h"

#include <cctype>
#include <limits>

namespace PowerPoint::detail {

namespace {

constexpr size_t kLargestKey = 256;

void Keep(std::string* into, char c, size_t& taken) {
  ++taken;
  if (into) into->push_back(c);
}

}  // namespace

CJsonStreamReader::CJsonStreamReader(std::istream& in)
    : m_in(in), m_parser(Json::CharReaderBuilder().newCharReader()) {}

int CJsonStreamReader::Next() {
  int c = m_in.get();
  while (c != EOF && std::isspace(c)) c = m_in.get();
  return c;
}

int CJsonStreamReader::Peek() {
  while (std::isspace(m_in.peek())) m_in.get();
  return m_in.peek();
}

bool CJsonStreamReader::TakeString(std::string* into, size_t limit) {
  size_t taken = 0;
  Keep(into, static_cast<char>(m_in.get()), taken);  // the opening quote
  for (int c = m_in.get(); c != EOF; c = m_in.get()) {
    Keep(into, static_cast<char>(c), taken);
    if (taken > limit) return false;
    if (c == '"') return true;
    if (c == '\\') {
      const int escaped = m_in.get();
      if (escaped == EOF) return false;
      Keep(into, static_cast<char>(escaped), taken);
    }
  }
  return false;
}

bool CJsonStreamReader::TakeValue(std::string* into, size_t limit) {
  if (Peek() == '"') return TakeString(into, limit);
  // Objects and arrays by their depth, strings inside them whole; a scalar
  // runs up to the separator or bracket that ends it.
  size_t taken = 0;
  int depth = 0;
  for (int c = m_in.peek(); c != EOF; c = m_in.peek()) {
    if (c == '"') {
      std::string text;
      if (!TakeString(into ? &text : nullptr, limit - taken)) return false;
      taken += into ? text.size() : 1;
      if (into) *into += text;
      continue;
    }
    if (depth == 0 && (c == ',' || c == '}' || c == ']')) return taken > 0;
    m_in.get();
    Keep(into, static_cast<char>(c), taken);
    if (taken > limit) return false;
    if (c == '{' || c == '[') ++depth;
    if (c == '}' || c == ']') {
      if (--depth == 0) return true;
    }
  }
  return depth == 0 && taken > 0;
}

bool CJsonStreamReader::ReadValue(Json::Value& value, size_t limit) {
  std::string text;
  if (!TakeValue(&text, limit)) return false;
  return m_parser->parse(text.data(), text.data() + text.size(), &value, nullptr);
}

bool CJsonStreamReader::SkipValue() { return TakeValue(nullptr, std::numeric_limits<size_t>::max()); }

bool CJsonStreamReader::ForEachMember(const std::function<bool(const std::string& key)>& member) {
  if (Next() != '{') return false;
  if (Peek() == '}') return m_in.get() == '}';
  for (;;) {
    Json::Value key;
    if (Peek() != '"' || !ReadValue(key, kLargestKey) || Next() != ':' || !member(key.asString())) return false;
    const int after = Next();
    if (after == '}') return true;
    if (after != ',') return false;
  }
}

bool CJsonStreamReader::ForEachElement(const std::function<bool()>& element) {
  if (Next() != '[') return false;
  if (Peek() == ']') return m_in.get() == ']';
  for (;;) {
    Peek();
    if (!element()) return false;
    const int after = Next();
    if (after == ']') return true;
    if (after != ',') return false;
  }
}

}  // namespace PowerPoint::detail
