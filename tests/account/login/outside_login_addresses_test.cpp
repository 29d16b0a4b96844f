// The outside-account login's addresses: the five providers' pages as golden
// texts, and which navigated addresses are callbacks and what they carry.
#include <gtest/gtest.h>

#include "account/login/outside_login_addresses.h"

namespace {

// Compares text functions with literal results: one builds the page address to open for a
// provider, one takes a callback address apart, and one tells when an attempt has been turned
// back. The tests need no window or service and share just this helper, which fills in the same
// sign-on host, chapter host and client id and lets the caller choose the provider's own host. The
// id contains a space, so a missing escape shows up as a difference from the expected id%207.
SOutsideLoginHosts Hosts(const wchar_t* authHost) {
  return {L"sso.example", L"chapter.example", authHost, L"id 7"};
}

TEST(OutsideLoginAddressesTest, EachProviderPageSendsTheTeacherThroughTheSingleSignOnBack) {
  // The redirect address is itself a query value, so it is escaped once: its own & and = become
  // %26 and %3D, which keeps type from being read as a parameter of the provider's page.
  const std::wstring redirect = L"https%3A%2F%2Fsso.example%2Fredirect_third%3Fsso_host%3Dsso.example%26type%3D";
  // The chapter address sits two levels deeper and is escaped three times: its colon goes from %3A
  // to %253A to %25253A, and each decoding on the way back peels off one layer.
  const std::wstring fromWay = L"%26fromway%3Dhttps%25253A%25252F%25252Fchapter.example";
  struct Case {
    int provider;
    std::wstring expected;
  };
  // The type word and the order of parameters differ by provider, and the last one gets a fixed
  // page with no client id or redirect.
  const Case cases[] = {
      {kWeibo, L"https://wb.example/oauth2/authorize?client_id=id%207&forcelogin=true&redirect_uri=" + redirect +
                   L"sinawb" + fromWay},
      {kQq, L"https://qq.example/oauth2.0/authorize?response_type=code&client_id=id%207&redirect_uri=" + redirect +
                L"qq" + fromWay},
      {kMakerAccount, L"https://zv.example/Oauth2/Authorize?response_type=code&client_id=id%207&redirect_uri=" +
                          redirect + L"zvup" + fromWay},
      {kWeChat, L"https://wx.example/connect/qrconnect?appid=id%207&redirect_uri=" + redirect + L"weixin" + fromWay +
                    L"&response_type=code&scope=snsapi_login"},
      {kRegionalPlatform, L"http://sy.example/oauth/loginPage"},
  };
  // Matched with cases by index, so a provider added there needs its host at the same position
  // here.
  const wchar_t* hosts[] = {L"wb.example", L"qq.example", L"zv.example", L"wx.example", L"sy.example"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(BuildProviderPage(cases[i].provider, Hosts(hosts[i])), cases[i].expected) << cases[i].provider;
  }
  // An unknown provider number gives an empty address, even though a host was supplied.
  EXPECT_TRUE(BuildProviderPage(5, Hosts(L"x")).empty());
}

TEST(OutsideLoginAddressesTest, OnlyTheCallbackAddressCountsAndOnlyItsOwnPairs) {
  const std::wstring prefix = L"https://chapter.example/$sso/login_callback?";
  struct Case {
    std::wstring address;
    bool isCallback;
    std::wstring sessionId, token, userId;
  };
  // In the second row the first session id stands, decoded from s%2F2 to s/2, and what follows it
  // is dropped. Without a session id a repeated user_id takes its last value, 42 over 41, and the
  // fragment is cut off. Names must match whole, so my_session_id and xtoken give nothing, and a
  // name without a value gives empty text.
  const Case cases[] = {
      {prefix + L"session_id=s1&token=t&user_id=9", true, L"s1", L"", L""},
      {prefix + L"a=1&session_id=s%2F2&session_id=s3", true, L"s/2", L"", L""},
      {prefix + L"token=t1&user_id=42", true, L"", L"t1", L"42"},
      {prefix + L"token=t1&user_id=41&user_id=42#frag", true, L"", L"t1", L"42"},
      {prefix + L"note=session_id&token=t1", true, L"", L"t1", L""},
      {prefix + L"my_session_id=x&xtoken=y&user_id=42", true, L"", L"", L"42"},
      {prefix + L"token&user_id", true, L"", L"", L""},
      {L"http://evil.example/?next=" + prefix + L"session_id=s1", false, L"", L"", L""},
      // A session or token that came in the clear may have been read or planted on the way.
      {L"http://chapter.example/$sso/login_callback?session_id=s1", false, L"", L"", L""},
      {L"http://chapter.example/$sso/login_callback?token=t1&user_id=42", false, L"", L"", L""},
      {L"https://chapter.example.evil/$sso/login_callback?session_id=s1", false, L"", L"", L""},
  };
  for (const Case& c : cases) {
    const SOutsideCallback got = ParseOutsideCallback(c.address, L"chapter.example");
    EXPECT_EQ(got.isCallback, c.isCallback) << c.address.size();
    EXPECT_EQ(got.sessionId, c.sessionId);
    EXPECT_EQ(got.token, c.token);
    EXPECT_EQ(got.userId, c.userId);
  }
}

TEST(OutsideLoginAddressesTest, TheSignOnsOwnLoginPageOrARefusalTurnsTheAttemptBack) {
  EXPECT_TRUE(IsOutsideLoginTurnedBack(L"https://sso.example/?fromway=https%3A%2F%2Fchapter.example#/login",
                                       L"sso.example", L"chapter.example"));
  // An error code in the query turns the attempt back on a provider's host as well.
  EXPECT_TRUE(IsOutsideLoginTurnedBack(L"https://wb.example/x?error_code=21330", L"sso.example", L"chapter.example"));
  // Over plain http, an address with the sign-on's host and the #/login fragment does not count.
  EXPECT_FALSE(IsOutsideLoginTurnedBack(L"http://sso.example/?fromway=x#/login", L"sso.example", L"chapter.example"));
}

}  // namespace
