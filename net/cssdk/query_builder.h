// The query of a content-service address, built name by name: "?" before the
// first name, "&" before the others, names and values form-URL-encoded whole
// ("/" and "=" included), so no value can add a parameter of its own.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>

namespace cssdk {

class QueryBuilder {
 public:
  // An empty name or value writes nothing.
  QueryBuilder& AddName(const std::string& name);
  QueryBuilder& AddValue(const std::string& value);
  QueryBuilder& AddIntValue(int64_t value);
  std::string Str() const { return m_text.str(); }

 private:
  std::ostringstream m_text;
  int m_names = 0;
};

// One service call: the method reaches the request, the path is joined to a base URL.
struct Api {
  std::string method;
  std::string path;
};

// The service's error code from an error answer: "" for an empty answer, the
// string member "code" of a JSON object ("" when it has none), and the whole
// answer when it is no JSON or "code" is not a string. Never throws.
std::string GetErrorCode(const std::string& answer);

}  // namespace cssdk
