#include "account/client/reply_reading.h"

#include <cmath>
#include <limits>

#include "core/files/json_file.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "net/download_result.h"

std::string ReplyBody(const CDownloadResult* reply) {
  if (reply == nullptr || reply->data == nullptr || reply->length <= 0 || reply->length > kMaxReplyBytes) {
    return {};
  }
  return std::string(reply->data, static_cast<size_t>(reply->length));
}

bool ParseReplyObject(const CDownloadResult* reply, Json::Value& root) {
  if (reply == nullptr || reply->code != 0) {
    return false;
  }
  const std::string body = ReplyBody(reply);
  return !body.empty() && ParseJsonText(body, root) && root.isObject();
}

bool IsEmptyReply(const CDownloadResult* reply) {
  return reply != nullptr && reply->code == 0 && ReplyBody(reply).find_first_not_of(" \t\r\n") == std::string::npos &&
         reply->length <= kMaxReplyBytes;
}

std::wstring TextMember(const Json::Value& object, const char* name) {
  const Json::Value& value = object[name];
  return value.isString() ? Utf8ToWide(value.asString()) : std::wstring();
}

std::optional<uint32_t> UserIdMember(const Json::Value& object, const char* name) {
  const Json::Value& value = object[name];
  uint64_t id = 0;
  if (value.isUInt64()) {
    id = value.asUInt64();
  } else if (value.isString()) {
    const std::string text = value.asString();
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) {
      return std::nullopt;
    }
    id = std::stoull(text);
  } else {
    return std::nullopt;
  }
  if (id == 0 || id > std::numeric_limits<uint32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<uint32_t>(id);
}

std::optional<int64_t> Int64Member(const Json::Value& object, const char* name) {
  const Json::Value& value = object[name];
  if (value.isInt64()) {
    return value.asInt64();
  }
  if (value.isDouble()) {
    const double number = value.asDouble();
    if (std::trunc(number) == number && std::fabs(number) < 9.0e18) {
      return static_cast<int64_t>(number);
    }
  }
  return std::nullopt;
}

bool IsRefusal(const Json::Value& object) { return object.isMember("code") && object.isMember("message"); }

void LogReply(const wchar_t* step, int kind, int stage, const CDownloadResult* reply) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%ls[%d]: stage %d, status %d, %lld bytes", step, kind, stage,
           reply != nullptr ? reply->code : -1, static_cast<long long>(reply != nullptr ? reply->length : 0));
}
