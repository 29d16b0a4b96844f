/*
 * Simulates the account side of a cloud service: check codes, registration and password reset,
 * served as routes on a CloudServer. A check code belongs to a session cookie and is used up by a
 * registration or an account confirmation. A reset runs in steps: SendResetCode stores a code,
 * ResetPassword trades it for a temporary password, and ModifyByTempPassword trades that for a new
 * one. Codes and contacts live here under m_mutex, while password digests go to the
 * UserCentreModule.
 */
#include "tests/support/cloudsim/account_service_module.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <cstdio>
#include <memory>

#include "tests/support/cloudsim/service_answer.h"

namespace orva::test::cloudsim {
namespace {

constexpr char kCookiePrefix[] = "JSESSIONID=";

std::string SessionOfCookie(const std::string& cookie) {
  const size_t at = cookie.find(kCookiePrefix);
  if (at == std::string::npos) {
    return {};
  }
  const size_t start = at + sizeof(kCookiePrefix) - 1;
  // For "a=1; JSESSIONID=abc; Path=/" this gives "abc". Without a semicolon, find returns npos and
  // substr takes the rest of the text.
  return cookie.substr(start, cookie.find(';', start) - start);
}

// Digits from the system's random source, as the services send them.
std::string RandomDigits(int count) {
  std::string digits(count, '0');
  unsigned char random[16] = {};
  RAND_bytes(random, sizeof(random));
  // The buffer has 16 bytes, so count must not exceed 16; the callers ask for 4, 6 and 8. A random
  // byte of 137 gives the digit 7.
  for (int i = 0; i < count; ++i) digits[i] = static_cast<char>('0' + random[i] % 10);
  return digits;
}

std::string Text(const Json::Value& body, const char* name) {
  // A missing field and one of another type both read as empty, so the handlers need just one test
  // for the two.
  return body[name].isString() ? body[name].asString() : std::string();
}

}  // namespace

// The key pair is made anew for each module, so a password must be sealed with this object's
// PublicKeyPem. A 512-bit key has blocks of 64 bytes, of which the PKCS #1 padding takes at least
// 11, leaving at most 53 for the password.
AccountServiceModule::AccountServiceModule(UserCentreModule& userCentre, std::string ansiSalt)
    : m_userCentre(userCentre), m_salt(std::move(ansiSalt)), m_key(EVP_RSA_gen(512)) {}

AccountServiceModule::~AccountServiceModule() { EVP_PKEY_free(m_key); }

// The handlers keep a pointer to this module, so it must live as long as the server may call them.
// The channel name given to SendResetCode is both the body field it reads and the check_code_type
// that ResetPassword later expects.
void AccountServiceModule::Register(CloudServer& server) {
  server.Route("GET", "/check_code", [this](const RecordedRequest& request) { return CheckCodePicture(request); });
  server.Route("POST", "/v0.1/c/users", [this](const RecordedRequest& request) { return RegisterAccount(request); });
  server.Route("GET", "/v0.1/users/actions/loginname_exists",
               [this](const RecordedRequest& request) { return LoginNameExists(request); });
  server.Route("POST", "/v0.1/users/actions/confirm_account",
               [this](const RecordedRequest& request) { return ConfirmAccount(request); });
  server.Route("POST", "/v0.1/users/actions/send_reset_password_sms",
               [this](const RecordedRequest& request) { return SendResetCode(request, "mobile"); });
  server.Route("POST", "/v0.1/users/actions/send_reset_password_email",
               [this](const RecordedRequest& request) { return SendResetCode(request, "email"); });
  server.Route("PUT", "/v0.1/users/actions/reset_password",
               [this](const RecordedRequest& request) { return ResetPassword(request); });
  server.Route("PUT", "/v0.1/users/actions/modify_password_bytemppwd",
               [this](const RecordedRequest& request) { return ModifyByTempPassword(request); });
}

std::string AccountServiceModule::PublicKeyPem() const {
  std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new(BIO_s_mem()), BIO_free);
  PEM_write_bio_PUBKEY(out.get(), m_key);
  char* pem = nullptr;
  // pem points into the BIO's own memory, so the text is copied before the BIO is freed.
  const long size = BIO_get_mem_data(out.get(), &pem);
  return std::string(pem, static_cast<size_t>(size));
}

// Creates the entry when the login name is new. It does not add a teacher to the user centre,
// which ConfirmAccount also asks for.
void AccountServiceModule::AddContacts(const std::string& loginName, const std::string& mobile,
                                       const std::string& email) {
  std::lock_guard lock(m_mutex);
  m_accounts[loginName].mobile = mobile;
  m_accounts[loginName].email = email;
}

std::string AccountServiceModule::LastCheckCode() const {
  std::lock_guard lock(m_mutex);
  return m_lastCheckCode;
}

std::string AccountServiceModule::CheckCodeOf(const std::string& sessionId) const {
  std::lock_guard lock(m_mutex);
  const auto found = m_checkCodes.find(sessionId);
  return found == m_checkCodes.end() ? std::string() : found->second;
}

