#include "app/settings/module_list.h"

#include <strings.h>

#include <cwctype>

#include <json/json.h>

#include "core/files/json_file.h"
#include "core/text/string_convert.h"

namespace {

struct STextMember {
  const char* name;
  std::wstring SModuleRecord::*field;
};

constexpr STextMember kTextMembers[] = {
    {"Name", &SModuleRecord::name},         {"IncrementHost", &SModuleRecord::incrementHost},
    {"IncrementUrl", &SModuleRecord::incrementUrl}, {"AppDirectory", &SModuleRecord::appDirectory},
    {"AppName", &SModuleRecord::appName},   {"VersionDat", &SModuleRecord::versionDat},
};

void ReadTextMembers(const Json::Value& item, SModuleRecord& record) {
  for (const STextMember& member : kTextMembers) {
    if (item[member.name].isString()) {
      record.*member.field = Utf8ToWide(item[member.name].asString());
    }
  }
}

void ReadSwitches(const Json::Value& item, SModuleRecord& record) {
  auto isTrue = [&](const char* name) { return strcasecmp(item[name].asCString(), "true") == 0; };
  if (item["Enable"].isString()) record.enable = isTrue("Enable");
  if (item["Restart"].isString()) record.restart = isTrue("Restart");
}

std::wstring Upper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return text;
}

// Only the installed list names its description, as a language text id.
std::vector<SModuleRecord> RecordsOf(const Json::Value& list, const std::function<std::wstring(int)>& languageText) {
  std::vector<SModuleRecord> modules;
  if (!list.isArray()) {
    return modules;
  }
  for (const Json::Value& item : list) {
    SModuleRecord record;
    ReadTextMembers(item, record);
    if (languageText && item["Description"].isInt()) {
      record.description = languageText(item["Description"].asInt());
    }
    ReadSwitches(item, record);
    modules.push_back(record);
  }
  return modules;
}

}  // namespace

std::string BuiltInModuleListText(const std::wstring& incrementHost) {
  Json::Value record(Json::objectValue);
  record["Name"] = "orvashow";
  record["Description"] = 14802;
  record["IncrementHost"] = WideToUtf8(incrementHost);
  record["IncrementUrl"] = "/v0.1/Autopatcher";
  record["AppDirectory"] = "";
  record["AppName"] = "";
  record["VersionDat"] = "increment_ver.dat";
  record["Enable"] = "true";
  record["Restart"] = "true";
  Json::Value list(Json::arrayValue);
  list.append(record);
  return Json::writeString(Json::StreamWriterBuilder(), list);
}

std::vector<SModuleRecord> ParseBuiltInModules(const std::string& jsonText) {
  Json::Value list;
  ParseJsonText(jsonText, list);
  return RecordsOf(list, {});
}

std::vector<SModuleRecord> ReadInstalledModules(const std::wstring& path,
                                                const std::function<std::wstring(int)>& languageText) {
  Json::Value list;
  ReadJsonFile(path, list);
  return RecordsOf(list, languageText);
}

const SModuleRecord* FindModuleRecord(const std::vector<SModuleRecord>& modules, const std::wstring& name) {
  const std::wstring wanted = Upper(name);
  for (const SModuleRecord& record : modules) {
    if (Upper(record.name) == wanted) {
      return &record;
    }
  }
  return nullptr;
}
