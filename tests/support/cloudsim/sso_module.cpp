/*
 * Trades a stored session id for a user-centre session over one GET route. The service token is
 * checked first, so a request refused for its token leaves the session id usable. The session map
 * is shared between AddSession and the handler under a mutex, which is released before the user
 * centre opens the session.
 */
#include "tests/support/cloudsim/sso_module.h"

#include <regex>

#include "tests/support/cloudsim/service_answer.h"

namespace orva::test::cloudsim {

void SsoModule::Register(CloudServer& server) {
  server.Route("GET", "/v0.1/get_token_info", [this](const RecordedRequest& request) { return TokenInfo(request); });
}

void SsoModule::AddSession(const std::string& sessionId, const std::string& loginName) {
  std::lock_guard lock(m_mutex);
  m_sessions[sessionId] = loginName;
}

Reply SsoModule::TokenInfo(const RecordedRequest& request) {
  static const std::regex form("Bearer \"([^\"]+)\"");
  std::smatch parts;
  const std::string header = request.Header("Authorization");
  if (!std::regex_match(header, parts, form)) {
    return Refusal(401, "UC/AUTH_INVALID_TOKEN", "a service token is needed");
  }
  const std::string refused = m_userCentre.BearerRefusal(parts[1]);
  if (!refused.empty()) {
    return Refusal(401, refused, "the service token is refused");
  }
  std::string loginName;
  {
    std::lock_guard lock(m_mutex);
    const auto session = m_sessions.find(request.Query("session_id"));
    if (session == m_sessions.end()) {
      return Refusal(404, "SSO/SESSION_NOT_EXIST", "no such session");
    }
    loginName = session->second;
    // Erasing under the same lock as the lookup lets only one of two simultaneous requests redeem
    // the id.
    m_sessions.erase(session);
  }
  Json::Value token = m_userCentre.OpenSessionFor(loginName);
  // The number is replaced by its decimal text, 42 becoming "42", the form this service's answer
  // uses.
  token["user_id"] = std::to_string(token["user_id"].asUInt());
  Json::Value answer;
  answer["token"] = token;
  answer["info"]["nick_name"] = m_userCentre.NickNameOf(loginName);
  return JsonAnswer(answer);
}

}  // namespace orva::test::cloudsim
