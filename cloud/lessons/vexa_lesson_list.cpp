#include "cloud/lessons/vexa_lesson_list.h"

#include <json/json.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "cloud/decode/list_answer.h"
#include "cloud/tree/vexa_category_tree.h"
#include "core/stream/byte_stream.h"
#include "core/text/string_convert.h"

namespace {

enum class ETotalForms { kIntegerOnly, kIntegerOrText };

bool IsObjectOrNull(const Json::Value& value) { return value.isNull() || value.isObject(); }

// The answer's lessons array (null when absent); false when the answer has another shape.
bool ReadAnswer(const char* answer, int64_t length, Json::Value& root, const Json::Value*& lessons) {
  if (answer == nullptr || length < 0 || length > INT32_MAX ||
      !ParseBoundedJson(answer, static_cast<int>(length), root) || !IsObjectOrNull(root)) {
    return false;
  }
  const Json::Value& data = root["data"];
  if (!IsObjectOrNull(data) || !(data["data"].isNull() || data["data"].isArray())) return false;
  lessons = &data["data"];
  return true;
}

int32_t TotalOf(const Json::Value& root, ETotalForms forms) {
  const Json::Value& total = root["data"]["total"];
  if (total.isInt()) return total.asInt();
  if (forms == ETotalForms::kIntegerOrText && total.isString()) {
    const long value = std::strtol(total.asCString(), nullptr, 10);
    return value > INT32_MAX || value < INT32_MIN ? 0 : static_cast<int32_t>(value);
  }
  return 0;
}

std::wstring Text(const Json::Value& item, const char* name) {
  if (!item.isObject()) return {};
  const Json::Value& value = item[name];
  return value.isString() ? Utf8ToWide(value.asString()) : L"";
}

bool WriteLessons(CByteStream& stream, const char* answer, int64_t length, ETotalForms forms, bool withTotal) {
  Json::Value root;
  const Json::Value* lessons = nullptr;
  if (!ReadAnswer(answer, length, root, lessons)) return false;
  const int32_t total = TotalOf(root, forms);
  stream.WriteInt(static_cast<int32_t>(lessons->size()));
  if (total == 0) return true;
  for (const Json::Value& item : *lessons) {
    const Json::Value& url = item.isObject() ? item["url"] : Json::Value::nullSingleton();
    for (const std::wstring& text : {Text(item, "title"), Text(item, "pic"), Text(item, "small_pic"),
                                     Text(url, "link"), Text(url, "name"), Text(item, "style")}) {
      stream.WriteWString(text);
    }
  }
  if (withTotal) stream.WriteInt(total);
  return true;
}

std::string AnswerText(const char* answer, int64_t length) {
  return answer == nullptr || length <= 0 ? std::string() : std::string(answer, static_cast<size_t>(length));
}

}  // namespace

bool ParseVexaLessonList(CByteStream& stream, const char* answer, int64_t length) {
  return WriteLessons(stream, answer, length, ETotalForms::kIntegerOrText, true);
}

bool ParseVexaSearchLessonList(CByteStream& stream, const char* answer, int64_t length) {
  return WriteLessons(stream, answer, length, ETotalForms::kIntegerOnly, false);
}

int32_t ParseVexaTotal(const char* answer, int64_t length) {
  Json::Value root;
  const Json::Value* lessons = nullptr;
  return ReadAnswer(answer, length, root, lessons) ? TotalOf(root, ETotalForms::kIntegerOrText) : 0;
}

bool ParseVexaClassifyAnswer(const char* answer, int64_t length, CVexaCategoryTree& tree) {
  return tree.BuildClassifyTree(AnswerText(answer, length));
}

bool ParseVexaMaterialAnswer(const char* answer, int64_t length, CVexaCategoryTree& tree) {
  return tree.BuildMaterialTree(AnswerText(answer, length));
}
