// The outside-account login window without the browser library: the browser's
// reports are sent to its page window as the library would send them, and the
// session it opens is the program's own against the loopback user centre and
// single sign-on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/login/outside_login_addresses.h"
#include "account/login/pane_texts.h"
#include "account/login/third_party_login_ui.h"
#include "platform/win/copy_data.h"
#include "platform/win/window_placement.h"
#include "tests/account/login/login_world_test.h"

namespace {

// Plays the browser's part by sending reports to the page window, then watches the loading layer,
// the window's visibility, the requests sent and the state of the cloud user service. The fixture
// registers an outside identity and a sign-on session for the same teacher, so either kind of
// callback can end in a login. The login window is a single instance shared by the tests: set-up
// hands it the current host and message handler and starts a login, and tear-down takes both away.
class ThirdPartyLoginTest : public orva::test::LoginWorldTest {
 protected:
  void SetUp() override {
    LoginWorldTest::SetUp();
    m_userCentre.AddOutsideIdentity("open-7", "gzjyc", "outside-token", "t01");
    m_sso.AddSession("sso-session-1", "t01");
    CThirdPartyLoginUI::RegisterWindowClass(nullptr);
    window = CThirdPartyLoginUI::GetInstance();
    // An earlier test may have left the instance with a live window, so one is created only when
    // there is none.
    if (!window->GetHWND()) window->Create(nullptr, L"", WS_POPUP, 0, 0, 0, 800, 600);
    window->SetPanelHost(&host);
    window->SetPageMessageHandler([this](int code, const std::string& text, const char* name) {
      pageMessages.push_back(std::to_string(code) + ":" + text + ":" + name);
    });
    window->StartLogin(kMakerAccount);
    window->ShowWindow(true, true);
  }
  void TearDown() override {
    // The host is a member of this fixture and the handler captures it, so both are cleared before
    // the fixture goes; the shared instance would otherwise keep pointing at destroyed objects.
    window->SetPanelHost(nullptr);
    window->SetPageMessageHandler(nullptr);
    LoginWorldTest::TearDown();
  }
  LRESULT Report(ULONG_PTR code, const std::string& bytes) {
    COPYDATASTRUCT data;
    data.dwData = code;
    // The length covers just the string's own bytes; a closing zero is sent only if the caller has
    // added one.
    data.cbData = static_cast<DWORD>(bytes.size());
    data.lpData = const_cast<char*>(bytes.data());
    // SendMessage returns after the report has been handled, so the data may live on this stack
    // frame and a test can check the effect on its next line.
    return SendMessage(window->WebHost(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  }
  std::string Callback(const std::string& query) const { return m_plain.SecureUrl("/$sso/login_callback?" + query); }
  bool Shown() const { return IsWindowVisible(window->GetHWND()); }
  size_t OutsideLoginsSent() const { return m_secure.RequestsTo("/v0.93/third_tokens").size(); }
  size_t SignOnsSent() const { return m_plain.RequestsTo("/v0.93/tokens").size() + m_secure.RequestsTo("/v0.93/tokens").size(); }
  DuiLib::CControlUI* Find(const wchar_t* name) { return window->GetPaintManager().FindControl(name); }

  CThirdPartyLoginUI* window = nullptr;
  // Each entry joins code, text and name with colons, in the order the handler receives them.
  std::vector<std::string> pageMessages;
};

TEST_F(ThirdPartyLoginTest, TheWindowLoadsUntilThePageReportsItIsThere) {
  EXPECT_EQ(Find(L"title")->GetText().Str(), account_login::Text(138002));
  EXPECT_TRUE(Find(L"loading_lay")->IsVisible());
  EXPECT_FALSE(IsWindowVisible(window->WebHost()));
  EXPECT_EQ(window->Provider(), kMakerAccount);
  window->GetPaintManager().Paint();
  orva::test::KeepCapture(window->GetPaintManager(), "outside-loading");
  // The report's code is enough here; it carries no bytes.
  Report(kPageLoadedReport, "");
  EXPECT_FALSE(Find(L"loading_lay")->IsVisible());
  EXPECT_TRUE(IsWindowVisible(window->WebHost()));
}

TEST_F(ThirdPartyLoginTest, ATokenCallbackLogsTheOutsideAccountIn) {
  Report(kPageNavigatedReport, Callback("token=outside-token&user_id=open-7"));
  // Nothing has been pumped yet, so the window must hide on taking the callback and not wait for
  // the login to be answered.
  EXPECT_FALSE(Shown());
  ASSERT_TRUE(orva::test::PumpUntil([] { return GetCloudUserService()->IsClassInfoReady(); }));
  EXPECT_EQ(GetCloudUserService()->userId, kTeacherId);
  // The source is waited for separately, because it need not be set by the time the class
  // information is ready.
  ASSERT_TRUE(orva::test::PumpUntil([] { return GetCloudUserService()->loginSource == kMakerAccount; }));
}

TEST_F(ThirdPartyLoginTest, ASessionCallbackOpensTheSignOnSession) {
  // The token and user id would be enough for an outside login, but the session id beside them
  // takes precedence, as the zero count of outside logins below confirms.
  Report(kPageNavigatedReport, Callback("session_id=sso-session-1&token=outside-token&user_id=open-7"));
  EXPECT_FALSE(Shown());
  EXPECT_EQ(GetCloudUserService()->ssoSessionId, L"sso-session-1");
  ASSERT_TRUE(orva::test::PumpUntil([] { return GetCloudUserService()->IsClassInfoReady(); }));
  EXPECT_EQ(OutsideLoginsSent(), 0u);
  const auto asked = m_plain.RequestsTo("/v0.1/get_token_info");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].secure) << "the session and the bearer token go by https";
}

// A session or a token that came back in the clear may have been read or
// planted on the way: such a callback logs nobody in.
TEST_F(ThirdPartyLoginTest, APlainCallbackStartsNoLogin) {
  const std::string secure = Callback("session_id=sso-session-1");
  const std::string plain = "http://" + secure.substr(std::string("https://").size());
  Report(kPageNavigatedReport, plain);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(GetCloudUserService()->ssoSessionId.empty());
  EXPECT_EQ(OutsideLoginsSent(), 0u);
}

TEST_F(ThirdPartyLoginTest, AddressesThatAreNoUsableCallbackStartNoLogin) {
  const std::string lookAlike = "http://evil.example/?next=" + Callback("session_id=sso-session-1");
  const std::string notUtf8 = Callback("token=\xff\xfe&user_id=open-7");
  // The padding alone is as long as the limit, so the whole address exceeds it, although its token
  // and user id would be accepted in a shorter one.
  const std::string oversized = Callback("token=outside-token&user_id=open-7&pad=" + std::string(kMaxNavigatedAddress, 'x'));
  // The last two are incomplete: a token without a user id, and an empty session id with no token
  // to fall back on.
  for (const std::string& address : {lookAlike, notUtf8, oversized, Callback("token=outside-token"),
                                     Callback("session_id=&user_id=open-7")}) {
    Report(kPageNavigatedReport, address);
    // Cut to 80 characters, since the oversized address would swamp the output.
    EXPECT_TRUE(Shown()) << address.substr(0, 80);
  }
  EXPECT_EQ(OutsideLoginsSent(), 0u);
  EXPECT_TRUE(GetCloudUserService()->ssoSessionId.empty());
}

TEST_F(ThirdPartyLoginTest, PageMessagesBelowOneMebibyteArePassedOn) {
  // The closing zero is not passed on: eight bytes are sent and the handler gets the seven
  // characters of the text.
  Report(kPageMessageReport, std::string("{\"a\":1}") + '\0');
  // This one is kMaxPageMessage bytes long, has no closing zero and must not reach the handler, so
  // the list below holds one entry.
  Report(kPageMessageReport, std::string(kMaxPageMessage, 'x'));
  EXPECT_EQ(pageMessages, std::vector<std::string>{"30003:{\"a\":1}:exam"});
}

TEST_F(ThirdPartyLoginTest, ClosingBlanksThePageAndHidesTheWindowForTheNextLogin) {
  window->GetPaintManager().SendNotify(Find(L"close"), L"click");
  EXPECT_FALSE(Shown());
  // The same instance serves the next login, so the title has to follow the new provider: 138002
  // stood for kMakerAccount, 138003 stands for kWeChat.
  window->StartLogin(kWeChat);
  EXPECT_EQ(Find(L"title")->GetText().Str(), account_login::Text(138003));
  EXPECT_TRUE(Find(L"loading_lay")->IsVisible());
}

}  // namespace
