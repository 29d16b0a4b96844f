#include "remote/push/phone_json.h"

#include "core/files/json_file.h"

std::string WritePhoneJson(const Json::Value& root) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, root) + "\n";
}

std::optional<Json::Value> ParsePhoneJsonObject(const std::string& text) {
  Json::Value root;
  if (text.size() > kMaxPhoneJsonBytes || !ParseJsonText(text, root) || !root.isObject()) return std::nullopt;
  return root;
}
