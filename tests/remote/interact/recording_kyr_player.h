// The classroom plug-in host as the bridge sees it: each click and method call
// recorded, and the method entry answering what the test sets.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "remote/interact/kyr_player_host.h"

namespace orva::test {

struct SKyrCall {
  std::string method;  // "Start" for a click
  std::string argument;
  int toolIndex = 0;
};

struct SRecordingKyrPlayer : IKyrPlayerHost {
  std::vector<SKyrCall> calls;
  std::map<std::string, std::optional<std::string>> answers;

  bool Start(int toolIndex) override {
    calls.push_back({"Start", {}, toolIndex});
    return true;
  }
  std::optional<std::string> InvokeKyrMethod(const std::string& method, const std::string* argument) override {
    calls.push_back({method, argument ? *argument : std::string(), 0});
    auto answer = answers.find(method);
    return answer == answers.end() ? std::nullopt : answer->second;
  }
};

}  // namespace orva::test
