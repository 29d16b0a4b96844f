// The web client against the loopback web services: charsets, cut pages and
// their three attempts, cookies, the body buffer, and the proxies.
#include "resource/search/web/web_http_client.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/text/string_convert.h"
#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/proxy_listener.h"
#include "tests/support/cloudsim/websearch_module.h"

namespace orva::test {
namespace {

using cloudsim::WebSearchModule;

class WebHttpClientTest : public ::testing::Test {
 protected:
  WebSearchModule& Serve(int presentations = 3) {
    auto module = std::make_unique<WebSearchModule>();
    WebSearchModule& kept = *module;
    kept.SetPresentations(presentations);
    m_web = &kept;
    m_server.Add(std::move(module));
    return kept;
  }
  std::wstring PageUrl() { return Utf8ToWide("http://" + m_server.Address() + "/s?pn=00"); }
  cloudsim::CloudServer m_server;
  WebSearchModule* m_web = nullptr;
};

TEST_F(WebHttpClientTest, ThePageIsDecodedByItsCharsetOrAsUtf8WhenForced) {
  struct SCase {
    WebSearchModule::ECharset charset;
    bool forceUtf8;
    bool readable;
  };
  const SCase kCases[] = {{WebSearchModule::ECharset::kUtf8, false, true},
                          {WebSearchModule::ECharset::kGbk, false, true},
                          {WebSearchModule::ECharset::kGbkWithoutCharset, false, true},
                          {WebSearchModule::ECharset::kGbk, true, false}};
  WebSearchModule& web = Serve();
  for (const SCase& test : kCases) {
    web.SetCharset(test.charset);
    WinHttpClient client(PageUrl());
    ASSERT_TRUE(client.SendRequest(L"get", test.forceUtf8)) << client.LastError();
    EXPECT_EQ(client.StatusCode(), L"200");
    EXPECT_EQ(client.ResponseContent().find(L"【PPT】") != std::wstring::npos, test.readable)
        << static_cast<int>(test.charset) << " forced " << test.forceUtf8;
  }
}

TEST_F(WebHttpClientTest, ACutPageIsTriedThreeTimesThenFailsWithInvalidData) {
  Serve().SetCutPages(true);
  WinHttpClient client(PageUrl());
  EXPECT_FALSE(client.SendRequest(L"GET", false));
  EXPECT_EQ(client.LastError(), WinHttpClient::kErrorInvalidData);
  EXPECT_EQ(m_server.RequestsTo("/s").size(), 3u);
}

TEST_F(WebHttpClientTest, BadRequestsFailBeforeAnythingIsSent) {
  WinHttpClient empty(L"");
  EXPECT_FALSE(empty.SendRequest(L"GET", false));
  EXPECT_EQ(empty.LastError(), WinHttpClient::kErrorPathNotFound);
  WinHttpClient put(L"http://127.0.0.1:9/");
  EXPECT_FALSE(put.SendRequest(L"PUT", false));
  EXPECT_EQ(put.LastError(), WinHttpClient::kErrorInvalidParameter);
}

TEST_F(WebHttpClientTest, CookiesAreSentInOneLineAndTheAnswersAreJoined) {
  Serve().SetCookies({"SID=abc; path=/", "H_PS=2"});
  // Cookies are credentials: they travel only over TLS.
  WinHttpClient client(Utf8ToWide("https://" + m_server.Address() + "/s?pn=00"));
  client.SetAdditionalRequestCookies(L"a=1; b=2");
  client.SetAdditionalRequestHeaders(L"X-One: 1\r\nX-Two: 2\r\n");
  ASSERT_TRUE(client.SendRequest(L"GET", false));
  const auto sent = m_server.RequestsTo("/s").back();
  EXPECT_EQ(sent.Header("Cookie"), "a=1; b=2");
  EXPECT_EQ(sent.Header("X-Two"), "2");
  EXPECT_EQ(client.ResponseCookies(), L"SID=abc; path=/; H_PS=2;");
}

TEST_F(WebHttpClientTest, TheBodyBufferDoublesFromItsFirstSize) {
  Serve(50).SetPagePadding(25000);
  WinHttpClient client(PageUrl());
  ASSERT_TRUE(client.SendRequest(L"GET", false));
  const size_t bytes = WideToUtf8(client.ResponseContent()).size();
  ASSERT_GT(bytes, 2 * WinHttpClient::kFirstBodyBuffer);
  size_t expected = WinHttpClient::kFirstBodyBuffer;
  while (expected < bytes) expected *= 2;
  EXPECT_EQ(client.BodyBufferSize(), expected);
}

TEST_F(WebHttpClientTest, AnExplicitProxyIsAskedInAbsoluteFormWithItsLogin) {
  cloudsim::ProxyListener proxy;
  WinHttpClient client(L"http://web.orvashow.example/s?wd=a");
  client.SetProxy(Utf8ToWide(proxy.Address()), L"teacher", L"secret");
  ASSERT_TRUE(client.SendRequest(L"GET", false)) << client.LastError();
  ASSERT_EQ(proxy.RequestLines().size(), 1u);
  EXPECT_EQ(proxy.RequestLines()[0], "GET http://web.orvashow.example/s?wd=a HTTP/1.1");
  EXPECT_EQ(proxy.Authorizations(), std::vector<std::string>{"Basic dGVhY2hlcjpzZWNyZXQ="});
  EXPECT_NE(client.ResponseContent().find(L"through the proxy"), std::wstring::npos);
}

TEST_F(WebHttpClientTest, ARequestThatCannotBeSentDirectlyFallsBackToTheProxy) {
  cloudsim::ProxyListener proxy;
  WinHttpClient client(L"http://127.0.0.1:1/s?wd=a");
  client.SetFallbackProxy(Utf8ToWide(proxy.Address()));
  ASSERT_TRUE(client.SendRequest(L"GET", false)) << client.LastError();
  ASSERT_EQ(proxy.RequestLines().size(), 1u);
  EXPECT_EQ(proxy.RequestLines()[0], "GET http://127.0.0.1:1/s?wd=a HTTP/1.1");
  // Without a setting the environment's proxy serves, and its bypass list is kept.
  cloudsim::ProxyListener environment;
  setenv("http_proxy", ("http://" + environment.Address()).c_str(), 1);
  WinHttpClient fromEnvironment(L"http://127.0.0.1:1/s?wd=b");
  EXPECT_TRUE(fromEnvironment.SendRequest(L"GET", false));
  unsetenv("http_proxy");
  EXPECT_EQ(environment.RequestLines().size(), 1u);
}

TEST(WebHttpHelpers, TrimCharsAndFirstGroups) {
  EXPECT_EQ(TrimChars(L" ;", L" ; a b ;"), L"a b");
  EXPECT_EQ(TrimChars(L" ", L"   "), L"");
  std::vector<std::wstring> groups;
  EXPECT_TRUE(RegexCollectFirstGroups(L"k=([a-z]+)", L"k=ab k=AB k=cd", groups));
  EXPECT_EQ(groups, (std::vector<std::wstring>{L"ab", L"cd"}));
  EXPECT_FALSE(RegexCollectFirstGroups(L"(", L"x", groups));
}

}  // namespace
}  // namespace orva::test
