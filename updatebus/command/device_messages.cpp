#include "updatebus/command/device_messages.h"

#include <cmath>
#include <limits>
#include <memory>

#include "updatebus/util/conversions.h"

namespace assistantOrvane {

namespace {

std::string Styled(const char* cmd, const Json::Value& data) {
  Json::Value root(Json::objectValue);
  root["cmd"] = cmd;
  root["data"] = data;
  return Json::StyledWriter().write(root);
}

template <typename Int>
bool ReadInteger(const Json::Value& object, const char* name, Int& out) {
  const Json::Value& value = object[name];
  if (value.isNull()) {
    out = 0;
  } else if (value.isBool()) {
    out = value.asBool() ? 1 : 0;
  } else if (value.isInt64() || value.isUInt64()) {
    if (value.isInt64()) {
      const int64_t v = value.asInt64();
      if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) return false;
      out = static_cast<Int>(v);
    } else {
      return false;
    }
  } else if (value.isDouble()) {
    const double truncated = std::trunc(value.asDouble());
    if (!(truncated >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          truncated <= static_cast<double>(std::numeric_limits<Int>::max()))) {
      return false;
    }
    out = static_cast<Int>(truncated);
  } else {
    return false;
  }
  return true;
}

// "packageinfo" or "installandstartservice" with a usable "data"; the session id is
// matched only when one is expected.
bool ReadExpected(const std::string& text, const char* cmd, const int64_t* sessionId, DeviceMessage& message) {
  if (!ReadDeviceMessage(text, message) || message.cmd != cmd || message.data.empty()) return false;
  if (sessionId) {
    int64_t carried = 0;
    if (!ReadInt64(message.data, "sessionid", carried) || carried != *sessionId) return false;
  }
  return true;
}

bool ReadPackage(const DeviceMessage& message, std::string& packageName, std::string& versionCode) {
  std::string name;
  int32_t code = 0;
  if (!ReadString(message.data, "packagename", name) || !ReadInt32(message.data, "versioncode", code)) return false;
  packageName = name;
  versionCode = IntToString(code);
  return true;
}

}  // namespace

bool ReadString(const Json::Value& object, const char* name, std::string& out) {
  const Json::Value& value = object[name];
  if (value.isNull()) {
    out.clear();
  } else if (value.isString()) {
    out = value.asString();
  } else if (value.isBool()) {
    out = value.asBool() ? "true" : "false";
  } else {
    return false;
  }
  return true;
}

bool ReadInt32(const Json::Value& object, const char* name, int32_t& out) { return ReadInteger(object, name, out); }
bool ReadInt64(const Json::Value& object, const char* name, int64_t& out) { return ReadInteger(object, name, out); }

bool ReadBool(const Json::Value& object, const char* name, bool& out) {
  const Json::Value& value = object[name];
  if (value.isNull()) {
    out = false;
  } else if (value.isString()) {
    out = !value.asString().empty();
  } else if (value.isBool()) {
    out = value.asBool();
  } else if (value.isNumeric()) {
    out = value.asDouble() != 0;
  } else {
    out = !value.empty();
  }
  return true;
}

bool ReadDeviceMessage(const std::string& text, DeviceMessage& out) {
  const std::string cut(text.c_str());
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  if (!reader->parse(cut.data(), cut.data() + cut.size(), &root, &errors)) return false;
  if (!root.isObject()) return false;
  if (!ReadString(root, "cmd", out.cmd)) return false;
  const Json::Value& data = root["data"];
  if (!data.isNull() && !data.isObject()) return false;
  out.data = data.isObject() ? data : Json::Value(Json::objectValue);
  return true;
}

std::string BuildPackageInfoCmd(int64_t sessionId, const char* packageName) {
  Json::Value data(Json::objectValue);
  data["packagename"] = packageName ? packageName : "";
  data["sessionid"] = Json::Int64(sessionId);
  return Styled("packageinfo", data);
}

std::string BuildInstallCmd(const std::string& fileName, int64_t sessionId) {
  Json::Value data(Json::objectValue);
  data["filename"] = fileName;
  data["fullpath"] = false;
  data["sessionid"] = Json::Int64(sessionId);
  return Styled("installandstartservice", data);
}

std::string BuildFileInfo(const std::string& md5, int64_t sessionId, const std::string& packageName,
                          const std::string& versionCode) {
  Json::Value data(Json::objectValue);
  data["md5"] = md5;
  data["packagename"] = packageName;
  data["sessionid"] = Json::Int64(sessionId);
  data["versioncode"] = StringToInt(versionCode.c_str());
  return Styled("fileinfo", data);
}

std::string BuildCheckPasswordReply(bool pass, int64_t sessionId) {
  Json::Value data(Json::objectValue);
  data["pass"] = pass;
  data["sessionid"] = Json::Int64(sessionId);
  return Styled("checkpassword", data);
}

bool ParsePackageInfoReply(const std::string& text, int64_t sessionId, std::string& packageName,
                           std::string& versionCode) {
  DeviceMessage message;
  return ReadExpected(text, "packageinfo", &sessionId, message) && ReadPackage(message, packageName, versionCode);
}

bool ParsePackageInfo(const std::string& text, std::string& packageName, std::string& versionCode) {
  DeviceMessage message;
  return ReadExpected(text, "packageinfo", nullptr, message) && ReadPackage(message, packageName, versionCode);
}

bool ParseInstallReply(const std::string& text, int64_t sessionId, int32_t& result) {
  DeviceMessage message;
  int32_t res = 0;
  if (!ReadExpected(text, "installandstartservice", &sessionId, message) || !ReadInt32(message.data, "res", res)) {
    return false;
  }
  result = res;
  return true;
}

}  // namespace assistantOrvane
