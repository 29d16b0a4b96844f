// The release service's version log and the statistics service's likes.
// GET /v0.1/versionlog?build=final&version=<code> answers, as a JSON array in
// release order, the notes from the given code on (the given one included,
// as the service does; all of them for an empty code). GET
// /Orvaneppt/getLikes.php answers {"result": [{"id", "num", "text"}...]};
// POST /Orvaneppt/addLikeNum.php with "id=<n>&mac=<text>" adds one to that
// item's count and is kept.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/cloudsim/cloud_server.h"

namespace orva::test::cloudsim {

class VersionLogModule : public IServiceModule {
 public:
  static constexpr const char* kVersionLogPath = "/v0.1/versionlog";
  static constexpr const char* kLikesPath = "/Orvaneppt/getLikes.php";
  static constexpr const char* kLikePath = "/Orvaneppt/addLikeNum.php";

  struct SNote {
    std::string versionCode;
    std::string date;
    std::string content;
  };
  struct SLikeItem {
    int id = 0;
    int count = 0;
    std::string text;
  };

  void Register(CloudServer& server) override;

  void SetNotes(std::vector<SNote> notes);
  void SetLikeItems(std::vector<SLikeItem> items);
  // The (id, mac) of every like received, in order.
  std::vector<std::pair<int, std::string>> Likes() const;

 private:
  mutable std::mutex m_mutex;
  std::vector<SNote> m_notes;
  std::vector<SLikeItem> m_items;
  std::vector<std::pair<int, std::string>> m_likes;
};

}  // namespace orva::test::cloudsim
