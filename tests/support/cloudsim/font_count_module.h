// The font count service: POST /v0.1/countfont with the JSON body
// {"fontname": name}. It counts the requests per font and answers the count
// so far, or 400 with an error code for a body without a font name.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "tests/support/cloudsim/cloud_server.h"

namespace orva::test::cloudsim {

class FontCountModule : public IServiceModule {
 public:
  static constexpr const char* kPath = "/v0.1/countfont";

  void Register(CloudServer& server) override;
  int CountOf(const std::string& fontName) const;

 private:
  mutable std::mutex m_mutex;
  std::map<std::string, int> m_counts;
};

}  // namespace orva::test::cloudsim
