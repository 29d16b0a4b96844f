#include "tests/support/cloudsim/version_log_module.h"

#include <json/json.h>

#include <cstdlib>

namespace orva::test::cloudsim {

void VersionLogModule::Register(CloudServer& server) {
  server.Route("GET", kVersionLogPath, [this](const RecordedRequest& request) {
    if (request.Query("build") != "final") return Reply::Json(R"({"error":"no build"})", 400);
    const std::string from = request.Query("version");
    std::lock_guard lock(m_mutex);
    Json::Value answer(Json::arrayValue);
    bool reached = from.empty();
    for (const SNote& note : m_notes) {
      reached = reached || note.versionCode == from;
      if (!reached) continue;
      Json::Value entry;
      entry["versionCode"] = note.versionCode;
      entry["date"] = note.date;
      entry["content"] = note.content;
      answer.append(entry);
    }
    return Reply::Json(Json::FastWriter().write(answer));
  });
  server.Route("GET", kLikesPath, [this](const RecordedRequest&) {
    std::lock_guard lock(m_mutex);
    Json::Value answer;
    answer["result"] = Json::Value(Json::arrayValue);
    for (const SLikeItem& item : m_items) {
      Json::Value entry;
      entry["id"] = item.id;
      entry["num"] = item.count;
      entry["text"] = item.text;
      answer["result"].append(entry);
    }
    return Reply::Json(Json::FastWriter().write(answer));
  });
  server.Route("POST", kLikePath, [this](const RecordedRequest& request) {
    const size_t mac = request.body.find("&mac=");
    if (request.body.rfind("id=", 0) != 0 || mac == std::string::npos) {
      return Reply::Json(R"({"error":"not a like"})", 400);
    }
    const int id = std::atoi(request.body.substr(3, mac - 3).c_str());
    std::lock_guard lock(m_mutex);
    m_likes.emplace_back(id, request.body.substr(mac + 5));
    for (SLikeItem& item : m_items) {
      if (item.id == id) ++item.count;
    }
    return Reply::Json(R"({"result":"ok"})");
  });
}

void VersionLogModule::SetNotes(std::vector<SNote> notes) {
  std::lock_guard lock(m_mutex);
  m_notes = std::move(notes);
}

void VersionLogModule::SetLikeItems(std::vector<SLikeItem> items) {
  std::lock_guard lock(m_mutex);
  m_items = std::move(items);
}

std::vector<std::pair<int, std::string>> VersionLogModule::Likes() const {
  std::lock_guard lock(m_mutex);
  return m_likes;
}

}  // namespace orva::test::cloudsim
