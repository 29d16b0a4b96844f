#include "cloud/question/question_metadata.h"

#include <json/json.h>

#include <filesystem>

#include "cloud/decode/list_answer.h"
#include "cloud/question/question_type_labels.h"
#include "core/files/atomic_file.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"

namespace {

constexpr uintmax_t kMetadataLimit = 1 << 20;

// A member that is no text reads as empty.
std::wstring Text(const Json::Value& value) { return value.isString() ? Utf8ToWide(value.asString()) : L""; }

}  // namespace

bool ParseQuestionMetadata(const std::wstring& file, CQuestionTypeLabels& labels, std::wstring& type,
                           std::wstring& typeCode, std::wstring& identifier) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(ToFsPath(file), error);
  std::string bytes;
  Json::Value root;
  if (error || size > kMetadataLimit || !ReadWholeFile(file, bytes) ||
      !ParseBoundedJson(bytes.data(), static_cast<int>(bytes.size()), root)) {
    return false;
  }
  if (!root.isObject()) return true;
  if (!root["identifier"].isNull()) identifier = Text(root["identifier"]);
  if (!root["question_type"].isNull()) type = Text(root["question_type"]);
  const Json::Value& categories = root["categories"];
  if (!categories.isObject() || !categories["res_type"].isArray()) return true;
  for (const Json::Value& element : categories["res_type"]) {
    const std::wstring code = element.isObject() ? Text(element["taxoncode"]) : L"";
    const std::wstring found = labels.GetQuestionType(code);
    if (found.empty()) continue;
    if (type.empty()) type = found;
    if (found == type) {
      typeCode = code;
      break;
    }
  }
  return true;
}
