// The user centre's token service: POST "/v0.93/bearer_tokens" with
// {"login_name", "password"} hands out a fresh bearer token for the account,
// {"access_token", "expires_at"}, or refuses with {"code", "message"}. Every
// answer is a new token, so a token the test has the server refuse
// (CloudServer::RefuseBearer, or ExpireIssuedToken here) is never handed out
// again and the request the client re-sends with the refreshed one goes
// through.
//
// Without accounts every non-empty login is accepted; with accounts only their
// passwords are. Handlers run on the server's threads; state is guarded.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "tests/support/cloudsim/cloud_server.h"

namespace orva::test::cloudsim {

class UserCentreModule : public IServiceModule {
 public:
  void Register(CloudServer& server) override;

  void AddAccount(const std::string& loginName, const std::string& password);
  // The token last handed to the account; empty before its first one.
  std::string IssuedToken(const std::string& loginName) const;
  // The platform refuses the account's last token from now on, as one that expired.
  void ExpireIssuedToken(const std::string& loginName, std::string errorCode = "UC/AUTH_TOKEN_EXPIRED");
  // How many tokens were handed out.
  int TokensIssued() const;

 private:
  Reply IssueToken(const RecordedRequest& request);

  CloudServer* m_server = nullptr;
  mutable std::mutex m_mutex;
  std::map<std::string, std::string> m_passwords;  // by login name
  std::map<std::string, std::string> m_tokens;     // last token by login name
  int m_issued = 0;
};

}  // namespace orva::test::cloudsim
