/*
 * Parses a JSON text and copies its known members into the record. The text is checked as a whole
 * first, then each member is read by a helper that checks its type, so one bad member does not
 * spoil the others.
 */
#include "app/web/cef_param.h"

#include <json/json.h>

#include <memory>

#include "core/text/string_convert.h"

namespace {

// A missing or wrongly typed text leaves the field as it was, whereas the number and flag readers
// below answer 0 and false, which overwrite it.
void TakeString(const Json::Value& root, const char* key, std::wstring& field) {
  if (root.isMember(key) && root[key].isString()) field = Utf8ToWide(root[key].asString());
}

// isInt also checks the range: 3000000000 does not fit 32 bits and gives 0, as does 2.5.
int32_t IntOf(const Json::Value& root, const char* key) {
  return root.isMember(key) && root[key].isInt() ? root[key].asInt() : 0;
}

// Only a JSON true counts; 1 or "true" gives false.
bool FlagOf(const Json::Value& root, const char* key) {
  return root.isMember(key) && root[key].isBool() && root[key].asBool();
}

}  // namespace

bool CCefParam::FromJson(const std::wstring& json) {
  const std::string text = WideToUtf8(json);
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  // An array or a bare number parses without error, but members can be looked up only in an
  // object. Returning before the first assignment keeps the record unchanged on failure.
  if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject()) return false;
  TakeString(root, "cefpath", cefPath);
  TakeString(root, "cefoldpath", cefOldPath);
  TakeString(root, "tooltype", toolType);
  slideId = IntOf(root, "slideid");
  placeholderId = IntOf(root, "placeholderid");
  isTools = FlagOf(root, "istools");
  isEditable = FlagOf(root, "iseditable");
  isUpdate = FlagOf(root, "isupdate");
  isKobbin = FlagOf(root, "iskobbin");
  isLocal = FlagOf(root, "islocal");
  return true;
}
