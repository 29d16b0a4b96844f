/*
 * Builds the JSON replies the service modules send and parses the text they receive. Object
 * answers and refusals go through CompactJson for one-line UTF-8 bodies, while ListPage cuts one
 * page out of a complete result list and writes it with the default, indented writer. The two Read
 * functions report bad input by returning false, so a caller tests the result before using the
 * output.
 */
#include "tests/support/cloudsim/service_answer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <mutex>
#include <random>

namespace orva::test::cloudsim {

std::string CompactJson(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, value);
}

Reply JsonAnswer(const Json::Value& value, int status) { return Reply::Json(CompactJson(value), status); }

Reply ListPage(const std::vector<Json::Value>& matching, const RecordedRequest& request) {
  int offset = 0;
  int count = 20;
  // A missing or malformed limit leaves the defaults, offset 0 and count 20. With 25 matches,
  // "(20,10)" yields the items at 20 to 24, while total stays 25.
  std::sscanf(request.Query("limit").c_str(), "(%d,%d", &offset, &count);
  Json::Value answer;
  answer["total"] = static_cast<int>(matching.size());
  answer["limit"] = "(" + std::to_string(offset) + "," + std::to_string(count) + ")";
  answer["items"] = Json::Value(Json::arrayValue);
  for (int i = std::max(offset, 0); i < static_cast<int>(matching.size()) && i < offset + count; ++i) {
    answer["items"].append(matching[static_cast<size_t>(i)]);
  }
  return Reply::Json(Json::writeString(Json::StreamWriterBuilder(), answer));
}

Reply EmptyAnswer() { return Reply::Json(""); }

Reply Refusal(int status, const std::string& code, const std::string& message) {
  Json::Value error;
  error["code"] = code;
  error["message"] = message;
  return JsonAnswer(error, status);
}

Reply Unauthorised(const std::string& message) { return Refusal(401, "UC/AUTH_UNAUTHORIZED", message); }

bool SignedWithMac(const RecordedRequest& request) { return request.Header("Authorization").rfind("MAC ", 0) == 0; }

bool ReadJsonObject(const std::string& text, Json::Value& object) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value parsed;
  // Parsing goes into a local value, so the caller's object is untouched whenever false is
  // returned.
  if (text.empty() || !reader->parse(text.data(), text.data() + text.size(), &parsed, nullptr) || !parsed.isObject()) {
    return false;
  }
  object = std::move(parsed);
  return true;
}

bool ReadDecimal(const std::string& text, uint64_t& value) {
  if (text.empty() || text[0] < '0' || text[0] > '9') {
    return false;
  }
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: "42x" parses as 42 without an error but stops before the end. In that
  // case value has already been changed although the result is false.
  return error == std::errc() && end == text.data() + text.size();
}

std::string NewIdentifier() {
  static std::mutex mutex;
  static std::mt19937_64 random{std::random_device{}()};
  uint64_t high;
  uint64_t low;
  {
    std::lock_guard lock(mutex);
    high = random();
    low = random();
  }
  char text[40];
  // The third group begins with a fixed 4. The fourth is 0x8000 plus 14 random bits, so it begins
  // with 8, 9, a or b.
  std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0xfff),
                static_cast<unsigned>(0x8000 | ((low >> 48) & 0x3fff)),
                static_cast<unsigned long long>(low & 0xffffffffffffULL));
  return text;
}

}  // namespace orva::test::cloudsim
