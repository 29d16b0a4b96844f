// The texts two classroom computers mirror their events with, carried by the
// audio line programs: the event message (one event) and the state message
// (the event, its sequence number and the earlier distinct events, so that a
// peer that missed them catches up). Both are compact JSON objects.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// A received event to run: the event name, which is also the Lua global to
// call, and its argument (possibly empty). Both UTF-8.
struct LuaJob {
  std::string key;
  std::string value;
};

using LuaEventHistory = std::vector<std::pair<std::wstring, std::wstring>>;

std::string WriteLuaEventMessage(const std::wstring& name, const std::wstring& argument);
// The history's entries named like the event are left out; "level" is the
// history's length. Without a history (the show's end) only key, value and id.
std::string WriteLuaStateMessage(const std::wstring& name, const std::wstring& argument, int id,
                                 const LuaEventHistory* history);

// The job of an event message; none when it is no JSON object with "key" and "value".
std::optional<LuaJob> ReadLuaEventMessage(const std::string& text);

struct SLuaStateMessage {
  std::optional<int> id;
  std::vector<LuaJob> jobs;  // the history's, in index order, then the event's own
};
std::optional<SLuaStateMessage> ReadLuaStateMessage(const std::string& text);
