// The checks a device's report passes before it changes anything. Any sender
// on the bus can report, so each known key must hold its JSON type, "progress"
// must be a percentage, a "deviceId" must be 1 to 64 printable bytes (not
// "uuid_..."), and a "deviceIp" an IP address literal.
#pragma once

#include <string>

#include <json/json.h>

enum class ReportVerdict {
  kAccepted,
  kBadDeviceId,  // empty, "uuid_", too long or unprintable
  kBadValue,     // a key of the wrong type, progress outside 0-100, or no IP literal
};

ReportVerdict CheckDeviceReport(const Json::Value& data);

// The first 1 KiB of a peer's text, for log lines.
std::string PeerTextForLog(const std::string& text);
