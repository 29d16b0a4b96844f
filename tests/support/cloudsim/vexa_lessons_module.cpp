#include "tests/support/cloudsim/vexa_lessons_module.h"

#include <json/json.h>

#include <cstdlib>

namespace orva::test::cloudsim {

namespace {

const char* const kFilters[] = {"style", "scene", "space", "bedroom", "area", "cid0", "cid1", "cid2"};

Json::Value Item(const VexaLesson& lesson) {
  Json::Value item;
  item["title"] = lesson.title;
  item["pic"] = lesson.pic;
  item["small_pic"] = lesson.smallPic;
  item["style"] = lesson.style;
  item["url"]["link"] = lesson.link;
  item["url"]["name"] = lesson.linkName;
  return item;
}

}  // namespace

void VexaLessonsModule::Register(CloudServer& server) {
  server.Route("GET", "/index.php", [this](const RecordedRequest& request) { return Answer(request); });
}

void VexaLessonsModule::AddLesson(VexaLesson lesson) {
  std::lock_guard lock(m_mutex);
  m_lessons.push_back(std::move(lesson));
}

void VexaLessonsModule::SetTotalAsText(bool asText) {
  std::lock_guard lock(m_mutex);
  m_totalAsText = asText;
}

void VexaLessonsModule::SetCategoryAnswer(const std::string& controller, std::string json) {
  std::lock_guard lock(m_mutex);
  m_categories[controller] = std::move(json);
}

int VexaLessonsModule::CredentialedRequests() const {
  std::lock_guard lock(m_mutex);
  return m_credentialed;
}

bool VexaLessonsModule::Matches(const VexaLesson& lesson, const RecordedRequest& request) const {
  const std::string controller = request.Query("c");
  if (controller == "lessons_textbook") return lesson.chapter == request.Query("chapter_id");
  if (lesson.controller != controller) return false;
  for (const char* filter : kFilters) {
    const auto given = request.query.find(filter);
    if (given == request.query.end()) continue;
    const auto held = lesson.attributes.find(filter);
    if (held == lesson.attributes.end() || held->second != given->second) return false;
  }
  const std::string keyword = request.Query("keyword");
  return keyword.empty() || lesson.title.find(keyword) != std::string::npos;
}

Reply VexaLessonsModule::Answer(const RecordedRequest& request) {
  std::lock_guard lock(m_mutex);
  if (!request.Header("Authorization").empty() || !request.Header("bsyskey").empty()) ++m_credentialed;
  const std::string controller = request.Query("c");
  const std::string action = request.Query("a");
  if (action == "index" && controller != "lessons_textbook") {
    const auto found = m_categories.find(controller);
    return found == m_categories.end() ? Reply::Json(R"({"code":404})", 404) : Reply::Json(found->second);
  }
  if (action != "search" && !(action == "index" && controller == "lessons_textbook")) {
    return Reply::Json(R"({"code":400})", 400);
  }
  const long start = std::strtol(request.Query("start").c_str(), nullptr, 10);
  const long count = std::strtol(request.Query("count").c_str(), nullptr, 10);
  Json::Value page(Json::arrayValue);
  long matched = 0;
  for (const VexaLesson& lesson : m_lessons) {
    if (!Matches(lesson, request)) continue;
    if (matched >= start && matched < start + count) page.append(Item(lesson));
    ++matched;
  }
  Json::Value answer;
  answer["data"]["total"] = m_totalAsText ? Json::Value(std::to_string(matched)) : Json::Value(Json::Int(matched));
  answer["data"]["data"] = page;
  return Reply::Json(Json::writeString(Json::StreamWriterBuilder(), answer));
}

}  // namespace orva::test::cloudsim
