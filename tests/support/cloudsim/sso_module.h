// The single sign-on service, plain HTTP beside the user centre: a browser
// login leaves a session id, and GET "/v0.1/get_token_info?session_id=<id>"
// with `Authorization: Bearer "<service token>"` turns it into a user-centre
// session, {"token": {"user_id" (decimal text), "mac_key", "access_token",
// "server_time"}, "info": {"nick_name"}}. A service token the user centre did
// not hand out, or has expired, is refused with its code; an unknown session
// id is refused too. Each session id is good for one answer.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/user_centre_module.h"

namespace orva::test::cloudsim {

class SsoModule : public IServiceModule {
 public:
  explicit SsoModule(UserCentreModule& userCentre) : m_userCentre(userCentre) {}
  void Register(CloudServer& server) override;

  // The browser login of the teacher left this session id.
  void AddSession(const std::string& sessionId, const std::string& loginName);

 private:
  Reply TokenInfo(const RecordedRequest& request);

  UserCentreModule& m_userCentre;
  std::mutex m_mutex;
  std::map<std::string, std::string> m_sessions;  // login name by session id
};

}  // namespace orva::test::cloudsim
