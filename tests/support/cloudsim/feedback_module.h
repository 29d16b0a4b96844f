// The maker's feedback web service: pictures are uploaded one at a time as a
// multipart POST to post_pic.php and answered with their address
// {"pic": "..."}; the form is posted to post_data.php, a suggestion to
// iWant.php, each as "data=" and a percent-coded JSON document. The module
// keeps the pictures' bytes in arrival order and the decoded documents, and
// answers a body it cannot read with 400.
#pragma once

#include <json/json.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/cloudsim/cloud_server.h"

namespace orva::test::cloudsim {

class FeedbackModule : public IServiceModule {
 public:
  static constexpr const char* kPicturePath = "/Orvaneppt/feedback/post_pic.php";
  static constexpr const char* kFormPath = "/Orvaneppt/feedback/post_data.php";
  static constexpr const char* kSuggestionPath = "/Orvaneppt/iWant.php";

  void Register(CloudServer& server) override;

  std::vector<std::string> Pictures() const;
  std::vector<Json::Value> Forms() const;
  std::vector<Json::Value> Suggestions() const;

  // The value of a "data=" body decoded once; nothing when the body is not such a form.
  static std::optional<std::string> FormValue(const std::string& body);

 private:
  mutable std::mutex m_mutex;
  std::vector<std::string> m_pictures;
  std::vector<Json::Value> m_forms;
  std::vector<Json::Value> m_suggestions;
};

}  // namespace orva::test::cloudsim
