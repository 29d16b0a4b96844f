// The user centre: teachers' sessions, outside identities and the service
// accounts' bearer tokens.
//
// Service tokens: POST "/v0.93/bearer_tokens" with {"login_name", "password"}
// hands out a fresh bearer token for the account, {"access_token",
// "expires_at"}, or refuses with {"code", "message"}. Every answer is a new
// token, so a token the test has the server refuse (CloudServer::RefuseBearer,
// or ExpireIssuedToken here) is never handed out again and the request the
// client re-sends with the refreshed one goes through. Without accounts every
// non-empty login is accepted; with accounts only their passwords are. GET
// "/v0.9/bearer_tokens/<token>/actions/valid" answers {"access_token",
// "expires_at"} for a token handed out and not expired, else
// UC/AUTH_TOKEN_EXPIRED or UC/AUTH_INVALID_TOKEN.
//
// Sessions: teachers log in with POST "/v0.93/tokens" ({"login_name",
// "org_name", "password"} with the password digested as the client digests
// it), re-validate a course link's token with POST
// "/v0.93/tokens/<token>/actions/valid" ({"mac", "nonce", "http_method",
// "request_uri", "host"} signed with that session's key), or come with an
// outside identity through POST "/v0.93/third_tokens"; each answers
// {"user_id", "mac_key", "access_token", "server_time"}. The profile (GET
// "/v0.93/users/<id>"), its change (PATCH) and the password change (PUT
// ".../password/actions/modify") answer only a request signed with the
// session's MAC: a known, unexpired token, a nonce "<ms>:<5 letters><3
// digits>", and the HMAC over nonce, method, target as sent and the host
// without its port; else UC/AUTH_INVALID_TOKEN or UC/AUTH_TOKEN_EXPIRED.
// Other services ask VerifySignature the same question.
//
// Handlers run on the server's threads; state is guarded.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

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
  // "" for a bearer token handed out and still valid, else the refusal's code.
  std::string BearerRefusal(const std::string& token) const;

  struct STeacher {
    std::string loginName;
    std::string passwordDigest;
    uint32_t userId = 0;
    std::string profile;  // the JSON the profile request answers
  };
  void AddTeacher(STeacher teacher);
  bool HasTeacher(const std::string& loginName) const;
  std::string PasswordDigestOf(const std::string& loginName) const;
  void SetPasswordDigest(const std::string& loginName, const std::string& digest);
  // The outside provider's user `openId` on `platform`, who proves it with `outsideToken`.
  void AddOutsideIdentity(const std::string& openId, const std::string& platform, const std::string& outsideToken,
                          const std::string& loginName);
  // The session's MAC key and access token of the teacher's last login.
  std::pair<std::string, std::string> SessionOf(const std::string& loginName) const;
  // The user centre refuses the teacher's current session from now on, as expired.
  void ExpireSession(const std::string& loginName);
  // A new session for the teacher: {"user_id", "mac_key", "access_token", "server_time"}.
  Json::Value OpenSessionFor(const std::string& loginName);
  std::string NickNameOf(const std::string& loginName) const;

  struct SSigner {
    std::string loginName;
    uint32_t userId = 0;
  };
  // Who signed the request with a live session; otherwise `refusal` holds the answer.
  std::optional<SSigner> VerifySignature(const RecordedRequest& request, Reply& refusal) const;

 private:
  Reply IssueToken(const RecordedRequest& request);
  Reply CheckToken(const RecordedRequest& request);
  Reply OpenSession(const RecordedRequest& request);
  Reply ValidateLinkToken(const RecordedRequest& request);
  Reply OutsideLogin(const RecordedRequest& request);
  Reply Profile(const RecordedRequest& request);
  Reply ChangeProfile(const RecordedRequest& request);
  Reply ChangePassword(const RecordedRequest& request);
  // The signer of a request on "/v0.93/users/<id>..." who is that user.
  std::optional<SSigner> OwnUser(const RecordedRequest& request, Reply& refusal) const;
  Json::Value OpenSessionLocked(const std::string& loginName);

  struct SSession {
    std::string loginName;
    std::string macKey;
    bool expired = false;
  };
  struct SOutsideIdentity {
    std::string outsideToken;
    std::string loginName;
  };

  CloudServer* m_server = nullptr;
  mutable std::mutex m_mutex;
  std::map<std::string, std::string> m_passwords;  // by login name
  std::map<std::string, std::string> m_tokens;     // last token by login name
  std::map<std::string, bool> m_handedOut;         // every token handed out: expired or not
  int m_issued = 0;
  std::map<std::string, STeacher> m_teachers;                 // by login name
  std::map<std::string, SSession> m_sessions;                 // by access token
  std::map<std::string, SOutsideIdentity> m_outsideIdentities;  // by platform and open id
};

}  // namespace orva::test::cloudsim
