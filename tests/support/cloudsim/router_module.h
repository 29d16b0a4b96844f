// The classroom router's forwarding-rule interface: GET /api/rules/forward
// answers {"rules": [...]} with the rules it holds, POST /api/rules/forward
// adds the rules of a {"rules": [...]} body, and POST /api/rules/forward/del
// removes the rules whose destinations a body names. A body that is not such
// an object gets 400. Tests give it rules and read what it holds.
#pragma once

#include <json/json.h>

#include <mutex>

#include "tests/support/cloudsim/cloud_server.h"

namespace orva::test::cloudsim {

class RouterModule : public IServiceModule {
 public:
  void Register(CloudServer& server) override;
  void SetRules(Json::Value rules);
  Json::Value Rules() const;

 private:
  mutable std::mutex m_mutex;
  Json::Value m_rules{Json::arrayValue};
};

}  // namespace orva::test::cloudsim
