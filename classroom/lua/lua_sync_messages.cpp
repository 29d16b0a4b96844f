/*
 * Writes and reads the two JSON messages of the event sync. An event message holds one name and
 * argument; a state message adds an id and the remembered events as numbered level members.
 * Reading yields jobs in the order they are to run, remembered events first and the message's own
 * event last, and drops pairs that are incomplete or not text.
 */
#include "classroom/lua/lua_sync_messages.h"

#include <map>

#include <json/json.h>

#include "core/files/json_file.h"
#include "core/text/string_convert.h"

namespace {

constexpr const char* kLevelKey = "level_key";
constexpr const char* kLevelValue = "level_Value";

std::string Compact(const Json::Value& value) { return Json::FastWriter().write(value); }

std::optional<Json::Value> ParseObject(const std::string& text) {
  Json::Value root;
  // A null root passes here and is turned away by the object checks of the callers or of ReadPair.
  if (!ParseJsonText(text, root) || (!root.isObject() && !root.isNull())) return std::nullopt;
  return root;
}

// Both members present, not null, and texts (a number or a table is no event).
std::optional<LuaJob> ReadPair(const Json::Value& root, const std::string& key, const std::string& value) {
  if (!root.isObject()) return std::nullopt;
  // On a const value a missing member reads as null and is not created, so the text check below
  // covers absence too.
  const Json::Value& name = root[key];
  const Json::Value& argument = root[value];
  if (!name.isString() || !argument.isString()) return std::nullopt;
  return LuaJob{name.asString(), argument.asString()};
}

// The index after a member-name prefix, when the rest is a plain decimal number.
std::optional<int> IndexAfter(const std::string& member, const std::string& prefix) {
  // At least one and at most nine digits, so the largest index, 999999999, fits an int.
  if (member.size() <= prefix.size() || member.size() > prefix.size() + 9 || member.compare(0, prefix.size(), prefix) != 0) {
    return std::nullopt;
  }
  // "level_key01" would give 1, and the caller would then look up "level_key1", a different
  // member.
  if (member[prefix.size()] == '0' && member.size() > prefix.size() + 1) return std::nullopt;
  int index = 0;
  for (size_t i = prefix.size(); i < member.size(); ++i) {
    if (member[i] < '0' || member[i] > '9') return std::nullopt;
    index = index * 10 + (member[i] - '0');
  }
  return index;
}

}  // namespace

std::string WriteLuaEventMessage(const std::wstring& name, const std::wstring& argument) {
  Json::Value message;
  message["key"] = WideToUtf8(name);
  message["value"] = WideToUtf8(argument);
  return Compact(message);
}

std::string WriteLuaStateMessage(const std::wstring& name, const std::wstring& argument, int id,
                                 const LuaEventHistory* history) {
  Json::Value message;
  message["key"] = WideToUtf8(name);
  message["value"] = WideToUtf8(argument);
  message["id"] = id;
  if (history != nullptr) {
    for (size_t i = 0; i < history->size(); ++i) {
      // The current event is skipped but its number is not reused. With A, B, C remembered and B
      // raised, the message holds levels 0 and 2 and a level of 3.
      if ((*history)[i].first == name) continue;
      message[kLevelKey + std::to_string(i)] = WideToUtf8((*history)[i].first);
      message[kLevelValue + std::to_string(i)] = WideToUtf8((*history)[i].second);
    }
    message["level"] = static_cast<int>(history->size());
  }
  return Compact(message);
}

std::optional<LuaJob> ReadLuaEventMessage(const std::string& text) {
  const std::optional<Json::Value> root = ParseObject(text);
  if (!root) return std::nullopt;
  return ReadPair(*root, "key", "value");
}

std::optional<SLuaStateMessage> ReadLuaStateMessage(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const std::optional<Json::Value> root = ParseObject(text);
  if (!root || !root->isObject()) return std::nullopt;
  SLuaStateMessage state;
  // An id that is missing or no int leaves state.id unset; the jobs are still read.
  if ((*root)["id"].isInt()) state.id = (*root)["id"].asInt();
  const int level = (*root)["level"].isInt() ? (*root)["level"].asInt() : 0;
  // Walked by the members the message holds, never by its "level": a peer's
  // level of two billion costs nothing.
  std::map<int, LuaJob> levels;
  for (const std::string& member : root->getMemberNames()) {
    const std::optional<int> index = IndexAfter(member, kLevelKey);
    // Without a usable "level" the bound is 0 and no level member counts.
    if (!index || *index >= level) continue;
    const std::string at = std::to_string(*index);
    if (std::optional<LuaJob> job = ReadPair(*root, kLevelKey + at, kLevelValue + at)) levels.emplace(*index, *job);
  }
  // The map puts the levels in numeric order; as text, "level_key10" sorts before "level_key2".
  for (auto& [index, job] : levels) state.jobs.push_back(std::move(job));
  if (std::optional<LuaJob> own = ReadPair(*root, "key", "value")) state.jobs.push_back(std::move(*own));
  return state;
}