std::string AccountServiceModule::ResetCodeOf(const std::string& loginName) const {
  std::lock_guard lock(m_mutex);
  const auto found = m_accounts.find(loginName);
  return found == m_accounts.end() ? std::string() : found->second.resetCode;
}

bool AccountServiceModule::Open(const std::string& sealed, std::string& plain) const {
  std::string bytes(sealed.size(), '\0');
  // Four characters decode to three bytes, so a buffer as long as the text is large enough. A
  // ciphertext of 64 bytes arrives as 88 characters ending in "==": it decodes to 66 bytes, and
  // taking off the two padding bytes leaves 64.
  const int decoded = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                      reinterpret_cast<const unsigned char*>(sealed.data()),
                                      static_cast<int>(sealed.size()));
  if (sealed.empty() || decoded <= 0) {
    return false;
  }
  // The block's padding characters decode to zero bytes that belong to no ciphertext.
  size_t length = static_cast<size_t>(decoded) - (sealed.size() - sealed.find_last_not_of('=') - 1);
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new(m_key, nullptr),
                                                                     EVP_PKEY_CTX_free);
  size_t plainLength = 0;
  // The first decrypt call has no output buffer and just reports the room needed. The second one
  // sets plainLength to the true length, to which the text is then cut.
  if (EVP_PKEY_decrypt_init(context.get()) <= 0 ||
      EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0 ||
      EVP_PKEY_decrypt(context.get(), nullptr, &plainLength, reinterpret_cast<unsigned char*>(bytes.data()),
                       length) <= 0) {
    return false;
  }
  plain.assign(plainLength, '\0');
  if (EVP_PKEY_decrypt(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &plainLength,
                       reinterpret_cast<unsigned char*>(bytes.data()), length) <= 0) {
    return false;
  }
  plain.resize(plainLength);
  return true;
}

std::string AccountServiceModule::Digest(const std::string& ansiPassword) const {
  // The salt follows the password; the other order would give a different digest.
  const std::string salted = ansiPassword + m_salt;
  unsigned char digest[16];
  EVP_Digest(salted.data(), salted.size(), digest, nullptr, EVP_md5(), nullptr);
  char hex[33];
  // Each call writes two digits and a terminator that the next call overwrites. The last
  // terminator lands in hex[32], hence 33 bytes.
  for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
  return std::string(hex, 32);
}

// A matching code is erased under the same lock, so it works once. A wrong one leaves the stored
// code in place for another try.
bool AccountServiceModule::TakeCheckCode(const std::string& sessionId, const std::string& code) {
  std::lock_guard lock(m_mutex);
  const auto found = m_checkCodes.find(sessionId);
  if (found == m_checkCodes.end() || code.empty() || found->second != code) {
    return false;
  }
  m_checkCodes.erase(found);
  return true;
}

Reply AccountServiceModule::CheckCodePicture(const RecordedRequest& request) {
  const std::string sessionId = SessionOfCookie(request.Header("Cookie"));
  if (sessionId.empty()) {
    return Refusal(400, "UC/SESSION_REQUIRED", "the picture belongs to a session cookie");
  }
  const std::string code = RandomDigits(4);
  {
    std::lock_guard lock(m_mutex);
    // A new picture replaces the session's earlier code, which stops working.
    m_checkCodes[sessionId] = code;
    m_lastCheckCode = code;
  }
  // The body is the PNG signature followed by the plain digits, so a test can read the code from
  // the bytes. The length 8 is given explicitly to take exactly the signature.
  Reply picture = Reply::Bytes(std::string("\x89PNG\r\n\x1a\n", 8) + code);
  picture.contentType = "image/png";
  return picture;
}

Reply AccountServiceModule::RegisterAccount(const RecordedRequest& request) {
  Json::Value body;
  std::string password;
  if (!ReadJsonObject(request.body, body) || Text(body, "account").empty()) {
    return Refusal(400, "UC/REQUIRE_ARGUMENT", "a registration needs an account");
  }
  if (!Open(Text(body, "password"), password) || password.empty()) {
    return Refusal(400, "UC/PASSWORD_INVALID", "the password does not open with the service's key");
  }
  // The code is taken after the password has opened, so an unreadable password does not use it up.
  // A login name that turns out to be taken does, and the next try needs a new picture. The
  // session comes from the cookie text in the body, not from the request's header.
  if (!TakeCheckCode(SessionOfCookie(Text(body, "cookie")), Text(body, "check_code"))) {
    return Refusal(400, "UC/CHECK_CODE_INVALID", "the check code is wrong");
  }
  const std::string account = Text(body, "account");
  if (m_userCentre.HasTeacher(account)) {
    return Refusal(409, "UC/LOGIN_NAME_EXIST", "the login name is taken");
  }
  uint32_t userId = 0;
  {
    std::lock_guard lock(m_mutex);
    userId = m_nextUserId++;
    // The bare lookup creates an entry with no contacts, so that ConfirmAccount can find the new
    // account.
    m_accounts[account];
  }
  Json::Value profile;
  profile["user_id"] = userId;
  profile["user_name"] = account;
  m_userCentre.AddTeacher({account, Digest(password), userId, CompactJson(profile)});
  Json::Value answer;
  answer["user_id"] = userId;
  return JsonAnswer(answer);
}

