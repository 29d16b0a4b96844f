/*
 * Reads two JSON files into one list of tool models. Load passes each file's array to AppendTools,
 * which keeps the items ParseTool accepts, and ParseTool takes the title either from the item's
 * own translations or from the program's language table. Load does not set the loaded flag; its
 * caller records success through SetLoaded.
 */
#include "classroom/catalogue/interact_tool_config.h"

#include <cwctype>

#include "app/settings/app_settings.h"
#include "core/files/json_file.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/dui/language.h"

namespace {

constexpr char kStringPrefix[] = "@string/";

void ReadBool(const Json::Value& item, const char* key, bool& field) {
  if (item[key].isBool()) field = item[key].asBool();
}

// "@string/<key>" names the title in the tool's own "i18n" table, by the interface's language.
std::wstring TranslatedTitle(const Json::Value& item) {
  const Json::Value& title = item["title"];
  if (!title.isString()) return {};
  const std::string text = title.asString();
  const size_t at = text.find(kStringPrefix);
  if (at == std::string::npos) return {};
  const Json::Value& table = item["i18n"];
  if (!table.isObject()) return {};
  // sizeof counts the closing null, hence the minus 1: the prefix is 8 characters long, so
  // "@string/clock" looks up "clock".
  const Json::Value& entry = table[text.substr(at + sizeof(kStringPrefix) - 1)];
  if (!entry.isObject()) return {};
  const Json::Value& translated = entry[WideToUtf8(GetAppSettings()->GetLanguageCode())];
  return translated.isString() ? Utf8ToWide(translated.asString()) : std::wstring();
}

// Otherwise the title is a text id of the program's language table.
std::wstring TableTitle(const Json::Value& item) {
  const std::string id = item["title"].isString() ? item["title"].asString() : std::string();
  // Nine digits at most keep the number within an int (999999999 fits), so std::stoi cannot throw.
  // An id such as "12a" or "-5" gives an empty title.
  if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string::npos) return {};
  return DuiLib::CLanguage::GetText(std::stoi(id)).Str();
}

}  // namespace

InteractToolConfig* InteractToolConfig::GetInstance() {
  static InteractToolConfig* instance = new InteractToolConfig;
  return instance;
}

InteractToolHandle InteractToolConfig::ParseTool(const Json::Value& item) {
  // An is_test that is not a boolean does not exclude the tool.
  if (!item["kyr_id"].isInt() || (item["is_test"].isBool() && item["is_test"].asBool())) return {};
  InteractToolHandle tool(new CInteractToolModel);
  tool->kyr_id = item["kyr_id"].asInt();
  if (item["icon"].isString()) tool->icon = Utf8ToWide(item["icon"].asString());
  ReadBool(item, "is_test", tool->is_test);
  ReadBool(item, "use_i18n", tool->use_i18n);
  ReadBool(item, "is_kyr", tool->is_kyr);
  tool->text = tool->use_i18n ? TranslatedTitle(item) : TableTitle(item);
  return tool;
}

void InteractToolConfig::AppendTools(const Json::Value& items) {
  for (const Json::Value& item : items) {
    // JsonCpp does not allow a lookup by name on a number, text or array, so such items are
    // dropped before ParseTool reads them.
    if (!item.isObject()) continue;
    if (InteractToolHandle tool = ParseTool(item)) m_tools.push_back(tool);
  }
}

bool InteractToolConfig::Load() {
  // Clearing first keeps a repeated load from listing the same tools twice.
  m_tools.clear();
  Json::Value own;
  if (ReadJsonFile(ProgramPath(L"bin\\Config\\interacts", L"interacts.txt"), own) && own.isArray()) AppendTools(own);
  Json::Value plugIn;
  if (!ReadJsonFile(ProgramPath(L"bin\\plugins\\kyr\\resource", L"kyr_toolbar.json"), plugIn) || !plugIn.isObject() ||
      !plugIn["items"].isArray()) {
    return false;
  }
  AppendTools(plugIn["items"]);
  return true;
}
