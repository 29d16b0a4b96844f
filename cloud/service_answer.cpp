#include "cloud/service_answer.h"

#include <json/json.h>

#include "core/files/json_file.h"
#include "core/text/string_convert.h"
#include "core/text/wide_format.h"
#include "net/download_result.h"
#include "platform/dui/language.h"

namespace {
constexpr int kRefusedText = 140001;
}  // namespace

bool IsRefusedAnswer(const CDownloadResult& result) {
  return result.httpStatus != 0 && (result.httpStatus < 200 || result.httpStatus >= 300);
}

std::wstring RefusalMessage(const CDownloadResult& result) {
  Json::Value answer;
  if (result.data != nullptr && result.length > 0 &&
      ParseJsonText(std::string(result.data, static_cast<size_t>(result.length)), answer) && answer.isObject() &&
      answer["message"].isString() && !answer["message"].asString().empty()) {
    return Utf8ToWide(answer["message"].asString());
  }
  return FormatWide(DuiLib::CLanguage::GetText(kRefusedText).GetData(), result.httpStatus);
}