Reply AccountServiceModule::LoginNameExists(const RecordedRequest& request) const {
  if (request.query.count("login_name") == 0) {
    return Refusal(400, "UC/REQUIRE_ARGUMENT", "login_name is needed");
  }
  Json::Value answer;
  answer["exists"] = m_userCentre.HasTeacher(request.Query("login_name"));
  return JsonAnswer(answer);
}

Reply AccountServiceModule::ConfirmAccount(const RecordedRequest& request) {
  Json::Value body;
  if (!ReadJsonObject(request.body, body)) {
    return Refusal(400, "UC/REQUIRE_ARGUMENT", "login_name and check_code are needed");
  }
  // The code is used up here even if the account below proves unknown.
  if (!TakeCheckCode(SessionOfCookie(request.Header("Cookie")), Text(body, "check_code"))) {
    return Refusal(400, "UC/CHECK_CODE_INVALID", "the check code is wrong");
  }
  const std::string loginName = Text(body, "login_name");
  std::lock_guard lock(m_mutex);
  const auto account = m_accounts.find(loginName);
  // The account must be known both here, through registration or AddContacts, and to the user
  // centre.
  if (account == m_accounts.end() || !m_userCentre.HasTeacher(loginName)) {
    return Refusal(404, "UC/ACCOUNT_NOT_EXIST", "no such account");
  }
  Json::Value answer;
  answer["login_name"] = loginName;
  answer["mobile"] = account->second.mobile;
  answer["email"] = account->second.email;
  return JsonAnswer(answer);
}

Reply AccountServiceModule::SendResetCode(const RecordedRequest& request, const char* channel) {
  Json::Value body;
  const std::string address = ReadJsonObject(request.body, body) ? Text(body, channel) : std::string();
  std::lock_guard lock(m_mutex);
  for (auto& [loginName, account] : m_accounts) {
    const std::string& owned = std::string(channel) == "mobile" ? account.mobile : account.email;
    // An account without contacts holds empty strings, so an empty address would match it if it
    // were not ruled out. The code is kept in the account, where ResetCodeOf reads it, and a
    // second request replaces it.
    if (!address.empty() && owned == address) {
      account.resetCode = RandomDigits(6);
      account.resetChannel = channel;
      return EmptyAnswer();
    }
  }
  return Refusal(404, "UC/ACCOUNT_NOT_EXIST", "nobody has that address");
}

Reply AccountServiceModule::ResetPassword(const RecordedRequest& request) {
  Json::Value body;
  ReadJsonObject(request.body, body);
  std::lock_guard lock(m_mutex);
  const auto account = m_accounts.find(Text(body, "login_name"));
  // The test for an empty stored code keeps a request without a code from matching an account that
  // never asked for one. The channel must match as well: a code requested by mobile is refused
  // with the type "email".
  if (account == m_accounts.end() || account->second.resetCode.empty() ||
      account->second.resetCode != Text(body, "check_code") ||
      account->second.resetChannel != Text(body, "check_code_type")) {
    Json::Value answer;
    answer["cause"]["code"] = "UC/CHECK_CODE_INVALID";
    answer["cause"]["message"] = "the reset code is wrong";
    return JsonAnswer(answer, 400);
  }
  // The reset code is cleared as the temporary password is made, so it buys one such password.
  account->second.resetCode.clear();
  account->second.tempPassword = "tmp" + RandomDigits(8);
  Json::Value answer;
  answer["temppwd"] = account->second.tempPassword;
  return JsonAnswer(answer);
}

Reply AccountServiceModule::ModifyByTempPassword(const RecordedRequest& request) {
  Json::Value body;
  std::string password;
  // The new password is opened first, so one that cannot be read leaves the temporary password
  // valid for another try.
  if (!ReadJsonObject(request.body, body) || !Open(Text(body, "new_password"), password) || password.empty()) {
    return Refusal(400, "UC/PASSWORD_INVALID", "the new password does not open with the service's key");
  }
  const std::string loginName = Text(body, "login_name");
  {
    std::lock_guard lock(m_mutex);
    const auto account = m_accounts.find(loginName);
    if (account == m_accounts.end() || account->second.tempPassword.empty() ||
        account->second.tempPassword != Text(body, "temppwd")) {
      return Refusal(401, "UC/TEMP_PASSWORD_INVALID", "the temporary password is wrong");
    }
    // Checking and clearing happen under one lock, so two requests cannot both use the same
    // temporary password.
    account->second.tempPassword.clear();
  }
  m_userCentre.SetPasswordDigest(loginName, Digest(password));
  return EmptyAnswer();
}

}  // namespace orva::test::cloudsim
