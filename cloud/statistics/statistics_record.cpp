#include "cloud/statistics/statistics_record.h"

#include "cloud/statistics/compact_json.h"
#include "core/text/string_convert.h"
#include "core/text/url_coding.h"

namespace {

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
  return "data=" + EscapeFormSeparators(CompactJsonLine(record));
}
