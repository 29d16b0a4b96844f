/*
 * Builds encoded queries and extracts error codes from answers.
 */
#include "net/cssdk/query_builder.h"

#include "core/files/json_file.h"
#include "core/text/url_coding.h"

namespace cssdk {

QueryBuilder& QueryBuilder::AddName(const std::string& name) {
  if (!name.empty()) {
    // The counter, not the text, chooses the separator, so an empty name neither counts nor uses
    // up the "?".
    m_text << (m_names++ == 0 ? '?' : '&') << FormUrlEncode(name.c_str());
  }
  return *this;
}

QueryBuilder& QueryBuilder::AddValue(const std::string& value) {
  if (!value.empty()) {
    m_text << '=' << FormUrlEncode(value.c_str());
  }
  return *this;
}

QueryBuilder& QueryBuilder::AddIntValue(int64_t value) {
  m_text << '=' << value;
  return *this;
}

std::string GetErrorCode(const std::string& answer) {
  if (answer.empty()) {
    return {};
  }
  Json::Value root;
  // Checking for an object first keeps the lookup of "code" from throwing on an array or a bare
  // value.
  if (!ParseJsonText(answer, root) || !root.isObject()) {
    return answer;
  }
  const Json::Value& code = root["code"];
  if (code.isNull()) {
    return {};
  }
  return code.isString() ? code.asString() : answer;
}

}  // namespace cssdk
