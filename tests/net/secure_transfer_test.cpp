// Secure requests of the engine keep their certificate and host checks and
// trust only the one extra authority a test environment names.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <memory>
#include <string>

#include "net/http_task_manager.h"
#include "tests/core/ui_pump.h"
#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/reply_window.h"
#include "tests/support/cloudsim/tls_listener.h"
#include "tests/support/program_folder.h"

namespace {

using orva::test::cloudsim::CloudServer;
using orva::test::cloudsim::Reply;
using orva::test::cloudsim::Transport;

LRESULT FireReply(WPARAM wParam, LPARAM lParam) {
  return reinterpret_cast<CHttpDelegateList*>(wParam)->Fire(reinterpret_cast<CDownloadResult*>(lParam)) ? 1 : 0;
}

struct SOutcome {
  bool done = false;
  int32_t code = -1;
  std::string body;
  bool OnComplete(void* argument) {
    const auto* record = static_cast<CDownloadResult*>(argument);
    code = record->code;
    body = record->data != nullptr ? std::string(record->data, record->length) : std::string();
    done = true;
    return true;
  }
};

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

class SecureTransferTest : public orva::test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    m_engine = std::make_unique<CHttpTaskManager>();
    m_engine->Initialize();
    m_engine->SetMainWindow(m_window.Window());
  }
  void TearDown() override {
    m_engine.reset();
    ProgramFolderTest::TearDown();
  }
  // A buffered GET on the user centre's port: https, the port the host names.
  SOutcome SecureGet(const std::string& host) { return Get(host, L"/secure", L"", 443); }
  SOutcome Get(const std::string& host, const std::wstring& path, const std::wstring& headers, int port,
               bool streamMode = false) {
    SOutcome outcome;
    CHttpDelegateStatic none(nullptr);
    m_engine->AddTask(Wide(host), path, headers, L"GET", "", port, MakeHttpDelegate(&outcome, &SOutcome::OnComplete),
                      none, none, true, streamMode, 0, nullptr);
    EXPECT_TRUE(orva::test::PumpUntil([&] { return outcome.done; })) << host;
    return outcome;
  }

  CloudServer m_secure{Transport::kTls};  // made first: the engine reads the authority's file once
  orva::test::cloudsim::CReplyWindow m_window{&FireReply};
  std::unique_ptr<CHttpTaskManager> m_engine;
};

