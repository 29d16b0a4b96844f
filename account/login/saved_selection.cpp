#include "account/login/saved_selection.h"

#include <vector>

#include <json/json.h>

#include "account/login/text_pieces.h"
#include "core/files/json_file.h"
#include "core/text/string_convert.h"

namespace {

bool AreUsable(const std::vector<std::wstring>& fields) {
  if (fields.size() != kSavedSelectionFields) return false;
  for (const std::wstring& field : fields) {
    if (field.empty() || field.size() > kMaxSelectionField) return false;
  }
  return true;
}

}  // namespace

std::optional<SSavedSelection> ParseSavedSelection(const std::string& body) {
  Json::Value root;
  if (!ParseJsonText(body, root) || !root.isObject()) return std::nullopt;
  const Json::Value& chapter = root["chapter"];
  if (!chapter.isString()) return std::nullopt;
  std::vector<std::wstring> f = AllPiecesBetween(Utf8ToWide(chapter.asString()), L'/');
  if (!AreUsable(f)) return std::nullopt;
  return SSavedSelection{f[0], f[1], f[2], f[3], f[4], f[5], f[6]};
}
