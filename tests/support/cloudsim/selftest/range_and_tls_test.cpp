// The loopback cloud's answer that ignores a Range header, its TLS listener
// whose self-signed certificate a checking client refuses, and its one port
// that answers http and https but takes no credential in the clear.
#include <curl/curl.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/selftest/curl_request.h"
#include "tests/support/cloudsim/test_authority.h"
#include "tests/support/cloudsim/tls_listener.h"
#include "tests/support/program_folder.h"

namespace orva::test::cloudsim {
namespace {

class RangeAndTlsTest : public ProgramFolderTest {};

TEST_F(RangeAndTlsTest, ARangeIsHonouredUnlessTheReplyIgnoresIt) {
  CloudServer server;
  const std::string body(5000, 'r');
  server.Answer("GET", "/sliced", Reply::Bytes(body));
  server.Answer("GET", "/whole", Reply::Bytes(body).IgnoringRange());
  const CurlReply sliced = CurlRequest("GET", server.Url("/sliced")).Header("Range: bytes=10-19").Send();
  EXPECT_EQ(sliced.status, 206);
  EXPECT_EQ(sliced.body.size(), 10u);
  const CurlReply whole = CurlRequest("GET", server.Url("/whole")).Header("Range: bytes=10-19").Send();
  EXPECT_EQ(whole.status, 200);
  EXPECT_EQ(whole.body, body);
}

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

TEST_F(RangeAndTlsTest, TheTlsListenerIsRefusedByACheckingClientOnly) {
  TlsListener listener;
  for (const long verify : {1L, 0L}) {
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, listener.Url("/").c_str());
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, verify);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, verify * 2);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (verify != 0) {
      EXPECT_EQ(code, CURLE_PEER_FAILED_VERIFICATION) << curl_easy_strerror(code);
    } else {
      EXPECT_EQ(code, CURLE_OK) << curl_easy_strerror(code);
      EXPECT_EQ(status, 200);
    }
  }
  EXPECT_EQ(listener.Accepted(), 1);
}

TEST_F(RangeAndTlsTest, ATlsServerIsTrustedThroughTheTestAuthorityOnly) {
  CloudServer server(Transport::kTls);
  server.Answer("GET", "/secure", Reply::Json("{}"));
  for (const bool trusted : {true, false}) {
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, server.Url("/secure").c_str());
    if (trusted) {
      curl_easy_setopt(curl, CURLOPT_CAINFO, TestAuthority::Instance().CaFile().c_str());
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    EXPECT_EQ(code, trusted ? CURLE_OK : CURLE_PEER_FAILED_VERIFICATION) << curl_easy_strerror(code);
  }
  EXPECT_EQ(server.RequestsTo("/secure").size(), 1u);
}

TEST_F(RangeAndTlsTest, OnePortServesHttpAndHttpsAndRefusesACredentialInTheClear) {
  CloudServer server;
  server.Answer("GET", "/both", Reply::Json("{}"));
  EXPECT_EQ(CurlRequest("GET", server.Url("/both")).Send().status, 200);
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, server.SecureUrl("/both").c_str());
  curl_easy_setopt(curl, CURLOPT_CAINFO, TestAuthority::Instance().CaFile().c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
  EXPECT_EQ(curl_easy_perform(curl), CURLE_OK);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  EXPECT_EQ(status, 200);
  const auto seen = server.RequestsTo("/both");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].secure);
  EXPECT_TRUE(seen[1].secure);
  EXPECT_NONFATAL_FAILURE(
      {
        CloudServer clear;
        clear.Answer("GET", "/private", Reply::Json("{}"));
        EXPECT_EQ(CurlRequest("GET", clear.Url("/private")).Header("bsyskey: k1").Send().status, 403);
      },
      "a credential reached the loopback cloud over plain http: GET /private: bsyskey header");
}

}  // namespace
}  // namespace orva::test::cloudsim
