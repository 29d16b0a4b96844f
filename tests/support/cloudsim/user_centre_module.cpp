#include "tests/support/cloudsim/user_centre_module.h"

#include <algorithm>
#include <cctype>
#include <optional>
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

// The client's MAC over one request's nonce, method, target and bare host.
std::string Mac(const std::string& key, const std::string& nonce, const std::string& method,
                const std::string& target, const std::string& host) {
  const std::string text = nonce + "\n" + method + "\n" + NormalizedTarget(target) + "\n" + host + "\n";
  unsigned char mac[32];
  unsigned int length = sizeof(mac);
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
       text.size(), mac, &length);
  return Base64(mac, length);
}

struct SMacLine {
  std::string id;
  std::string nonce;
  std::string mac;
};

std::optional<SMacLine> ReadMacLine(const RecordedRequest& request) {
  static const std::regex form("MAC id=\"([^\"]*)\",nonce=\"([0-9]+:[a-z]{5}[0-9]{3})\",mac=\"([^\"]+)\"");
  std::smatch parts;
  const std::string header = request.Header("Authorization");
  if (!std::regex_match(header, parts, form)) {
    return std::nullopt;
  }
  return SMacLine{parts[1], parts[2], parts[3]};
}

std::string BareHost(const RecordedRequest& request) {
  const std::string host = request.Header("Host");
  return host.substr(0, host.find(':'));
}

// The user id of "/v0.93/users/<id>" and what follows it; 0 when it is not a number.
uint32_t PathUserId(const std::string& path) {
  static const std::string prefix = "/v0.93/users/";
  uint64_t id = 0;
  const std::string text = path.substr(prefix.size(), path.find('/', prefix.size()) - prefix.size());
  return ReadDecimal(text, id) && id <= UINT32_MAX ? static_cast<uint32_t>(id) : 0;
}

}  // namespace

void UserCentreModule::Register(CloudServer& server) {
  m_server = &server;
  server.Route("POST", "/v0.93/bearer_tokens", [this](const RecordedRequest& request) { return IssueToken(request); });
  server.Route("POST", "/v0.93/tokens", [this](const RecordedRequest& request) { return OpenSession(request); });
  server.Route("POST", "/v0.93/tokens/*/actions/valid",
               [this](const RecordedRequest& request) { return ValidateLinkToken(request); });
  server.Route("POST", "/v0.93/third_tokens", [this](const RecordedRequest& request) { return OutsideLogin(request); });
  server.Route("GET", "/v0.93/users/*", [this](const RecordedRequest& request) { return Profile(request); });
  server.Route("PATCH", "/v0.93/users/*", [this](const RecordedRequest& request) { return ChangeProfile(request); });
  server.Route("PUT", "/v0.93/users/*/password/actions/modify",
               [this](const RecordedRequest& request) { return ChangePassword(request); });
  server.Route("GET", "/v0.9/bearer_tokens/*/actions/valid",
               [this](const RecordedRequest& request) { return CheckToken(request); });
}

void UserCentreModule::AddTeacher(STeacher teacher) {
  std::lock_guard lock(m_mutex);
  m_teachers[teacher.loginName] = std::move(teacher);
}

bool UserCentreModule::HasTeacher(const std::string& loginName) const {
  std::lock_guard lock(m_mutex);
  return m_teachers.count(loginName) != 0;
}

std::string UserCentreModule::PasswordDigestOf(const std::string& loginName) const {
  std::lock_guard lock(m_mutex);
  const auto teacher = m_teachers.find(loginName);
  return teacher == m_teachers.end() ? std::string() : teacher->second.passwordDigest;
}

void UserCentreModule::SetPasswordDigest(const std::string& loginName, const std::string& digest) {
  std::lock_guard lock(m_mutex);
  m_teachers.at(loginName).passwordDigest = digest;
}

