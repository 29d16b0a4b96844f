// The module-configuration service, plain HTTP:
// GET /v0.1/netconfigdev?user=&ver=<version>&channel= answers the module
// configuration (an XML module document) as it is set, or 404 when none is;
// POST /v0.1/isauth with the body "user=<wrapped login name>" answers the
// account's rights JSON wrapped with the shared rights key (the body, then
// the plain text's length in digits), or 403 for an account it does not know
// or a body that does not unwrap. The wrapping here is the service's own, so
// a test sees the program's side meet it.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "tests/support/cloudsim/cloud_server.h"

namespace orva::test::cloudsim {

class ModuleConfigModule : public IServiceModule {
 public:
  static constexpr const char* kConfigPath = "/v0.1/netconfigdev";
  static constexpr const char* kRightsPath = "/v0.1/isauth";

  explicit ModuleConfigModule(std::string rightsKey) : m_key(std::move(rightsKey)) {}

  void Register(CloudServer& server) override;

  void SetConfiguration(const std::string& xml);
  void SetRights(const std::string& login, const std::string& json);

  // The service's two halves of the wrapping, for tests that build answers of their own.
  std::string WrapAnswer(const std::string& json) const;
  // The login a request body names; empty when it does not unwrap.
  std::string UnwrapRequest(const std::string& body) const;

 private:
  std::string m_key;
  mutable std::mutex m_mutex;
  std::string m_configuration;
  std::map<std::string, std::string> m_rights;
};

}  // namespace orva::test::cloudsim
