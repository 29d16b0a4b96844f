// Reading a large JSON file one part at a time: the reader walks the members
// of objects and the elements of arrays itself and hands each part that the
// caller asks for to jsoncpp as a value of its own, so a document file of any
// size never becomes one tree in memory. A part larger than its bound, or text
// that is not JSON, ends the walk with false.
#pragma once

#include <json/json.h>

#include <functional>
#include <istream>
#include <memory>
#include <string>

namespace PowerPoint::detail {

class CJsonStreamReader {
 public:
  explicit CJsonStreamReader(std::istream& in);

  // For each member of the object that begins here: member(key) reads or skips its value.
  bool ForEachMember(const std::function<bool(const std::string& key)>& member);
  // For each element of the array that begins here: element() reads or skips it.
  bool ForEachElement(const std::function<bool()>& element);
  // The value that begins here, when its text holds at most limit bytes.
  bool ReadValue(Json::Value& value, size_t limit);
  bool SkipValue();

 private:
  int Next();  // the next character past white space, or EOF
  int Peek();
  // The text of the value that begins here; into may be null to skip it.
  bool TakeValue(std::string* into, size_t limit);
  bool TakeString(std::string* into, size_t limit);

  std::istream& m_in;
  std::unique_ptr<Json::CharReader> m_parser;
};

}  // namespace PowerPoint::detail
