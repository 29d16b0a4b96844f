#include "tests/support/cloudsim/font_count_module.h"

#include <json/json.h>

#include <memory>

namespace orva::test::cloudsim {

void FontCountModule::Register(CloudServer& server) {
  server.Route("POST", kPath, [this](const RecordedRequest& request) {
    Json::Value body;
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const char* begin = request.body.data();
    if (!reader->parse(begin, begin + request.body.size(), &body, nullptr) || !body.isObject() ||
        !body["fontname"].isString() || body["fontname"].asString().empty()) {
      return Reply::Json(R"({"code":"FONT/INVALID_ARGUMENT"})", 400);
    }
    std::lock_guard lock(m_mutex);
    return Reply::Json("{\"count\":" + std::to_string(++m_counts[body["fontname"].asString()]) + "}");
  });
}

int FontCountModule::CountOf(const std::string& fontName) const {
  std::lock_guard lock(m_mutex);
  const auto found = m_counts.find(fontName);
  return found == m_counts.end() ? 0 : found->second;
}

}  // namespace orva::test::cloudsim
