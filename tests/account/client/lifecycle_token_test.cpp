// The lifecycle service's token round with the real session: a refused
// resource request waits while the session fetches a new token from the user
// centre, and is sent again with it.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "tests/account/client/cloud_world_test.h"

namespace orva::test {
namespace {

class LifecycleTokenTest : public CloudWorldTest {
 protected:
  struct SCaller {
    int calls = 0;
    int code = -1;
    std::string body;
    bool OnReply(void* record) {
      const auto* reply = static_cast<const CDownloadResult*>(record);
      ++calls;
      code = reply->code;
      body.assign(reply->data != nullptr ? reply->data : "", reply->data != nullptr ? reply->length : 0);
      return true;
    }
  };
};

TEST_F(LifecycleTokenTest, ARefusedPlaceholderTokenIsReplacedOnceAndTheParkedRequestsSentAgainWithTheNewOne) {
  GetAppSettings()->WriteString(setting::kLCPlaceholderToken, L"PLACEHOLDER");
  User().LoadLCBearerToken();
  PlatformHosts().lcHost = Utf8ToWide(m_plain.Address());
  m_plain.Answer("GET", "/v0.6/items/a", cloudsim::Reply::Json(R"({"total":0,"items":[]})"));
  m_plain.Answer("GET", "/v0.6/items/b", cloudsim::Reply::Json(R"({"total":1,"items":[]})"));
  m_plain.RefuseBearer("PLACEHOLDER", "UC/AUTH_TOKEN_EXPIRED");
  SCaller first;
  SCaller second;
  ASSERT_NE(ZVCloudDownload(L"/v0.6/items/a", MakeHttpDelegate(&first, &SCaller::OnReply), nullptr, true), 0u);
  ASSERT_NE(ZVCloudDownload(L"/v0.6/items/b", MakeHttpDelegate(&second, &SCaller::OnReply), nullptr, true), 0u);
  ASSERT_TRUE(PumpUntil([&] { return first.calls == 1 && second.calls == 1; }));
  EXPECT_EQ(first.body, R"({"total":0,"items":[]})");
  EXPECT_EQ(second.body, R"({"total":1,"items":[]})");

  const std::string account = WideToUtf8(GetAppSettings()->ReadString(setting::kLCAccountName));
  const std::string issued = m_userCentre.IssuedToken(account);
  ASSERT_FALSE(issued.empty());
  EXPECT_EQ(m_userCentre.TokensIssued(), 1);
  for (const char* path : {"/v0.6/items/a", "/v0.6/items/b"}) {
    const auto sent = m_plain.RequestsTo(path);
    ASSERT_EQ(sent.size(), 2u) << path;
    EXPECT_EQ(sent[0].Header("Authorization"), "Bearer \"PLACEHOLDER\"");
    EXPECT_EQ(sent[1].Header("Authorization"), "Bearer \"" + issued + "\"");
  }
  EXPECT_EQ(User().GetLCBearerToken(), Utf8ToWide(issued));
  std::ifstream config(Home() / "Setting" / "Config.ini", std::ios::binary);
  const std::string stored((std::istreambuf_iterator<char>(config)), std::istreambuf_iterator<char>());
  EXPECT_EQ(stored.find(issued), std::string::npos);
  EXPECT_EQ(GetAppSettings()->ReadString(setting::kLCBearerTokens), Utf8ToWide(issued));
}

// The second request's refusal comes only once the round the first one started has brought the new token: the
// request goes again with it, and no second round starts.
TEST_F(LifecycleTokenTest, ARefusalArrivingAfterTheRoundSendsItsRequestAgainWithTheNewTokenAndNoSecondRound) {
  GetAppSettings()->WriteString(setting::kLCPlaceholderToken, L"PLACEHOLDER");
  User().LoadLCBearerToken();
  PlatformHosts().lcHost = Utf8ToWide(m_plain.Address());
  m_plain.Answer("GET", "/v0.6/items/a", cloudsim::Reply::Json(R"({"total":0,"items":[]})"));
  m_plain.Answer("GET", "/v0.6/items/b", cloudsim::Reply::Json(R"({"total":1,"items":[]})"));
  const auto placeholder = [](const cloudsim::RecordedRequest& request) {
    return request.Header("Authorization").find("PLACEHOLDER") != std::string::npos;
  };
  const std::string refusal = R"({"code":"UC/AUTH_TOKEN_EXPIRED"})";
  m_plain.ScriptWhen("GET", "/v0.6/items/a", placeholder, cloudsim::Reply::Json(refusal, 401));
  m_plain.ScriptWhen("GET", "/v0.6/items/b", placeholder,
                     cloudsim::Reply::Json(refusal, 401).Slow(std::chrono::milliseconds(1500)));
  SCaller first;
  SCaller second;
  ASSERT_NE(ZVCloudDownload(L"/v0.6/items/a", MakeHttpDelegate(&first, &SCaller::OnReply), nullptr, true), 0u);
  ASSERT_NE(ZVCloudDownload(L"/v0.6/items/b", MakeHttpDelegate(&second, &SCaller::OnReply), nullptr, true), 0u);
  ASSERT_TRUE(PumpUntil([&] { return first.calls == 1; }));
  EXPECT_EQ(second.calls, 0) << "the second refusal came before the round ended: the test shows nothing";
  ASSERT_TRUE(PumpUntil([&] { return second.calls == 1; }, std::chrono::seconds(10)));
  EXPECT_EQ(second.body, R"({"total":1,"items":[]})");
  EXPECT_EQ(m_userCentre.TokensIssued(), 1);
  const auto sent = m_plain.RequestsTo("/v0.6/items/b");
  ASSERT_EQ(sent.size(), 2u);
  const std::string account = WideToUtf8(GetAppSettings()->ReadString(setting::kLCAccountName));
  EXPECT_EQ(sent[1].Header("Authorization"), "Bearer \"" + m_userCentre.IssuedToken(account) + "\"");
}

}  // namespace
}  // namespace orva::test
