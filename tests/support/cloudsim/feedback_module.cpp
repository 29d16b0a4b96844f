#include "tests/support/cloudsim/feedback_module.h"

#include <memory>

namespace orva::test::cloudsim {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Json::Value> ParseJson(const std::string& text) {
  Json::Value value;
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  if (!reader->parse(text.data(), text.data() + text.size(), &value, nullptr) || !value.isObject()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> FeedbackModule::FormValue(const std::string& body) {
  const std::string prefix = "data=";
  if (body.rfind(prefix, 0) != 0) return std::nullopt;
  std::string value;
  for (size_t i = prefix.size(); i < body.size(); ++i) {
    if (body[i] == '&') return std::nullopt;  // a second field: the document was not coded whole
    if (body[i] != '%') {
      value += body[i];
      continue;
    }
    if (i + 2 >= body.size() || HexValue(body[i + 1]) < 0 || HexValue(body[i + 2]) < 0) return std::nullopt;
    value += static_cast<char>(HexValue(body[i + 1]) * 16 + HexValue(body[i + 2]));
    i += 2;
  }
  return value;
}

void FeedbackModule::Register(CloudServer& server) {
  server.Route("POST", kPicturePath, [this, &server](const RecordedRequest& request) {
    if (request.multipart.empty() || request.multipart.back().content.empty()) {
      return Reply::Json(R"({"error":"no picture"})", 400);
    }
    std::lock_guard lock(m_mutex);
    m_pictures.push_back(request.multipart.back().content);
    Json::Value answer;
    answer["pic"] = server.Url("/feedback/pictures/" + std::to_string(m_pictures.size()) + "%.png");
    return Reply::Json(Json::FastWriter().write(answer));
  });
  const auto form = [this](std::vector<Json::Value> FeedbackModule::*kept) {
    return [this, kept](const RecordedRequest& request) {
      const std::optional<std::string> value = FormValue(request.body);
      const std::optional<Json::Value> document = value ? ParseJson(*value) : std::nullopt;
      if (!document) return Reply::Json(R"({"error":"not a form"})", 400);
      std::lock_guard lock(m_mutex);
      (this->*kept).push_back(*document);
      return Reply::Json(R"({"result":"ok"})");
    };
  };
  server.Route("POST", kFormPath, form(&FeedbackModule::m_forms));
  server.Route("POST", kSuggestionPath, form(&FeedbackModule::m_suggestions));
}

std::vector<std::string> FeedbackModule::Pictures() const {
  std::lock_guard lock(m_mutex);
  return m_pictures;
}

std::vector<Json::Value> FeedbackModule::Forms() const {
  std::lock_guard lock(m_mutex);
  return m_forms;
}

std::vector<Json::Value> FeedbackModule::Suggestions() const {
  std::lock_guard lock(m_mutex);
  return m_suggestions;
}

}  // namespace orva::test::cloudsim
