// The certificate authority only tests trust. Made once per process: its own
// certificate is written to a file whose name goes into ORVASHOW_TEST_CA_FILE,
// which the transfer engine reads once, before its first transfer; so a test
// that serves TLS makes its server (and with it the authority) before the
// engine sends anything. The server certificate it signs names 127.0.0.1
// alone, so asking for it by another name fails the host check; it lives a day.
#pragma once

#include <string>

namespace orva::test::cloudsim {

inline constexpr char kTestCaFileVariable[] = "ORVASHOW_TEST_CA_FILE";

class TestAuthority {
 public:
  static const TestAuthority& Instance();
  ~TestAuthority();
  TestAuthority(const TestAuthority&) = delete;
  TestAuthority& operator=(const TestAuthority&) = delete;

  const std::string& CaFile() const { return m_caFile; }
  // The server's certificate and key (X509*, EVP_PKEY*), owned here.
  void* ServerCertificate() const { return m_serverCertificate; }
  void* ServerKey() const { return m_serverKey; }

 private:
  TestAuthority();

  void* m_serverCertificate = nullptr;
  void* m_serverKey = nullptr;
  std::string m_caFile;
};

}  // namespace orva::test::cloudsim
