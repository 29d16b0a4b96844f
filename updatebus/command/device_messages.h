// The JSON texts exchanged with the tablet app: builders for what the bus sends, parsers
// for the replies, and the member conversions every reader of a device text uses.
// Outgoing texts are in the styled form (sorted members, three-space indent, " : ").
#pragma once

#include <cstdint>
#include <string>

#include <json/json.h>

namespace assistantOrvane {

std::string BuildPackageInfoCmd(int64_t sessionId, const char* packageName);
std::string BuildInstallCmd(const std::string& fileName, int64_t sessionId);
std::string BuildFileInfo(const std::string& md5, int64_t sessionId, const std::string& packageName,
                          const std::string& versionCode);
std::string BuildCheckPasswordReply(bool pass, int64_t sessionId);

bool ParsePackageInfoReply(const std::string& text, int64_t sessionId, std::string& packageName,
                           std::string& versionCode);
bool ParsePackageInfo(const std::string& text, std::string& packageName, std::string& versionCode);
bool ParseInstallReply(const std::string& text, int64_t sessionId, int32_t& result);

// A device text read into "cmd" and "data"; false when it is no usable message.
struct DeviceMessage {
  std::string cmd;
  Json::Value data;  // always an object (empty when missing or null)
};
bool ReadDeviceMessage(const std::string& text, DeviceMessage& out);

// Member reads with the device-text conversions; false rejects the whole message.
bool ReadString(const Json::Value& object, const char* name, std::string& out);
bool ReadInt32(const Json::Value& object, const char* name, int32_t& out);
bool ReadInt64(const Json::Value& object, const char* name, int64_t& out);
bool ReadBool(const Json::Value& object, const char* name, bool& out);

}  // namespace assistantOrvane
