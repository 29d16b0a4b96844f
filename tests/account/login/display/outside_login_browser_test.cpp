// The outside-account window with the real browser library on the test's own
// display: a provider page of the loopback cloud sends the browser on to the
// program's callback address, and the window opens the single sign-on
// session the address carries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "account/login/login_settings.h"
#include "account/login/outside_login_addresses.h"
#include "account/login/third_party_login_ui.h"
#include "app/browser/zv_cef_lib.h"
#include "platform/win/display.h"
#include "platform/win/window_placement.h"
#include "tests/account/login/login_world_test.h"

namespace {

class OutsideLoginBrowserTest : public orva::test::LoginWorldTest {
 protected:
  void SetUp() override {
    LoginWorldTest::SetUp();
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_STREQ(orva::win::ChooseDisplay(orva::win::DisplayChoice::DisplayIfPresent).Name(), L"x11");
    std::filesystem::create_directories(Home() / "bin" / "Lessoria");
    std::filesystem::create_symlink(orva::test::RunFolder() / "bin" / "Lessoria" / "libZvCefLib.so",
                                    Home() / "bin" / "Lessoria" / "libZvCefLib.so");
    m_sso.AddSession("sso-session-1", "t01");
  }
  void TearDown() override {
    CZvCefLib::GetInstance()->UnInit();
    orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
    LoginWorldTest::TearDown();
  }
  static orva::test::cloudsim::Reply Html(const std::string& body) {
    orva::test::cloudsim::Reply reply = orva::test::cloudsim::Reply::Bytes(body);
    reply.contentType = "text/html";
    return reply;
  }
};

TEST_F(OutsideLoginBrowserTest, AProviderPageThatGoesOnToTheCallbackOpensItsSignOnSession) {
  const std::string callback = m_plain.SecureUrl("/$sso/login_callback?session_id=sso-session-1");
  m_plain.Answer("GET", "/oauth/loginPage",
                 Html("<html><body><script>window.location.href = '" + callback + "';</script></body></html>"));
  m_plain.Answer("GET", "/$sso/login_callback", Html("<html><body>signed on</body></html>"));
  GetAppSettings()->WriteString(setting::kRegionalAuthHost, Utf8ToWide(m_plain.Address()));

  CThirdPartyLoginUI& window = *CThirdPartyLoginUI::GetInstance();
  window.Create(nullptr, L"", WS_POPUP, 0, 0, 0, 800, 600);
  window.StartLogin(kRegionalPlatform);
  window.ShowWindow(true, true);
  ASSERT_TRUE(CZvCefLib::GetInstance()->IsInitialized());
  ASSERT_TRUE(orva::test::PumpUntil([] { return GetCloudUserService()->ssoSessionId == L"sso-session-1"; },
                                    std::chrono::seconds(60)));
  EXPECT_FALSE(IsWindowVisible(window.GetHWND()));
  ASSERT_TRUE(orva::test::PumpUntil([] { return GetCloudUserService()->IsClassInfoReady(); }));
  EXPECT_EQ(GetCloudUserService()->loginSource, kRegionalPlatform);
  EXPECT_EQ(m_plain.RequestsTo("/oauth/loginPage").size(), 1u);
}

}  // namespace
