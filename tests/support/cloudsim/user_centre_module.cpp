#include "tests/support/cloudsim/user_centre_module.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "tests/support/cloudsim/service_answer.h"

namespace orva::test::cloudsim {
namespace {

std::string NewToken() {
  std::string token = NewIdentifier();
  token.erase(std::remove(token.begin(), token.end(), '-'), token.end());
  std::transform(token.begin(), token.end(), token.begin(), [](unsigned char c) { return std::toupper(c); });
  return token;
}

std::string Base64(const unsigned char* data, size_t length) {
  std::string text(4 * ((length + 2) / 3) + 1, '\0');
  text.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data, static_cast<int>(length)));
  return text;
}

// The target as the client signed it: spaces, '+' and bytes above 127 coded, the rest kept.
std::string NormalizedTarget(const std::string& target) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string coded;
  for (unsigned char c : target) {
    if (c == ' ') {
      coded += "%20";
    } else if (c == '+') {
      coded += "%2b";
    } else if (c >= 0x80) {
      coded += {'%', kHex[c >> 4], kHex[c & 15]};
    } else {
      coded += static_cast<char>(c);
    }
  }
  return coded;
}

}  // namespace

void UserCentreModule::Register(CloudServer& server) {
  m_server = &server;
  server.Route("POST", "/v0.93/bearer_tokens", [this](const RecordedRequest& request) { return IssueToken(request); });
  server.Route("POST", "/v0.93/tokens", [this](const RecordedRequest& request) { return OpenSession(request); });
  server.Route("GET", "/v0.93/users/*", [this](const RecordedRequest& request) { return Profile(request); });
  server.Route("GET", "/v0.9/bearer_tokens/*/actions/valid",
               [this](const RecordedRequest& request) { return CheckToken(request); });
}

void UserCentreModule::AddTeacher(STeacher teacher) {
  std::lock_guard lock(m_mutex);
  m_teachers[teacher.loginName] = std::move(teacher);
}

std::pair<std::string, std::string> UserCentreModule::SessionOf(const std::string& loginName) const {
  std::lock_guard lock(m_mutex);
  for (const auto& [token, session] : m_sessions) {
    if (session.loginName == loginName && !session.expired) {
      return {session.macKey, token};
    }
  }
  return {};
}

void UserCentreModule::ExpireSession(const std::string& loginName) {
  std::lock_guard lock(m_mutex);
  for (auto& [token, session] : m_sessions) {
    if (session.loginName == loginName) {
      session.expired = true;
    }
  }
}

Reply UserCentreModule::OpenSession(const RecordedRequest& request) {
  Json::Value body;
  if (!ReadJsonObject(request.body, body) || !body["login_name"].isString() || !body["password"].isString()) {
    return Refusal(400, "UC/REQUIRE_ARGUMENT", "a login needs \"login_name\" and \"password\"");
  }
  std::lock_guard lock(m_mutex);
  const auto teacher = m_teachers.find(body["login_name"].asString());
  if (teacher == m_teachers.end()) {
    return Refusal(404, "UC/ACCOUNT_NOT_EXIST", "no such account");
  }
  if (teacher->second.passwordDigest != body["password"].asString()) {
    return Refusal(401, "UC/PASSWORD_NOT_CORRECT", "the login name or the password is wrong");
  }
  const std::string token = NewToken();
  const std::string key = NewToken();
  m_sessions[token] = {teacher->first, key, false};
  Json::Value answer;
  answer["user_id"] = teacher->second.userId;
  answer["mac_key"] = key;
  answer["access_token"] = token;
  answer["server_time"] = "2016-12-01T08:00:00.000+0800";
  return JsonAnswer(answer);
}

Reply UserCentreModule::Profile(const RecordedRequest& request) {
  static const std::regex form("MAC id=\"([^\"]*)\",nonce=\"([0-9]+:[a-z]{5}[0-9]{3})\",mac=\"([^\"]+)\"");
  std::smatch parts;
  const std::string header = request.Header("Authorization");
  if (!std::regex_match(header, parts, form)) {
    return Refusal(401, "UC/AUTH_INVALID_TOKEN", "the request is not signed");
  }
  std::lock_guard lock(m_mutex);
  const auto session = m_sessions.find(parts[1]);
  if (session == m_sessions.end()) {
    return Refusal(401, "UC/AUTH_INVALID_TOKEN", "unknown token");
  }
  if (session->second.expired) {
    return Refusal(401, "UC/AUTH_TOKEN_EXPIRED", "the token has expired");
  }
  const std::string host = request.Header("Host").substr(0, request.Header("Host").find(':'));
  const std::string text = parts[2].str() + "\n" + request.method + "\n" + NormalizedTarget(request.target) + "\n" +
                           host + "\n";
  unsigned char mac[32];
  unsigned int length = sizeof(mac);
  const std::string& key = session->second.macKey;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
       text.size(), mac, &length);
  if (Base64(mac, length) != parts[3].str()) {
    return Refusal(401, "UC/AUTH_INVALID_TOKEN", "the signature does not match");
  }
  const STeacher& teacher = m_teachers.at(session->second.loginName);
  if (request.path != "/v0.93/users/" + std::to_string(teacher.userId)) {
    return Refusal(403, "UC/AUTH_DENIED", "another user's profile");
  }
  return Reply::Json(teacher.profile);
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
    {
      std::lock_guard lock(m_mutex);
      m_handedOut[token] = true;
    }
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
  m_handedOut[m_tokens[login]] = false;
  answer["expires_at"] = "2099-12-31T00:00:00.000+0800";
  ++m_issued;
  return JsonAnswer(answer);
}

Reply UserCentreModule::CheckToken(const RecordedRequest& request) {
  static const std::string prefix = "/v0.9/bearer_tokens/";
  const std::string token = request.path.substr(prefix.size(), request.path.find('/', prefix.size()) - prefix.size());
  std::lock_guard lock(m_mutex);
  const auto found = m_handedOut.find(token);
  if (found == m_handedOut.end()) {
    return Refusal(401, "UC/AUTH_INVALID_TOKEN", "unknown token");
  }
  if (found->second) {
    return Refusal(401, "UC/AUTH_TOKEN_EXPIRED", "the token has expired");
  }
  Json::Value answer;
  answer["access_token"] = token;
  answer["expires_at"] = "2099-12-31T00:00:00.000+0800";
  return JsonAnswer(answer);
}

}  // namespace orva::test::cloudsim
