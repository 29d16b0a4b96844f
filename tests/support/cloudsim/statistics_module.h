// The usage-statistics service: event records (POST /Orvaneppt/pptEvent.php,
// body "data=" and a JSON line) and missing-resource reports (POST
// /Orvaneppt/resourceMissing.php) and subject-tool use reports (POST
// /Orvaneppt/EventTool.php, a JSON object). It answers each with a short text, as the
// service does; the program never reads the answer, tests read the recorded
// requests.
#pragma once

#include "tests/support/cloudsim/cloud_server.h"

namespace orva::test::cloudsim {

class StatisticsModule : public IServiceModule {
 public:
  static constexpr const char* kEventPath = "/Orvaneppt/pptEvent.php";
  static constexpr const char* kMissingResourcePath = "/Orvaneppt/resourceMissing.php";
  static constexpr const char* kToolUsePath = "/Orvaneppt/EventTool.php";

  void Register(CloudServer& server) override;
};

}  // namespace orva::test::cloudsim
