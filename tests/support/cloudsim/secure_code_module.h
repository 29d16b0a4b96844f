// The secure-code service of the relay: GET /v0.1/c/math/<id>/info answers the
// base64 body of a test RSA public key made for this module, /code a fresh
// check code (base64 of 16 random bytes), and /check?check_code=... whether
// the code, decrypted with the test private key, gives back the last check
// code's bytes ({"valid": 2}) or not ({"valid": 1}). Test keys only.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "tests/support/cloudsim/cloud_server.h"

typedef struct evp_pkey_st EVP_PKEY;

namespace orva::test::cloudsim {

class SecureCodeModule : public IServiceModule {
 public:
  SecureCodeModule();
  ~SecureCodeModule() override;

  void Register(CloudServer& server) override;
  // The base64 body /info answers.
  std::string PublicKeyBody() const { return m_publicBody; }
  int ValidChecks() const;

 private:
  std::string Decrypt(const std::string& base64) const;

  EVP_PKEY* m_key = nullptr;
  std::string m_publicBody;
  mutable std::mutex m_mutex;
  std::string m_lastCheckCode;  // raw bytes
  int m_validChecks = 0;
};

}  // namespace orva::test::cloudsim
