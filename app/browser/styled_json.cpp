#include "app/browser/styled_json.h"

std::string WriteStyledJson(const Json::Value& root) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "   ";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, root) + "\n";
}
