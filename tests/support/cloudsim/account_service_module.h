// The product's account service (OrvashowHost) and the user service
// (UserHost), plain HTTP, over the user centre's teachers:
//   GET  /check_code (Cookie JSESSIONID=<id>)  a picture; the code is kept for that id
//   POST /v0.1/c/users                         registration {"account", "password" (RSA, base64),
//                                              "check_code", "role_type", "cookie": "JSESSIONID=<id>"}
//   GET  /v0.1/users/actions/loginname_exists?login_name=  {"exists"}
//   POST /v0.1/users/actions/confirm_account   {"login_name", "check_code"} with the cookie
//   POST .../send_reset_password_sms|_email    {"mobile"} or {"email"}: a reset code for its owner
//   PUT  /v0.1/users/actions/reset_password    {"login_name", "check_code_type", "check_code"} → {"temppwd"}
//   PUT  .../modify_password_bytemppwd         {"login_name", "new_password" (RSA), "temppwd"}
// Passwords arrive encrypted with the public half of a key made at start
// (PublicKeyPem) and are stored as the user centre's digest with the salt the
// module is given, so a registered teacher logs in there. Refusals are
// {"code", "message"}, the reset's {"cause": {"code", "message"}}; success
// without data is an empty body. Check and reset codes are readable by tests.
// Handlers run on the server's threads; state is guarded.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/user_centre_module.h"

typedef struct evp_pkey_st EVP_PKEY;

namespace orva::test::cloudsim {

class AccountServiceModule : public IServiceModule {
 public:
  // `ansiSalt`: the digest's salt in the code page the client digests with.
  AccountServiceModule(UserCentreModule& userCentre, std::string ansiSalt);
  ~AccountServiceModule() override;
  void Register(CloudServer& server) override;

  // The key's public half in PEM, for the client's setting.
  std::string PublicKeyPem() const;
  void AddContacts(const std::string& loginName, const std::string& mobile, const std::string& email);
  // The code shown to the picture request of this session; empty before it.
  std::string CheckCodeOf(const std::string& sessionId) const;
  // The code of the newest picture, whoever asked for it; empty before one.
  std::string LastCheckCode() const;
  // The last reset code sent to the account; empty before one.
  std::string ResetCodeOf(const std::string& loginName) const;

 private:
  Reply CheckCodePicture(const RecordedRequest& request);
  Reply RegisterAccount(const RecordedRequest& request);
  Reply LoginNameExists(const RecordedRequest& request) const;
  Reply ConfirmAccount(const RecordedRequest& request);
  Reply SendResetCode(const RecordedRequest& request, const char* channel);
  Reply ResetPassword(const RecordedRequest& request);
  Reply ModifyByTempPassword(const RecordedRequest& request);
  // The plain password of an encrypted field; false when it does not open.
  bool Open(const std::string& sealed, std::string& plain) const;
  std::string Digest(const std::string& ansiPassword) const;
  // True when the code was shown to that session; a code is good for one use.
  bool TakeCheckCode(const std::string& sessionId, const std::string& code);

  struct SAccount {
    std::string mobile;
    std::string email;
    std::string resetCode;
    std::string resetChannel;
    std::string tempPassword;
  };

  UserCentreModule& m_userCentre;
  const std::string m_salt;
  EVP_PKEY* m_key = nullptr;
  mutable std::mutex m_mutex;
  std::map<std::string, std::string> m_checkCodes;  // by session id
  std::string m_lastCheckCode;
  std::map<std::string, SAccount> m_accounts;       // by login name
  uint32_t m_nextUserId = 90001;
};

}  // namespace orva::test::cloudsim