void UserCentreModule::AddOutsideIdentity(const std::string& openId, const std::string& platform,
                                          const std::string& outsideToken, const std::string& loginName) {
  std::lock_guard lock(m_mutex);
  m_outsideIdentities[platform + "/" + openId] = {outsideToken, loginName};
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

Json::Value UserCentreModule::OpenSessionFor(const std::string& loginName) {
  std::lock_guard lock(m_mutex);
  return OpenSessionLocked(loginName);
}

Json::Value UserCentreModule::OpenSessionLocked(const std::string& loginName) {
  // One live session per teacher: a new login ends the one before.
  for (auto it = m_sessions.begin(); it != m_sessions.end();) {
    it = it->second.loginName == loginName ? m_sessions.erase(it) : std::next(it);
  }
  const std::string token = NewToken();
  const std::string key = NewToken();
  m_sessions[token] = {loginName, key, false};
  Json::Value answer;
  answer["user_id"] = m_teachers.at(loginName).userId;
  answer["mac_key"] = key;
  answer["access_token"] = token;
  answer["server_time"] = "2016-12-01T08:00:00.000+0800";
  return answer;
}

std::string UserCentreModule::NickNameOf(const std::string& loginName) const {
  std::lock_guard lock(m_mutex);
  Json::Value profile;
  const auto teacher = m_teachers.find(loginName);
  if (teacher == m_teachers.end() || !ReadJsonObject(teacher->second.profile, profile)) {
    return {};
  }
  return profile["nick_name"].asString();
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
  return JsonAnswer(OpenSessionLocked(teacher->first));
}

Reply UserCentreModule::ValidateLinkToken(const RecordedRequest& request) {
  static const std::string prefix = "/v0.93/tokens/";
  const std::string token = request.path.substr(prefix.size(), request.path.find('/', prefix.size()) - prefix.size());
  Json::Value body;
  if (!ReadJsonObject(request.body, body)) {
    return Refusal(400, "UC/REQUIRE_ARGUMENT", "the token is checked with mac, nonce, method, uri and host");
  }
  std::lock_guard lock(m_mutex);
  const auto session = m_sessions.find(token);
  if (session == m_sessions.end()) {
    return Refusal(401, "UC/AUTH_INVALID_TOKEN", "unknown token");
  }
  if (session->second.expired) {
    return Refusal(401, "UC/AUTH_TOKEN_EXPIRED", "the token has expired");
  }
  const std::string expected = Mac(session->second.macKey, body["nonce"].asString(), body["http_method"].asString(),
                                   body["request_uri"].asString(), body["host"].asString());
  if (body["mac"].asString() != expected) {
    return Refusal(401, "UC/AUTH_INVALID_TOKEN", "the link's signature does not match");
  }
  Json::Value answer;
  answer["user_id"] = m_teachers.at(session->second.loginName).userId;
  answer["mac_key"] = session->second.macKey;
  answer["access_token"] = token;
  answer["server_time"] = "2016-12-01T08:00:00.000+0800";
  return JsonAnswer(answer);
}

Reply UserCentreModule::OutsideLogin(const RecordedRequest& request) {
  // Sent before anyone is logged in: signed, but with an empty id and key.
  const auto line = ReadMacLine(request);
  if (!line || line->mac != Mac(line->id, line->nonce, request.method, request.target, BareHost(request))) {
    return Refusal(401, "UC/AUTH_INVALID_TOKEN", "the request is not signed");
  }
  Json::Value body;
  if (!ReadJsonObject(request.body, body) || !body["open_id"].isString() || !body["source_plat"].isString()) {
    return Refusal(400, "UC/REQUIRE_ARGUMENT", "an outside login needs open_id and source_plat");
  }
  std::lock_guard lock(m_mutex);
  const auto identity = m_outsideIdentities.find(body["source_plat"].asString() + "/" + body["open_id"].asString());
  if (identity == m_outsideIdentities.end() ||
      identity->second.outsideToken != body["third_access_token"].asString()) {
    return Refusal(401, "UC/THIRD_ACCOUNT_INVALID", "the outside account is not known");
  }
  return JsonAnswer(OpenSessionLocked(identity->second.loginName));
}

std::optional<UserCentreModule::SSigner> UserCentreModule::VerifySignature(const RecordedRequest& request,
                                                                           Reply& refusal) const {
  const auto line = ReadMacLine(request);
  if (!line) {
    refusal = Refusal(401, "UC/AUTH_INVALID_TOKEN", "the request is not signed");
    return std::nullopt;
  }
  std::lock_guard lock(m_mutex);
  const auto session = m_sessions.find(line->id);
  if (session == m_sessions.end()) {
    refusal = Refusal(401, "UC/AUTH_INVALID_TOKEN", "unknown token");
    return std::nullopt;
  }
  if (session->second.expired) {
    refusal = Refusal(401, "UC/AUTH_TOKEN_EXPIRED", "the token has expired");
    return std::nullopt;
  }
  if (Mac(session->second.macKey, line->nonce, request.method, request.target, BareHost(request)) != line->mac) {
    refusal = Refusal(401, "UC/AUTH_INVALID_TOKEN", "the signature does not match");
    return std::nullopt;
  }
  return SSigner{session->second.loginName, m_teachers.at(session->second.loginName).userId};
}

std::optional<UserCentreModule::SSigner> UserCentreModule::OwnUser(const RecordedRequest& request,
                                                                   Reply& refusal) const {
  auto signer = VerifySignature(request, refusal);
  if (signer && signer->userId != PathUserId(request.path)) {
    refusal = Refusal(403, "UC/AUTH_DENIED", "another user's account");
    return std::nullopt;
  }
  return signer;
}

Reply UserCentreModule::Profile(const RecordedRequest& request) {
  Reply refusal;
  const auto signer = OwnUser(request, refusal);
  if (!signer || request.path.find('/', std::string("/v0.93/users/").size()) != std::string::npos) {
    return signer ? Refusal(404, "UC/NOT_FOUND", "no such resource") : refusal;
  }
  std::lock_guard lock(m_mutex);
  return Reply::Json(m_teachers.at(signer->loginName).profile);
}

Reply UserCentreModule::ChangeProfile(const RecordedRequest& request) {
  Reply refusal;
  const auto signer = OwnUser(request, refusal);
  if (!signer) {
    return refusal;
  }
  Json::Value change;
  if (!ReadJsonObject(request.body, change)) {
    return Refusal(400, "UC/INVALID_ARGUMENT", "a change is a JSON object");
  }
  std::lock_guard lock(m_mutex);
  STeacher& teacher = m_teachers.at(signer->loginName);
  Json::Value profile;
  ReadJsonObject(teacher.profile, profile);
  for (const std::string& name : change.getMemberNames()) {
    profile[name] = change[name];
  }
  teacher.profile = CompactJson(profile);
  return JsonAnswer(profile);
}

Reply UserCentreModule::ChangePassword(const RecordedRequest& request) {
  Reply refusal;
  const auto signer = OwnUser(request, refusal);
  if (!signer) {
    return refusal;
  }
  Json::Value body;
  if (!ReadJsonObject(request.body, body) || !body["old_password"].isString() || !body["new_password"].isString() ||
      body["new_password"].asString().empty()) {
    return Refusal(400, "UC/INVALID_ARGUMENT", "old_password and new_password are needed");
  }
  std::lock_guard lock(m_mutex);
  STeacher& teacher = m_teachers.at(signer->loginName);
  if (teacher.passwordDigest != body["old_password"].asString()) {
    return Refusal(401, "UC/PASSWORD_NOT_CORRECT", "the old password is wrong");
  }
  teacher.passwordDigest = body["new_password"].asString();
  return EmptyAnswer();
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

std::string UserCentreModule::BearerRefusal(const std::string& token) const {
  std::lock_guard lock(m_mutex);
  const auto found = m_handedOut.find(token);
  if (found == m_handedOut.end()) {
    return "UC/AUTH_INVALID_TOKEN";
  }
  return found->second ? "UC/AUTH_TOKEN_EXPIRED" : "";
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
