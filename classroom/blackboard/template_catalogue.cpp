/*
 * Turns the catalogue's JSON array into template entries, one per element that is an object.
 * ReadTemplateCatalogue loads the file and hands such elements to ParseTemplateEntry, which starts
 * from a default entry and overwrites only the fields whose key has the expected type. The two
 * path values pass StaysInSkinFolder on the way; a refused one is logged and its field stays
 * empty.
 */
#include "classroom/blackboard/template_catalogue.h"

#include <cstdlib>

#include "core/files/json_file.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"

namespace {

void LogIgnored(const char* key, const std::string& value) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"template.txt: %s \"%s\" leads out of the skin folder, ignored",
           Utf8ToWide(key).c_str(), Utf8ToWide(value).c_str());
}

// A path the skin folder may join: relative, and no step out of it.
bool StaysInSkinFolder(const std::string& path) {
  // A colon is refused anywhere, which covers both C:\name and C:name; a leading slash or
  // backslash would start at a root instead of the skin folder.
  if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = path.find_first_of("/\\", start);
    const std::string step = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Only a whole step counts: a\..\b is refused at its second step, while a..b passes as one
    // step.
    if (step == "..") return false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

bool ReadString(const Json::Value& object, const char* key, std::string& value) {
  const Json::Value& member = object[key];
  if (!member.isString()) return false;
  value = member.asString();
  return true;
}

void ReadInt(const Json::Value& object, const char* key, int& value) {
  const Json::Value& member = object[key];
  // The stored type is tested first because isInt also accepts a real with a whole value: 3.0 is
  // ignored here, as is an integer beyond the range of int.
  const bool integer = member.type() == Json::intValue || member.type() == Json::uintValue;
  if (integer && member.isInt()) value = member.asInt();
}

void ReadSkinPath(const Json::Value& object, const char* key, std::wstring& value) {
  std::string text;
  if (!ReadString(object, key, text)) return;
  if (StaysInSkinFolder(text)) {
    value = Utf8ToWide(text);
  } else {
    LogIgnored(key, text);
  }
}

}  // namespace

std::wstring TemplateCatalogueFolder() { return ProgramPath(L"bin\\Config\\blackboard") + kPathSeparator; }

std::vector<int> ParseTemplateNumbers(const std::string& text, size_t count) {
  // The result has count elements whatever the text holds, so callers index it without checking.
  std::vector<int> numbers(count, 0);
  const char* cursor = text.c_str();
  const char* end = cursor + text.size();
  for (size_t i = 0; i < count && cursor < end; ++i) {
    char* after = nullptr;
    numbers[i] = int(std::strtol(cursor, &after, 10));
    // Steps over the one character that stopped strtol: "10,20" gives 10, skips the comma and
    // gives 20. After the last number the cursor lies past end and the loop stops.
    cursor = after + 1;
  }
  return numbers;
}

STemplateEntry ParseTemplateEntry(const Json::Value& object) {
  STemplateEntry entry;
  std::string text;
  if (ReadString(object, "padding", text)) {
    const std::vector<int> margins = ParseTemplateNumbers(text, 4);
    entry.marginLeft = margins[0];
    entry.marginTop = margins[1];
    entry.marginRight = margins[2];
    entry.marginBottom = margins[3];
  }
  if (ReadString(object, "childpadding", text)) {
    const std::vector<int> gaps = ParseTemplateNumbers(text, 2);
    entry.gapX = gaps[0];
    entry.gapY = gaps[1];
  }
  ReadSkinPath(object, "icon", entry.icon);
  if (ReadString(object, "name", text)) entry.name = Utf8ToWide(text);
  ReadSkinPath(object, "res", entry.res);
  ReadInt(object, "row", entry.rows);
  ReadInt(object, "col", entry.columns);
  ReadInt(object, "netid", entry.netId);
  return entry;
}

std::vector<STemplateEntry> ReadTemplateCatalogue(const std::wstring& path) {
  Json::Value root;
  std::vector<STemplateEntry> entries;
  if (!ReadJsonFile(path, root) || !root.isArray()) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"template.txt: %s is no JSON array, no templates",
             path.c_str());
    return entries;
  }
  for (const Json::Value& element : root) {
    if (element.isObject()) entries.push_back(ParseTemplateEntry(element));
  }
  return entries;
}
