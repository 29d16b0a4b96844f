#include "account/store/users_info_file.h"

#include <optional>

#include "app/settings/protected_setting.h"
#include "core/files/atomic_file.h"
#include "core/files/json_file.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"

namespace {

struct SMember {
  const char* name;
  std::wstring CUserInfoSnapshot::*field;
};

const SMember kTextMembers[] = {{"username", &CUserInfoSnapshot::username},   {"nickname", &CUserInfoSnapshot::nickname},
                                {"classid", &CUserInfoSnapshot::classid},     {"studentinfo", &CUserInfoSnapshot::studentinfo},
                                {"groupinfo", &CUserInfoSnapshot::groupinfo}, {"deviceinfo", &CUserInfoSnapshot::deviceinfo}};
const SMember kSecretMembers[] = {{"token", &CUserInfoSnapshot::token},
                                  {"mackey", &CUserInfoSnapshot::mackey},
                                  {"ptoken", &CUserInfoSnapshot::ptoken}};

std::string Protect(const std::wstring& value) {
  const auto sealed = ProtectSettingValue(value);
  return sealed ? WideToUtf8(*sealed) : std::string();
}

std::optional<std::wstring> Unprotect(const std::string& coded) {
  return coded.empty() ? std::optional<std::wstring>(std::wstring()) : UnprotectSettingValue(Utf8ToWide(coded));
}

bool IsOptional(const Json::Value& item, const char* name, bool (Json::Value::*check)() const) {
  return !item.isMember(name) || item[name].isNull() || (item[name].*check)();
}

// A missing member reads as 0 or empty; a member of another type refuses the entry.
std::optional<CUserInfoSnapshot> ReadEntry(const Json::Value& item) {
  if (!item.isObject() || !IsOptional(item, "uid", &Json::Value::isUInt) ||
      !IsOptional(item, "mode", &Json::Value::isInt) || !IsOptional(item, "gradelist", &Json::Value::isArray)) {
    return std::nullopt;
  }
  CUserInfoSnapshot snapshot;
  snapshot.uid = item.get("uid", 0).asUInt();
  snapshot.mode = item.get("mode", 0).asInt();
  for (const SMember& member : kTextMembers) {
    if (!IsOptional(item, member.name, &Json::Value::isString)) {
      return std::nullopt;
    }
    snapshot.*member.field = Utf8ToWide(item.get(member.name, "").asString());
  }
  for (const SMember& member : kSecretMembers) {
    if (!IsOptional(item, member.name, &Json::Value::isString)) {
      return std::nullopt;
    }
    auto value = Unprotect(item.get(member.name, "").asString());
    if (!value) {
      return std::nullopt;
    }
    snapshot.*member.field = std::move(*value);
  }
  for (const Json::Value& grade : item["gradelist"]) {
    snapshot.gradelist.push_back(grade);
  }
  return snapshot;
}

Json::Value WriteEntry(const std::wstring& key, const CUserInfoSnapshot& snapshot) {
  Json::Value item(Json::objectValue);
  item["mapkey"] = WideToUtf8(key);
  item["uid"] = snapshot.uid;
  item["mode"] = snapshot.mode;
  for (const SMember& member : kTextMembers) {
    item[member.name] = WideToUtf8(snapshot.*member.field);
  }
  for (const SMember& member : kSecretMembers) {
    item[member.name] = Protect(snapshot.*member.field);
  }
  if (!snapshot.gradelist.empty()) {
    Json::Value& grades = item["gradelist"] = Json::Value(Json::arrayValue);
    for (const Json::Value& grade : snapshot.gradelist) {
      grades.append(grade);
    }
  }
  return item;
}

}  // namespace

std::wstring UsersInfoFilePath() { return ProgramPath(L"Setting", L"OfflineUserInfo.dat"); }

bool LoadUsersInfoFile(UsersInfoMap& cache) {
  cache.clear();
  const std::wstring path = UsersInfoFilePath();
  std::string text;
  if (!ReadWholeFile(path, text)) {
    return WriteFileAtomically(path, "");
  }
  Json::Value root;
  if (!ParseJsonText(text, root) || !root.isObject() || !root["usersinfo"].isArray()) {
    return true;
  }
  for (const Json::Value& item : root["usersinfo"]) {
    if (!item.isObject() || !item["mapkey"].isString()) {
      continue;
    }
    if (auto snapshot = ReadEntry(item)) {
      cache[Utf8ToWide(item["mapkey"].asString())] = std::move(*snapshot);
    }
  }
  return true;
}

bool SaveUsersInfoFile(const UsersInfoMap& cache) {
  if (cache.empty()) {
    return true;
  }
  Json::Value root(Json::objectValue);
  root["count"] = static_cast<Json::UInt>(cache.size());
  Json::Value& entries = root["usersinfo"] = Json::Value(Json::arrayValue);
  for (const auto& [key, snapshot] : cache) {
    entries.append(WriteEntry(key, snapshot));
  }
  Json::StyledWriter writer;
  return WriteFileAtomically(UsersInfoFilePath(), writer.write(root));
}