TEST_F(SecureTransferTest, OnlyTheNamedAuthorityIsTrustedAndOnlyForTheNameItSigned) {
  m_secure.Answer("GET", "/secure", Reply::Json(R"({"ok":true})"));
  orva::test::cloudsim::TlsListener unvouched;
  struct Case {
    const char* what;
    std::string host;
    int32_t code;
  };
  const Case cases[] = {
      {"signed by the test authority", m_secure.Address(), CURLE_OK},
      {"another name for the same server", "localhost:" + std::to_string(m_secure.Port()),
       CURLE_PEER_FAILED_VERIFICATION},
      {"a certificate nobody vouches for", "127.0.0.1:" + std::to_string(unvouched.Port()),
       CURLE_PEER_FAILED_VERIFICATION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SOutcome outcome = SecureGet(c.host);
    EXPECT_EQ(outcome.code, c.code) << curl_easy_strerror(static_cast<CURLcode>(outcome.code));
    EXPECT_EQ(outcome.body, c.code == CURLE_OK ? R"({"ok":true})" : "");
  }
  EXPECT_EQ(m_secure.RequestsTo("/secure").size(), 1u);
  EXPECT_EQ(unvouched.Accepted(), 0);
}

// A secure request's credentials never follow a redirect into the clear; one to https is followed.
TEST_F(SecureTransferTest, FromHttpsOnlyRedirectsToHttpsAreFollowed) {
  CloudServer plain;
  plain.Answer("GET", "/moved", Reply::Json(R"({"plain":true})"));
  m_secure.Answer("GET", "/moved", Reply::Json(R"({"secure":true})"));
  m_secure.Script("GET", "/secure", Reply::Redirect(plain.Url("/moved")));
  const SOutcome downgraded = SecureGet(m_secure.Address());
  EXPECT_EQ(downgraded.code, CURLE_UNSUPPORTED_PROTOCOL) << curl_easy_strerror(static_cast<CURLcode>(downgraded.code));
  EXPECT_TRUE(plain.RequestsTo("/moved").empty());
  m_secure.Script("GET", "/secure", Reply::Redirect(m_secure.Url("/moved")));
  const SOutcome followed = SecureGet(m_secure.Address());
  EXPECT_EQ(followed.code, CURLE_OK);
  EXPECT_EQ(followed.body, R"({"secure":true})");
}

// Nearly every service request goes by https: one whose answer stalls keeps no other waiting.
TEST_F(SecureTransferTest, AStalledSecureAnswerHoldsNoOtherSecureRequest) {
  m_secure.Answer("GET", "/stalled", Reply::Bytes(std::string(4096, 's')).StallAfter(1024));
  m_secure.Answer("GET", "/secure", Reply::Json(R"({"ok":true})"));
  SOutcome stalled;
  CHttpDelegateStatic none(nullptr);
  m_engine->AddTask(Wide(m_secure.Address()), L"/stalled", L"", L"GET", "", 443,
                    MakeHttpDelegate(&stalled, &SOutcome::OnComplete), none, none, true, false, 0, nullptr);
  ASSERT_TRUE(orva::test::PumpUntil([&] { return !m_secure.RequestsTo("/stalled").empty(); }));
  const SOutcome quick = SecureGet(m_secure.Address());
  EXPECT_EQ(quick.code, CURLE_OK);
  EXPECT_EQ(quick.body, R"({"ok":true})");
  EXPECT_FALSE(stalled.done);
}

// A token, the API key, a session cookie or a session in the address goes
// only by https: over plain http the request ends refused before anything is
// sent, on either of the engine's modes, while the same request by https and
// a plain one without a credential are served.
TEST_F(SecureTransferTest, ACredentialIsNeverSentInTheClear) {
  CloudServer both;
  both.Answer("GET", "/files", Reply::Json(R"({"ok":true})"));
  struct Case {
    const char* what;
    std::wstring path;
    std::wstring headers;
  };
  const std::wstring wholePlainUrl = Wide(both.Url("/files"));
  const Case cases[] = {
      {"a bearer token", L"/files", L"Authorization: Bearer \"t1\""},
      {"a MAC signature", L"/files", L"Content-Type: application/json\r\nAuthorization: MAC id=\"u\""},
      {"the API key", L"/files", L"bsyskey: k1"},
      {"a session cookie", L"/files", L"Cookie: JSESSIONID=s1"},
      {"a session in the address", L"/files?path=%2Fa&session=s1", L""},
      {"a sign-on session in the address", L"/files?session_id=s1", L""},
      {"a whole plain address with the API key", wholePlainUrl, L"bsyskey: k1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    both.ClearRequests();
    for (bool streamMode : {false, true}) {
      if (streamMode && c.path.starts_with(L"http")) {
        continue;  // a stream's address is always built from host and path
      }
      EXPECT_EQ(Get(both.Address(), c.path, c.headers, 80, streamMode).code, CURLE_USE_SSL_FAILED);
    }
    EXPECT_TRUE(both.Requests().empty()) << "something reached the server";
    if (c.path.starts_with(L"http")) {
      continue;
    }
    const SOutcome secure = Get(both.Address(), c.path, c.headers, 443);
    EXPECT_EQ(secure.code, CURLE_OK) << curl_easy_strerror(static_cast<CURLcode>(secure.code));
    ASSERT_EQ(both.Requests().size(), 1u);
    EXPECT_TRUE(both.Requests()[0].secure);
  }
  both.ClearRequests();
  const SOutcome plain = Get(both.Address(), L"/files?path=%2Fa", L"Content-Type: application/json", 80);
  EXPECT_EQ(plain.code, CURLE_OK);
  EXPECT_EQ(plain.body, R"({"ok":true})");
  ASSERT_EQ(both.Requests().size(), 1u);
  EXPECT_FALSE(both.Requests()[0].secure);
}

}  // namespace
