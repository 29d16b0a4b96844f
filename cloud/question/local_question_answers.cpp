#include "cloud/question/local_question_answers.h"

#include <json/json.h>

#include <climits>

#include "cloud/decode/list_answer.h"
#include "core/text/string_convert.h"

namespace {

Json::Value ParseLogin(const std::wstring& loginAnswer) {
  const std::string text = WideToUtf8(loginAnswer);
  Json::Value login;
  if (!ParseBoundedJson(text.data(), static_cast<int>(text.size()), login)) return Json::Value();
  return login;
}

std::string Styled(const Json::Value& body) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "\t";
  return Json::writeString(writer, body);
}

bool ParseAnswer(const char* body, int64_t length, Json::Value& root) {
  return body != nullptr && length > 0 && length <= INT32_MAX &&
         ParseBoundedJson(body, static_cast<int>(length), root) && root.isObject();
}

}  // namespace

std::string BuildInteractionBody(const std::wstring& loginAnswer) {
  Json::Value body;
  body["auth"] = ParseLogin(loginAnswer);
  return Styled(body);
}

std::string BuildCopyBody(const std::wstring& loginAnswer, const std::wstring& packageFolder) {
  Json::Value body;
  body["auth"] = ParseLogin(loginAnswer);
  body["message"] = "copy";
  body["file_path"] = WideToUtf8(packageFolder);
  return Styled(body);
}

std::string BuildSyncBody(const std::wstring& loginAnswer, const std::wstring& loginTime, const std::wstring& path) {
  Json::Value body;
  Json::Value login = ParseLogin(loginAnswer);
  if (login.isObject()) {
    login["local_time"] = WideToUtf8(loginTime);
    body["auth"] = login["token"].isObject() ? login["token"] : login;
  }
  body["message"] = "synchrony";
  body["file_path"].append(WideToUtf8(path));
  return Styled(body);
}

bool ReadCopyAnswer(const char* body, int64_t length, std::wstring& filePath) {
  Json::Value root;
  if (!ParseAnswer(body, length, root) || !root["identifier"].isString() || !root["file_path"].isString()) {
    return false;
  }
  const Json::Value& code = root["result_code"];
  if (!(code.isString() && code.asString() == "0") && !(IsJsonInteger(code) && code.asInt64() == 0)) return false;
  filePath = Utf8ToWide(root["file_path"].asString());
  return true;
}

bool ReadInteractionAnswer(const char* body, int64_t length, std::wstring& physicPath) {
  Json::Value root;
  if (!ParseAnswer(body, length, root) || !root["physic_path"].isString() || !root["title"].isString()) {
    return false;
  }
  physicPath = Utf8ToWide(root["physic_path"].asString());
  return true;
}

bool ReadSyncAnswer(const char* body, int64_t length) {
  Json::Value root;
  return ParseAnswer(body, length, root) && IsJsonInteger(root["result_code"]) &&
         root["result_code"].asInt64() == 0;
}
