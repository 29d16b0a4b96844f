#include "tests/support/cloudsim/secure_code_module.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace orva::test::cloudsim {

namespace {

std::string Base64(const unsigned char* data, size_t length) {
  std::string out(4 * ((length + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, int(length));
  out.resize(size_t(written));
  return out;
}

std::string Unbase64(const std::string& text) {
  std::string out(3 * (text.size() / 4) + 3, '\0');
  const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
  if (written < 0) return {};
  size_t length = size_t(written);
  for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) --length;
  out.resize(length);
  return out;
}

}  // namespace

SecureCodeModule::SecureCodeModule() {
  EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr);
  EVP_PKEY_keygen_init(context);
  EVP_PKEY_CTX_set_rsa_keygen_bits(context, 1024);
  EVP_PKEY_keygen(context, &m_key);
  EVP_PKEY_CTX_free(context);
  unsigned char* der = nullptr;
  const int length = i2d_PUBKEY(m_key, &der);
  m_publicBody = Base64(der, size_t(length));
  OPENSSL_free(der);
}

SecureCodeModule::~SecureCodeModule() { EVP_PKEY_free(m_key); }

std::string SecureCodeModule::Decrypt(const std::string& base64) const {
  const std::string cipher = Unbase64(base64);
  EVP_PKEY_CTX* context = EVP_PKEY_CTX_new(m_key, nullptr);
  std::string plain(512, '\0');
  size_t length = plain.size();
  const bool ok = EVP_PKEY_decrypt_init(context) == 1 &&
                  EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING) == 1 &&
                  EVP_PKEY_decrypt(context, reinterpret_cast<unsigned char*>(plain.data()), &length,
                                   reinterpret_cast<const unsigned char*>(cipher.data()), cipher.size()) == 1;
  EVP_PKEY_CTX_free(context);
  if (!ok) return {};
  plain.resize(length);
  return plain;
}

void SecureCodeModule::Register(CloudServer& server) {
  server.Route("GET", "/v0.1/c/math/*/info",
               [this](const RecordedRequest&) { return Reply::Json("{\"encoded\":\"" + m_publicBody + "\"}"); });
  server.Route("GET", "/v0.1/c/math/*/code", [this](const RecordedRequest&) {
    unsigned char bytes[16];
    RAND_bytes(bytes, sizeof bytes);
    std::lock_guard lock(m_mutex);
    m_lastCheckCode.assign(reinterpret_cast<char*>(bytes), sizeof bytes);
    return Reply::Json("{\"check_code\":\"" + Base64(bytes, sizeof bytes) + "\"}");
  });
  server.Route("GET", "/v0.1/c/math/*/check", [this](const RecordedRequest& request) {
    const std::string plain = Decrypt(request.Query("check_code"));
    std::lock_guard lock(m_mutex);
    const bool valid = !plain.empty() && plain == m_lastCheckCode;
    if (valid) ++m_validChecks;
    return Reply::Json(valid ? R"({"valid":2})" : R"({"valid":1})");
  });
}

int SecureCodeModule::ValidChecks() const {
  std::lock_guard lock(m_mutex);
  return m_validChecks;
}

}  // namespace orva::test::cloudsim
