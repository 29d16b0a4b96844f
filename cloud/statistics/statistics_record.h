// One usage record and the request body that carries it: "data=" and the
// record as a compact JSON line. The record holds the device, version,
// channel and user it was made for, the event id, an empty "params" array,
// "ver" 0, and every parameter as a text member of its own.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <map>
#include <string>

// Parameter name -> value, both UTF-8.
using StatisticsParameters = std::map<std::string, std::string>;

struct SStatisticsIdentity {
  std::wstring version;
  std::wstring channel;
  std::wstring deviceId;
};

// eventId is an integer or a text value. The caller's parameters come first,
// then the added ones; a later member of the same name replaces an earlier one.
std::string BuildStatisticsBody(const Json::Value& eventId, int32_t userId, const SStatisticsIdentity& identity,
                                const StatisticsParameters* parameters, const StatisticsParameters& added);
