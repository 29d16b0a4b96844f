#include "platform/maker/zvceflib/page_message.h"

#include <json/json.h>

#include <algorithm>
#include <memory>
#include <sstream>

namespace zvcef {

namespace {

constexpr uint64_t kPageCodes[] = {8, 9, 10, 11, 1017, 1022, 40001};
// What a page may ask of the window it is shown in: close it, lay it out again.
constexpr uint64_t kHostCodes[] = {7, 30005};

template <size_t N>
bool IsIn(const uint64_t (&table)[N], uint64_t code) {
  return std::find(std::begin(table), std::end(table), code) != std::end(table);
}

std::optional<Json::Value> Parse(const std::string& text) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value value;
  if (!reader->parse(text.data(), text.data() + text.size(), &value, nullptr)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<SPageReport> ReadPageMessage(const std::string& message, uint64_t hostWindow, std::string& error) {
  if (message.size() > kMaxPageMessageBytes) {
    error = "larger than 1 MiB";
    return std::nullopt;
  }
  std::optional<Json::Value> posted = Parse(message);
  if (!posted || !posted->isObject() || !(*posted)["code"].isIntegral()) {
    error = "not {code, data}";
    return std::nullopt;
  }
  uint64_t code = (*posted)["code"].asLargestUInt();
  if (IsIn(kHostCodes, code)) {
    if (message.size() > kMaxHostRequestBytes) {
      error = "a request to the host larger than 4 KiB";
      return std::nullopt;
    }
    return SPageReport{code, {}, true};
  }
  if (!IsIn(kPageCodes, code)) {
    error = "code " + std::to_string(code) + " is not one pages may send";
    return std::nullopt;
  }
  Json::Value document = (*posted)["data"];
  if (document.isString()) {
    std::optional<Json::Value> parsed = Parse(document.asString());
    document = parsed ? *parsed : Json::Value();
  }
  if (!document.isObject()) {
    error = "the data is not a JSON object";
    return std::nullopt;
  }
  document["eventHWND"] = Json::Value(static_cast<Json::UInt64>(hostWindow));
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  SPageReport report{code, Json::writeString(writer, document)};
  if (report.json.size() > kMaxPageMessageBytes) {
    error = "larger than 1 MiB";
    return std::nullopt;
  }
  return report;
}

}  // namespace zvcef
