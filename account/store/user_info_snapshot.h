// One cached session of the users-info cache: what an offline login restores.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <json/json.h>

struct CUserInfoSnapshot {
  uint32_t uid = 0;
  int32_t mode = 1;  // the session's free mode: 1 no class chosen
  std::wstring username;
  std::wstring nickname;
  std::wstring token;
  std::wstring mackey;
  std::wstring classid;
  std::wstring studentinfo;
  std::wstring groupinfo;
  std::wstring deviceinfo;
  std::wstring ptoken;  // the password verifier; empty: cannot be restored offline
  std::vector<Json::Value> gradelist;
};

using UsersInfoMap = std::map<std::wstring, CUserInfoSnapshot>;
