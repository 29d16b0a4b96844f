#include "upgrade/dispatch/device_report.h"

#include <arpa/inet.h>

#include "platform/maker/actora/wire/actora_wire.h"

namespace {

constexpr size_t kPeerLogBytes = 1024;

struct KeyType {
  const char* key;
  bool (Json::Value::*is)() const;
};

const KeyType kReportKeys[] = {
    {"Available", &Json::Value::isBool},  {"deviceId", &Json::Value::isString}, {"deviceIp", &Json::Value::isString},
    {"progress", &Json::Value::isInt},    {"message", &Json::Value::isString},  {"errorCode", &Json::Value::isInt},
    {"state", &Json::Value::isInt},       {"versionName", &Json::Value::isString},
};

bool IsIpLiteral(const std::string& text) {
  unsigned char address[16];
  return inet_pton(AF_INET, text.c_str(), address) == 1 || inet_pton(AF_INET6, text.c_str(), address) == 1;
}

}  // namespace

ReportVerdict CheckDeviceReport(const Json::Value& data) {
  if (!data.isObject()) {
    return data.isNull() ? ReportVerdict::kAccepted : ReportVerdict::kBadValue;
  }
  for (const KeyType& key : kReportKeys) {
    if (data.isMember(key.key) && !(data[key.key].*key.is)()) {
      return ReportVerdict::kBadValue;
    }
  }
  if (data.isMember("progress") && (data["progress"].asInt() < 0 || data["progress"].asInt() > 100)) {
    return ReportVerdict::kBadValue;
  }
  if (data.isMember("deviceIp") && !IsIpLiteral(data["deviceIp"].asString())) {
    return ReportVerdict::kBadValue;
  }
  if (data.isMember("deviceId")) {
    std::string id = data["deviceId"].asString();
    if (!orva::actora::IsValidDeviceId(id) || id.starts_with("uuid_")) {
      return ReportVerdict::kBadDeviceId;
    }
  }
  return ReportVerdict::kAccepted;
}

std::string PeerTextForLog(const std::string& text) { return text.substr(0, kPeerLogBytes); }
