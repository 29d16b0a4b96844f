// The cloud request helpers and the token round against the loopback cloud.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <string>

#include "app/settings/app_settings.h"
#include "cloud/cloud_request.h"
#include "cloud/cloud_request_list.h"
#include "cloud/platform_host_settings.h"
#include "net/download_result.h"
#include "tests/cloud/cloud_engine_test.h"

namespace {

using orva::test::PumpUntil;
using orva::test::cloudsim::RecordedRequest;
using orva::test::cloudsim::Reply;

struct SCaller {
  int calls = 0;
  int32_t code = -100;
  std::string body;
  bool OnReply(void* argument) {
    auto* record = static_cast<CDownloadResult*>(argument);
    ++calls;
    code = record->code;
    body.assign(record->data != nullptr ? record->data : "", record->length);
    return true;
  }
};

class CloudRequestTest : public orva::test::CloudEngineTest {
 protected:
  void SetUp() override {
    CloudEngineTest::SetUp();
    PlatformHosts().lcHost = ServerHost();
    PlatformHosts().searchHost = ServerHost();
    m_server.Answer("GET", "/v0.6/items/*", Reply::Json(R"({"total":0,"items":[]})"));
  }
  uint32_t Download(SCaller& caller, const std::wstring& path) {
    return ZVCloudDownload(path, MakeHttpDelegate(&caller, &SCaller::OnReply), nullptr, true);
  }
};

TEST_F(CloudRequestTest, HostsComeFromTheSettingsFileCutTo259Characters) {
  GetAppSettings()->WriteString(setting::kLCHost, std::wstring(300, L'h'));
  LoadPlatformHostSettings();
  EXPECT_EQ(PlatformHosts().lcHost, std::wstring(259, L'h'));
  EXPECT_EQ(PlatformHosts().apiKey, L"9b1c7e35-d8f2-4a60-b3e9-5c07a1d4f286");
  EXPECT_EQ(PlatformHosts().visitorOrgName, L"SLA_CGA_HUY_FYBR");
}

TEST_F(CloudRequestTest, OnlyStaleTokenCodesFromTheLifecycleHostAreTokenErrors) {
  struct SCase {
    const char* reply;
    bool lifecycleHost;
    bool tokenError;
  };
  const SCase cases[] = {
      {R"({"code":"UC/AUTH_TOKEN_EXPIRED"})", true, true},
      {R"({"code":"UC/AUTH_INVALID_TOKEN"})", true, true},
      {R"({"code":"UC/AUTH_TOKEN_EXPIRED"})", false, false},
      {R"({"code":"UC/INVALID_ARGUMENT"})", true, false},
      {R"({"code":"UC/AUTH_TOKEN_EXPIRED "})", true, false},
      {R"(["UC/AUTH_TOKEN_EXPIRED"])", true, false},
      {R"(not json)", true, false},
  };
  const CCloudRequestList* list = CCloudRequestList::GetInstance();
  for (const SCase& c : cases) {
    const std::wstring host = c.lifecycleHost ? PlatformHosts().lcHost : L"admin.example";
    EXPECT_EQ(list->IsAuthTokenErrorResponse(c.reply, host), c.tokenError) << c.reply;
  }
}

TEST_F(CloudRequestTest, HeadersCarryTheApiKeyAndTheAuthorisationOfTheLoginState) {
  SCaller visitor;
  Download(visitor, L"/v0.6/items/a");
  m_user.userId = 42;
  SCaller teacher;
  Download(teacher, L"/v0.6/items/b");
  SCaller search;
  m_user.userId = 0;
  m_server.Answer("POST", "/v0.1/search", Reply::Json("{}"));
  ZVCloudSearchPost(L"/v0.1/search", L"abc", MakeHttpDelegate(&search, &SCaller::OnReply));
  ASSERT_TRUE(PumpUntil([&] { return visitor.calls == 1 && teacher.calls == 1 && search.calls == 1; }));
  ASSERT_EQ(visitor.code, 0) << visitor.body;

  const RecordedRequest first = m_server.RequestsTo("/v0.6/items/a").at(0);
  EXPECT_EQ(first.Header("bsyskey"), "9b1c7e35-d8f2-4a60-b3e9-5c07a1d4f286");
  EXPECT_EQ(first.Header("Authorization"), "Bearer \"old\"");
  const RecordedRequest second = m_server.RequestsTo("/v0.6/items/b").at(0);
  EXPECT_EQ(second.Header("Authorization"), "MAC id=\"u\",mac=\"GET /v0.6/items/b " + m_server.Address() + "\"");
  const RecordedRequest posted = m_server.RequestsTo("/v0.1/search").at(0);
  EXPECT_EQ(posted.body, R"({"key":"abc","os_type":4})");
  EXPECT_EQ(posted.Header("orgname"), "SLA_CGA_HUY_FYBR");
  EXPECT_EQ(posted.Header("Content-Type"), "application/json");
  // The API key and the authorisations travel by https; a visitor's search carries neither and stays plain.
  EXPECT_TRUE(first.secure);
  EXPECT_TRUE(second.secure);
  EXPECT_FALSE(posted.secure);
}

TEST_F(CloudRequestTest, ThreeRefusedRequestsShareOneRefreshAndAreRetriedOnceWithTheNewToken) {
  m_server.RefuseBearer("old");
  SCaller callers[3];
  for (int i = 0; i < 3; ++i) {
    Download(callers[i], L"/v0.6/items/" + std::to_wstring(i));
  }
  ASSERT_TRUE(PumpUntil([&] { return CCloudRequestList::GetInstance()->ParkedCount() == 3; }));
  EXPECT_EQ(m_user.refreshes, 1);
  for (const SCaller& caller : callers) {
    EXPECT_EQ(caller.calls, 0) << "a refused reply reached its caller";
  }
  m_user.Answer(true);
  ASSERT_TRUE(PumpUntil([&] { return callers[0].calls + callers[1].calls + callers[2].calls == 3; }));
  EXPECT_EQ(m_user.refreshes, 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(callers[i].body, R"({"total":0,"items":[]})");
    const auto requests = m_server.RequestsTo("/v0.6/items/" + std::to_string(i));
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].Header("Authorization"), "Bearer \"new\"");
    EXPECT_EQ(requests[1].Header("bsyskey"), "9b1c7e35-d8f2-4a60-b3e9-5c07a1d4f286");
  }
}

TEST_F(CloudRequestTest, AFailedRefreshOrASecondRefusalEndsTheRequestWithARefusal) {
  m_server.Route("GET", "/v0.6/refused", [](const RecordedRequest&) {
    return Reply::Json(R"({"code":"UC/AUTH_TOKEN_EXPIRED"})", 401);
  });
  for (bool refreshWorks : {false, true}) {
    m_server.ClearRequests();
    SCaller caller;
    Download(caller, L"/v0.6/refused");
    ASSERT_TRUE(PumpUntil([&] { return m_user.pending != nullptr; }));
    m_user.Answer(refreshWorks);
    ASSERT_TRUE(PumpUntil([&] { return caller.calls == 1; }));
    EXPECT_EQ(caller.code, CURLE_LOGIN_DENIED);
    EXPECT_EQ(m_server.RequestsTo("/v0.6/refused").size(), refreshWorks ? 2u : 1u);
    EXPECT_EQ(m_user.pending, nullptr) << "no second refresh";
  }
}

}  // namespace
