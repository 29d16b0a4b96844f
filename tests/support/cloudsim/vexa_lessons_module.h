// The outside content source's lessons service: GET /index.php with "c" the
// controller (lessons_textbook, lessons_classify, lessons_material) and "a"
// the action (index, search). The textbook index lists a chapter's lessons;
// a search keeps the lessons whose attributes equal every filter given
// (style, scene, space, bedroom, area, cid0..cid2) and whose title holds the
// keyword. Answers are {"data": {"total", "data": [page]}} with the total as
// an integer, or as text when the test asks; a page is "start" and "count".
// The category indexes answer whatever tree the test set. It wants no
// authorisation, and counts it a fault when one is sent.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/cloudsim/cloud_server.h"

namespace orva::test::cloudsim {

struct VexaLesson {
  std::string title, pic, smallPic, style, link, linkName;
  std::string chapter;      // the textbook chapter it belongs to
  std::string controller;   // "lessons_classify" or "lessons_material"
  std::map<std::string, std::string> attributes;  // filter name -> value
};

class VexaLessonsModule : public IServiceModule {
 public:
  void Register(CloudServer& server) override;

  void AddLesson(VexaLesson lesson);
  void SetTotalAsText(bool asText);
  // The answer of "<controller>&a=index" for a category controller.
  void SetCategoryAnswer(const std::string& controller, std::string json);
  // Requests that carried an authorisation or API key line.
  int CredentialedRequests() const;

 private:
  Reply Answer(const RecordedRequest& request);
  bool Matches(const VexaLesson& lesson, const RecordedRequest& request) const;

  mutable std::mutex m_mutex;
  std::vector<VexaLesson> m_lessons;
  std::map<std::string, std::string> m_categories;
  bool m_totalAsText = false;
  int m_credentialed = 0;
};

}  // namespace orva::test::cloudsim
