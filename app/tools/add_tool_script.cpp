#include "app/tools/add_tool_script.h"

#include <json/json.h>

#include <memory>

#include "core/text/string_convert.h"

namespace {

std::string Compact(const Json::Value& value) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  writer["emitUTF8"] = true;
  return Json::writeString(writer, value);
}

// An option that is JSON stays the value it is; anything else is text.
Json::Value OptionValue(const std::string& option) {
  Json::Value parsed;
  Json::CharReaderBuilder reader;
  reader["failIfExtra"] = true;
  reader["strictRoot"] = false;
  std::string errors;
  std::unique_ptr<Json::CharReader> parser(reader.newCharReader());
  if (!option.empty() && parser->parse(option.data(), option.data() + option.size(), &parsed, &errors)) return parsed;
  return Json::Value(option);
}

}  // namespace

std::wstring BuildAddToolScript(const std::wstring& toolUrl, const std::wstring& option) {
  const std::string script = "player.addTool(" + Compact(Json::Value(WideToUtf8(toolUrl))) + "," +
                             Compact(OptionValue(WideToUtf8(option))) +
                             ").done(function(tool){console.log(tool);});";
  return Utf8ToWide(script);
}

std::wstring BuildRemoveToolScript(const std::wstring& toolId) {
  return Utf8ToWide("player.removeTool(" + Compact(Json::Value(WideToUtf8(toolId))) + ",'player',true);");
}
