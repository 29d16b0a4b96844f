/*
 * Makes a throwaway certificate authority and one server certificate signed by it, both on P-256
 * keys. The constructor builds the authority first, since the server certificate takes its issuer
 * name, key identifier and signature from it. It then writes the authority's certificate to a file
 * and publishes the path in the environment. Afterwards only the server pair and the file remain;
 * the authority's key is freed, so nothing more can be signed with it.
 */
#include "tests/support/cloudsim/test_authority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace orva::test::cloudsim {
namespace {

void AddExtension(X509* certificate, X509* issuer, int id, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // Some values are computed from these two certificates: "hash" from the subject's key,
  // "keyid:always" from the issuer's key identifier.
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
  if (extension == nullptr) {
    throw std::runtime_error("the test authority cannot make a certificate extension");
  }
  // The certificate stores its own copy, appended at the end because of the -1, so the extension
  // is freed here.
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

X509* NewCertificate(long serial, const char* commonName, EVP_PKEY* key) {
  X509* certificate = X509_new();
  // X.509 counts versions from zero: 2 means version 3, the one that allows extensions.
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
  // Starting an hour in the past tolerates small clock differences.
  X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
  X509_set_pubkey(certificate, key);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  return certificate;
}

}  // namespace

const TestAuthority& TestAuthority::Instance() {
  static const TestAuthority authority;
  return authority;
}

TestAuthority::TestAuthority() {
  EVP_PKEY* caKey = EVP_EC_gen("P-256");
  X509* ca = NewCertificate(1, "Orvashow test authority", caKey);
  X509_set_issuer_name(ca, X509_get_subject_name(ca));
  AddExtension(ca, ca, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
  // This has to be present before the server certificate is made, because its authority key
  // identifier is copied from here.
  AddExtension(ca, ca, NID_subject_key_identifier, "hash");
  X509_sign(ca, caKey, EVP_sha256());

  EVP_PKEY* serverKey = EVP_EC_gen("P-256");
  X509* server = NewCertificate(2, "127.0.0.1", serverKey);
  X509_set_issuer_name(server, X509_get_subject_name(ca));
  AddExtension(server, ca, NID_basic_constraints, "critical,CA:FALSE");
  AddExtension(server, ca, NID_subject_alt_name, "IP:127.0.0.1");
  AddExtension(server, ca, NID_ext_key_usage, "serverAuth");
  AddExtension(server, ca, NID_authority_key_identifier, "keyid:always");
  // Signing comes last, as the signature covers the names, dates, key and extensions set above.
  X509_sign(server, caKey, EVP_sha256());
  m_serverCertificate = server;
  m_serverKey = serverKey;

  // One file per process, so parallel test processes never share or race on it.
  m_caFile = (std::filesystem::temp_directory_path() / ("orva-test-ca-" + std::to_string(getpid()) + ".pem")).string();
  FILE* out = std::fopen(m_caFile.c_str(), "w");
  const bool written = out != nullptr && PEM_write_X509(out, ca) == 1;
  if (out != nullptr) {
    std::fclose(out);
  }
  X509_free(ca);
  EVP_PKEY_free(caKey);
  if (!written) {
    throw std::runtime_error("the test authority cannot write " + m_caFile);
  }
  // Set only after the file was written and closed, so the variable never names an incomplete
  // file.
  setenv(kTestCaFileVariable, m_caFile.c_str(), 1);
}

TestAuthority::~TestAuthority() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove(m_caFile, ignored);
  X509_free(static_cast<X509*>(m_serverCertificate));
  EVP_PKEY_free(static_cast<EVP_PKEY*>(m_serverKey));
}

}  // namespace orva::test::cloudsim
