/*
 * Wraps JsonCpp; each call builds its own reader or writer, so no settings or errors carry over
 * between calls.
 */
#include "app/frame/routing/json_text.h"

#include <memory>

std::optional<Json::Value> ParseJsonText(const std::string& text) {
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::string errors;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return std::nullopt;
  return root;
}

std::string WriteCompactJson(const Json::Value& value) {
  Json::StreamWriterBuilder compact;
  // Without indentation the writer adds no line breaks, so an object comes out as {"a":1}.
  compact["indentation"] = "";
  return Json::writeString(compact, value);
}
