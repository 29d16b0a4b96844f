#include "tests/support/cloudsim/chapter_service_module.h"

#include <json/json.h>

#include "tests/support/cloudsim/resource_lists_module.h"

namespace orva::test::cloudsim {

void ChapterServiceModule::Register(CloudServer& server) {
  server.Route("GET", kPath, [this](const RecordedRequest& request) { return Answer(request); });
  server.Route("POST", kSetPath, [](const RecordedRequest&) { return Reply::Json("{}"); });
}

std::string ChapterServiceModule::CatalogueSelection() {
  using M = ResourceListsModule;
  return std::string(M::kPhase) + "/" + M::kGrade + "/" + M::kSubject + "/" + M::kEdition + "/" + M::kSubEdition +
         "/" + M::kChapterTwo + "/" + kGradeText;
}

void ChapterServiceModule::SetSelection(const std::string& account, const std::string& chapter) {
  std::lock_guard lock(m_mutex);
  m_selections[account] = chapter;
}

Reply ChapterServiceModule::Answer(const RecordedRequest& request) {
  std::string chapter = CatalogueSelection();
  {
    std::lock_guard lock(m_mutex);
    auto found = m_selections.find(request.Query("account"));
    if (found != m_selections.end()) chapter = found->second;
  }
  Json::Value answer(Json::objectValue);
  if (!chapter.empty()) answer["chapter"] = chapter;
  return Reply::Json(Json::writeString(Json::StreamWriterBuilder(), answer));
}

}  // namespace orva::test::cloudsim
