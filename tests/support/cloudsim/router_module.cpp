#include "tests/support/cloudsim/router_module.h"

#include <memory>
#include <set>

namespace orva::test::cloudsim {

namespace {

bool ParseRules(const std::string& body, Json::Value& rules) {
  Json::Value root;
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  if (!reader->parse(body.data(), body.data() + body.size(), &root, nullptr) || !root.isObject() ||
      !root["rules"].isArray()) {
    return false;
  }
  rules = root["rules"];
  return true;
}

std::string Write(const Json::Value& value) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, value);
}

}  // namespace

void RouterModule::Register(CloudServer& server) {
  server.Route("GET", "/api/rules/forward", [this](const RecordedRequest&) {
    Json::Value root;
    root["rules"] = Rules();
    return Reply::Json(Write(root));
  });
  server.Route("POST", "/api/rules/forward", [this](const RecordedRequest& request) {
    Json::Value rules;
    if (!ParseRules(request.body, rules)) return Reply::Json(R"({"error":"bad rules"})", 400);
    std::lock_guard lock(m_mutex);
    for (const Json::Value& rule : rules) m_rules.append(rule);
    return Reply::Json(R"({"result":"ok"})");
  });
  server.Route("POST", "/api/rules/forward/del", [this](const RecordedRequest& request) {
    Json::Value rules;
    if (!ParseRules(request.body, rules)) return Reply::Json(R"({"error":"bad rules"})", 400);
    std::set<std::string> gone;
    for (const Json::Value& rule : rules) gone.insert(rule["d"].asString());
    std::lock_guard lock(m_mutex);
    Json::Value kept(Json::arrayValue);
    for (const Json::Value& rule : m_rules) {
      if (!gone.count(rule["d"].asString())) kept.append(rule);
    }
    m_rules = kept;
    return Reply::Json(R"({"result":"ok"})");
  });
}

void RouterModule::SetRules(Json::Value rules) {
  std::lock_guard lock(m_mutex);
  m_rules = std::move(rules);
}

Json::Value RouterModule::Rules() const {
  std::lock_guard lock(m_mutex);
  return m_rules;
}

}  // namespace orva::test::cloudsim
