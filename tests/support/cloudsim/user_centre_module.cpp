#include "tests/support/cloudsim/user_centre_module.h"

#include <algorithm>
#include <cctype>

#include "tests/support/cloudsim/service_answer.h"

namespace orva::test::cloudsim {
namespace {

std::string NewToken() {
  std::string token = NewIdentifier();
  token.erase(std::remove(token.begin(), token.end(), '-'), token.end());
  std::transform(token.begin(), token.end(), token.begin(), [](unsigned char c) { return std::toupper(c); });
  return token;
}

}  // namespace

void UserCentreModule::Register(CloudServer& server) {
  m_server = &server;
  server.Route("POST", "/v0.93/bearer_tokens", [this](const RecordedRequest& request) { return IssueToken(request); });
}

void UserCentreModule::AddAccount(const std::string& loginName, const std::string& password) {
  std::lock_guard lock(m_mutex);
  m_passwords[loginName] = password;
}

std::string UserCentreModule::IssuedToken(const std::string& loginName) const {
  std::lock_guard lock(m_mutex);
  auto found = m_tokens.find(loginName);
  return found == m_tokens.end() ? std::string() : found->second;
}

void UserCentreModule::ExpireIssuedToken(const std::string& loginName, std::string errorCode) {
  std::string token = IssuedToken(loginName);
  if (!token.empty()) {
    m_server->RefuseBearer(token, std::move(errorCode));
  }
}

int UserCentreModule::TokensIssued() const {
  std::lock_guard lock(m_mutex);
  return m_issued;
}

Reply UserCentreModule::IssueToken(const RecordedRequest& request) {
  Json::Value body;
  if (!ReadJsonObject(request.body, body) || !body["login_name"].isString() || !body["password"].isString() ||
      body["login_name"].asString().empty()) {
    return Refusal(400, "UC/INVALID_ARGUMENT", "a token is asked for with \"login_name\" and \"password\"");
  }
  const std::string login = body["login_name"].asString();
  std::lock_guard lock(m_mutex);
  auto account = m_passwords.find(login);
  const bool known = m_passwords.empty()
                         ? !body["password"].asString().empty()
                         : account != m_passwords.end() && account->second == body["password"].asString();
  if (!known) {
    return Refusal(401, "UC/PASSWORD_NOT_CORRECT", "the login name or the password is wrong");
  }
  Json::Value answer;
  answer["access_token"] = m_tokens[login] = NewToken();
  answer["expires_at"] = "2099-12-31T00:00:00.000+0800";
  ++m_issued;
  return JsonAnswer(answer);
}

}  // namespace orva::test::cloudsim
