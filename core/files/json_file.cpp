#include "core/files/json_file.h"

#include <memory>

#include "core/files/atomic_file.h"

namespace {
constexpr size_t kShortestJsonFile = 10;
}

bool ParseJsonText(const std::string& text, Json::Value& root) {
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  root = Json::Value();
  if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) {
    root = Json::Value();
    return false;
  }
  return true;
}

bool ReadJsonFile(const std::wstring& path, Json::Value& root) {
  root = Json::Value();
  std::string bytes;
  if (!ReadWholeFile(path, bytes) || bytes.size() <= kShortestJsonFile) {
    return false;
  }
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    bytes.erase(0, 3);
  }
  return ParseJsonText(bytes, root);
}
