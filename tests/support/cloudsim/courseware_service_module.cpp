#include "tests/support/cloudsim/courseware_service_module.h"

#include <json/json.h>

namespace orva::test::cloudsim {

namespace {

constexpr const char* kPrefix = "/v1.1/coursewares/";

std::string JsonText(const Json::Value& value) { return Json::writeString(Json::StreamWriterBuilder(), value); }

}  // namespace

void CoursewareServiceModule::Register(CloudServer& server) {
  server.Route("GET", kPath, [this](const RecordedRequest& request) { return Answer(request); });
}

std::string CoursewareServiceModule::Publish(const std::string& id, std::string package, int waits) {
  const std::string path = "/zvp/" + id + "_default_webp.zip";
  const std::string md5 = ContentStore::Md5Hex(package);
  m_store->Put(path, std::move(package));
  std::lock_guard lock(m_mutex);
  m_coursewares[id] = {waits, md5, path, {}};
  return path;
}

void CoursewareServiceModule::AnswerWith(const std::string& id, std::string body) {
  std::lock_guard lock(m_mutex);
  m_coursewares[id].fixedBody = std::move(body);
}

Reply CoursewareServiceModule::Answer(const RecordedRequest& request) {
  const std::string rest = request.path.substr(std::string(kPrefix).size());
  const std::string id = rest.substr(0, rest.find('/'));
  std::lock_guard lock(m_mutex);
  const auto found = m_coursewares.find(id);
  Json::Value answer(Json::objectValue);
  if (found == m_coursewares.end()) {
    answer["code"] = "LC/NOT_FOUND";
    return Reply::Json(JsonText(answer), 404);
  }
  Courseware& courseware = found->second;
  if (!courseware.fixedBody.empty()) return Reply::Json(courseware.fixedBody);
  if (courseware.waitsLeft > 0) {
    --courseware.waitsLeft;
    answer["code"] = "LC/WAIT";
    return Reply::Json(JsonText(answer));
  }
  answer["md5"] = courseware.md5;
  answer["url"] = "${ref-path}" + courseware.path;
  return Reply::Json(JsonText(answer));
}

}  // namespace orva::test::cloudsim
