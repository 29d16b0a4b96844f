// Reading the user centre's answers: the body as JSON, members of the type
// they must have, and one log line per reply that says what came back but
// never what it held (profiles, student lists, tokens and keys stay out of
// the log).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <json/json.h>

struct CDownloadResult;

// A reply body larger than this is not read.
inline constexpr int64_t kMaxReplyBytes = 8 * 1024 * 1024;

std::string ReplyBody(const CDownloadResult* reply);
// The body as a JSON object; false when it is missing, empty, too large, cut
// or anything but an object.
bool ParseReplyObject(const CDownloadResult* reply, Json::Value& root);
bool IsEmptyReply(const CDownloadResult* reply);
// A member's text; empty when absent or not a string.
std::wstring TextMember(const Json::Value& object, const char* name);
// An unsigned 32-bit id given as a JSON number or as decimal text; nothing
// when absent, mistyped, 0 or out of range.
std::optional<uint32_t> UserIdMember(const Json::Value& object, const char* name);
// A 64-bit id as a JSON integer (or a double holding one exactly).
std::optional<int64_t> Int64Member(const Json::Value& object, const char* name);
// Both "code" and "message" present: the user centre refused.
bool IsRefusal(const Json::Value& object);

void LogReply(const wchar_t* step, int kind, int stage, const CDownloadResult* reply);
