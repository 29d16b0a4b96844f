#include "cloud/statistics/statistics_record.h"

#include "cloud/statistics/compact_json.h"
#include "core/text/string_convert.h"

namespace {

// The service reads the body as a form, so the three characters that change
// how a form value decodes are escaped; every other byte goes as it is.
std::string EscapeFormSignificant(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '%':
        escaped += "%25";
        break;
      case '&':
        escaped += "%26";
        break;
      case '+':
        escaped += "%2B";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

void AddTextMembers(Json::Value& record, const StatisticsParameters& parameters) {
  for (const auto& [name, value] : parameters) {
    record[name] = value;
  }
}

}  // namespace

std::string BuildStatisticsBody(const Json::Value& eventId, int32_t userId, const SStatisticsIdentity& identity,
                                const StatisticsParameters* parameters, const StatisticsParameters& added) {
  Json::Value record(Json::objectValue);
  record["userId"] = userId;
  record["eventId"] = eventId;
  record["versionCode"] = WideToUtf8(identity.version);
  record["mac"] = WideToUtf8(identity.deviceId);
  record["params"] = Json::Value(Json::arrayValue);
  record["ver"] = 0;
  record["channel"] = WideToUtf8(identity.channel);
  if (parameters != nullptr) {
    AddTextMembers(record, *parameters);
  }
  AddTextMembers(record, added);
  return "data=" + EscapeFormSignificant(CompactJsonLine(record));
}
