#include "app/browser/cef_param.h"

#include "app/browser/styled_json.h"
#include "core/files/json_file.h"
#include "platform/win/utf8.h"

namespace {

// One row per key: every field is read and written the same way for its type.
struct SStringKey {
  const char* key;
  std::wstring CCefParam::*field;
};
struct SNumberKey {
  const char* key;
  int32_t CCefParam::*field;
};
struct SFlagKey {
  const char* key;
  bool CCefParam::*field;
};

constexpr SStringKey kStrings[] = {
    {"cefpath", &CCefParam::cefPath}, {"cefoldpath", &CCefParam::cefOldPath}, {"tooltype", &CCefParam::toolType}};
constexpr SNumberKey kNumbers[] = {{"slideid", &CCefParam::slideId}, {"placeholderid", &CCefParam::placeholderId}};
constexpr SFlagKey kFlags[] = {{"istools", &CCefParam::isTools},
                               {"iseditable", &CCefParam::isEditable},
                               {"isupdate", &CCefParam::isUpdate},
                               {"iskobbin", &CCefParam::isKobbin},
                               {"islocal", &CCefParam::isLocal}};

}  // namespace

std::wstring CCefParam::ToJson() const {
  Json::Value root(Json::objectValue);
  for (const SStringKey& row : kStrings) {
    root[row.key] = orva::win::ToUtf8(this->*row.field);
  }
  for (const SNumberKey& row : kNumbers) {
    root[row.key] = this->*row.field;
  }
  for (const SFlagKey& row : kFlags) {
    root[row.key] = this->*row.field;
  }
  return orva::win::FromUtf8(WriteStyledJson(root));
}

void CCefParam::FromJson(const std::wstring& text) {
  Json::Value root;
  if (!ParseJsonText(orva::win::ToUtf8(text), root) || !root.isObject()) {
    return;
  }
  for (const SStringKey& row : kStrings) {
    if (root[row.key].isString()) {
      this->*row.field = orva::win::FromUtf8(root[row.key].asString());
    }
  }
  for (const SNumberKey& row : kNumbers) {
    const Json::Value& value = root[row.key];
    this->*row.field = value.isInt() ? value.asInt() : 0;
  }
  for (const SFlagKey& row : kFlags) {
    const Json::Value& value = root[row.key];
    this->*row.field = value.isBool() && value.asBool();
  }
}
