#include "app/settings/local_file_list.h"

#include <json/json.h>

#include "core/files/atomic_file.h"
#include "core/files/json_file.h"
#include "core/text/string_convert.h"

namespace {

constexpr char kMarker[] = "\x10\xDE";
constexpr wchar_t kSkippedFolder[] = L"其他";

SLocalResourceEntry EntryFrom(const Json::Value& item) {
  SLocalResourceEntry entry;
  entry.guid = Utf8ToWide(item.get("guid", "").asString());
  entry.chapter = Utf8ToWide(item.get("chapter", "").asString());
  entry.name = Utf8ToWide(item.get("name", "").asString());
  entry.title = Utf8ToWide(item.get("title", "").asString());
  entry.type = item.get("type", 0).isIntegral() ? item.get("type", 0).asInt() : 0;
  return entry;
}

}  // namespace

bool LoadLocalFileList(const std::wstring& path, LocalFileMap& folders) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    return false;
  }
  std::string text = bytes.compare(0, 2, kMarker) == 0 ? bytes.substr(2) : AnsiToUtf8(bytes);
  folders.clear();
  Json::Value root;
  if (!ParseJsonText(text, root) || !root.isObject() || !root["folder"].isArray()) {
    return true;
  }
  for (const Json::Value& folder : root["folder"]) {
    std::wstring name = Utf8ToWide(folder.get("name", "").asString());
    if (name == kSkippedFolder) {
      continue;
    }
    std::vector<SLocalResourceEntry> entries;
    for (const Json::Value& item : folder["file"]) {
      entries.push_back(EntryFrom(item));
    }
    folders[name] = std::move(entries);
  }
  return true;
}

bool SaveLocalFileList(const std::wstring& path, const LocalFileMap& folders) {
  Json::Value root(Json::objectValue);
  Json::Value& list = root["folder"] = Json::Value(Json::arrayValue);
  for (const auto& [name, entries] : folders) {
    Json::Value folder(Json::objectValue);
    folder["name"] = WideToUtf8(name);
    folder["file"] = Json::Value(Json::arrayValue);
    for (const SLocalResourceEntry& entry : entries) {
      Json::Value item(Json::objectValue);
      item["guid"] = WideToUtf8(entry.guid);
      item["chapter"] = WideToUtf8(entry.chapter);
      item["name"] = WideToUtf8(entry.name);
      item["title"] = WideToUtf8(entry.title);
      item["type"] = entry.type;
      folder["file"].append(item);
    }
    list.append(folder);
  }
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "   ";
  return WriteFileAtomically(path, std::string(kMarker, 2) + Json::writeString(builder, root) + "\n");
}
