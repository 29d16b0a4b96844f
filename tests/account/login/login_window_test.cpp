// The login pane before anything is sent: what it takes from the saved
// accounts and the setting, the tips for missing fields, the coupling of
// its two check boxes, and Tab between its edits.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "account/store/saved_accounts.h"
#include "app/controls/edit_clear_ui.h"
#include "app/settings/app_settings.h"
#include "app/settings/setting_keys.h"
#include "platform/dui/check_box_ui.h"
#include "platform/dui/language.h"
#include "account/login/outside_login_addresses.h"
#include "account/login/third_party_login_ui.h"
#include "app/services/kyr_player.h"
#include "app/services/presentation_id.h"
#include "platform/win/window_placement.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/qr/connection_qr_code.h"
#include "core/text/string_convert.h"
#include "platform/win/display.h"
#include "tests/account/login/login_fixture.h"
#include "tests/account/login/login_pane_host.h"

namespace {

// Holds one pane window that each test opens itself, so that accounts, settings and monitor size
// can be written before the pane reads them.
class LoginWindowTest : public orva::test::LoginPaneTest {
 protected:
  void TearDown() override {
    // A test may never open the window or may close it itself, hence the check. An open one has to
    // go before the base class takes back the temporary folder its code file was made in.
    if (host.GetHWND()) DestroyWindow(host.GetHWND());
    LoginPaneTest::TearDown();
  }
  CLoginWindowUI& Open() {
    host.Open();
    // Painting lays the controls out, so they have positions before a test uses them.
    host.GetPaintManager().Paint();
    return host.Pane();
  }
  // The cast is not checked, so the name must be that of an edit in the skin and the window must
  // be open.
  CEditClearUI& Edit(const wchar_t* name) { return *static_cast<CEditClearUI*>(host.Find(name)); }
  DuiLib::CCheckBoxUI& Box(const wchar_t* name) { return *static_cast<DuiLib::CCheckBoxUI*>(host.Find(name)); }
  void Type(const wchar_t* edit, const std::wstring& text) { Edit(edit).SetText(text.c_str()); }
  void Click(const wchar_t* name) {
    // The click goes to the centre of the control's rectangle. An earlier step may have shown or
    // hidden something, so the layout is brought up to date before the position is read.
    host.GetPaintManager().Paint();
    ClickAt(host.GetHWND(), host.Find(name)->GetPos());
  }
  static std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).Str(); }

  orva::test::CLoginPaneHost host;
};

TEST_F(LoginWindowTest, TheFirstSavedAccountFillsTheFieldsOnlyWhenItsPasswordWasSaved) {
  ASSERT_TRUE(WriteAccountFile(L"zhao", L"", false, false));
  // The account written last comes first in the file, so this one, with its saved password, is the
  // one the pane takes.
  ASSERT_TRUE(WriteAccountFile(L"t01@school7", L"pw", true, false));
  // The capitals are deliberate: the setting is read without regard to case, and the box has to be
  // ticked.
  GetAppSettings()->WriteString(setting::kAutoLogin, L"TRUE");
  Open();
  EXPECT_EQ(Edit(L"username").GetInputText(), L"t01@school7");
  EXPECT_EQ(Edit(L"password").GetInputText(), L"pw");
  EXPECT_TRUE(Box(L"SavePassword").GetCheck());
  EXPECT_TRUE(Box(L"AutomaticLogin").GetCheck());
  EXPECT_TRUE(host.Find(L"DirectionIconDownBtn")->IsVisible());
  EXPECT_EQ(host.Find(L"LoginBtn")->GetText().Str(), Text(106005));
  orva::test::KeepCapture(host.GetPaintManager(), "login-idle");
  DestroyWindow(host.GetHWND());

  // Writing zhao again brings it back to the front. It has no saved password, so the pane leaves
  // both fields empty and does not fall back on t01.
  ASSERT_TRUE(WriteAccountFile(L"zhao", L"", false, false));
  GetAppSettings()->WriteString(setting::kAutoLogin, L"false");
  orva::test::CLoginPaneHost second;
  second.Open();
  auto& name = *static_cast<CEditClearUI*>(second.Find(L"username"));
  EXPECT_TRUE(name.GetInputText().empty());
  // An empty edit shows its tip as its text, so GetText returns the tip while GetInputText returns
  // nothing.
  EXPECT_EQ(name.GetText().Str(), name.GetTipText());
  EXPECT_FALSE(static_cast<DuiLib::CCheckBoxUI*>(second.Find(L"SavePassword"))->GetCheck());
  EXPECT_FALSE(static_cast<DuiLib::CCheckBoxUI*>(second.Find(L"AutomaticLogin"))->GetCheck());
  // The arrow depends on there being saved accounts at all, not on whether the first one could
  // fill the fields.
  EXPECT_TRUE(second.Find(L"DirectionIconDownBtn")->IsVisible());
  DestroyWindow(second.GetHWND());
}

TEST_F(LoginWindowTest, WithoutSavedAccountsTheArrowStaysHidden) {
  Open();
  EXPECT_FALSE(host.Find(L"DirectionIconDownBtn")->IsVisible());
  EXPECT_FALSE(Box(L"SavePassword").GetCheck());
}

TEST_F(LoginWindowTest, AMissingNameOrPasswordShowsItsTipAndSendsNothing) {
  CLoginWindowUI& pane = Open();
  // An untouched edit holds its tip as text. The cases type the same words to check that they
  // count as a missing entry and are never sent as a name or password.
  const std::wstring nameTip = Edit(L"username").GetTipText();
  const std::wstring passwordTip = Edit(L"password").GetTipText();
  struct Case {
    std::wstring name, password;
    const wchar_t* tip;
    int text;
  };
  const Case cases[] = {
      {L"", L"pw", L"error_tip_username", 106000},
      {nameTip, L"pw", L"error_tip_username", 106000},
      {L"t01", L"", L"error_tip_password", 106001},
      {L"t01", passwordTip, L"error_tip_password", 106001},
  };
  for (const Case& c : cases) {
    Type(L"username", c.name);
    Type(L"password", c.password);
    EXPECT_FALSE(pane.Login());
    // Exactly one tip may be visible. The cases run on the same pane, so this also shows that a
    // tip from the case before is taken away, as when the missing name is followed by a missing
    // password.
    for (const wchar_t* tip : {L"error_tip_username", L"error_tip_password", L"error_tip_net"}) {
      EXPECT_EQ(host.Find(tip)->IsVisible(), std::wstring(tip) == c.tip) << c.text;
    }
    EXPECT_EQ(host.Find(c.tip)->GetText().Str(), Text(c.text));
    EXPECT_EQ(host.Find(c.tip)->GetToolTip().Str(), Text(c.text));
    EXPECT_FALSE(pane.IsLoggingIn());
    EXPECT_TRUE(host.Find(L"LoginBtn")->IsEnabled());
  }
  host.GetPaintManager().Paint();
  orva::test::KeepCapture(host.GetPaintManager(), "login-error");
  // The last case left the password tip showing, and refreshing the pane has to remove it.
  pane.Refresh();
  EXPECT_FALSE(host.Find(L"error_tip_password")->IsVisible());
}

TEST_F(LoginWindowTest, AutomaticLoginNeedsTheSavedPasswordAndIsKeptInTheSetting) {
  Open();
  // Logging in automatically is impossible without a stored password, so ticking this box ticks
  // the other one too.
  Click(L"AutomaticLogin");
  EXPECT_TRUE(Box(L"AutomaticLogin").GetCheck());
  EXPECT_TRUE(Box(L"SavePassword").GetCheck());
  EXPECT_EQ(GetAppSettings()->ReadString(setting::kAutoLogin), L"true");

  // The coupling works in the other direction as well: giving up the saved password also ends the
  // automatic login, and the setting is rewritten at once.
  Click(L"SavePassword");
  EXPECT_FALSE(Box(L"SavePassword").GetCheck());
  EXPECT_FALSE(Box(L"AutomaticLogin").GetCheck());
  EXPECT_EQ(GetAppSettings()->ReadString(setting::kAutoLogin), L"false");
}

TEST_F(LoginWindowTest, TabMovesBetweenTheTwoEditsOnly) {
  CLoginWindowUI& pane = Open();
  pane.SwitchEditFocus(&Edit(L"username"));
  EXPECT_EQ(host.GetPaintManager().GetFocus(), &Edit(L"password"));
  pane.SwitchEditFocus(&Edit(L"password"));
  EXPECT_EQ(host.GetPaintManager().GetFocus(), &Edit(L"username"));
  // The control passed in decides where the focus goes. For one that is neither of the two edits
  // nothing moves, and the focus stays on the name.
  pane.SwitchEditFocus(host.Find(L"LoginBtn"));
  EXPECT_EQ(host.GetPaintManager().GetFocus(), &Edit(L"username"));
}

// Answers the unpack status it is given.
class CReadyPlayer : public kyr_player::SNoKyrPlayer {
 public:
  void OnStart(const CByteStream&) override {}
  void CallMethod(const std::string&, const std::string&) override {}
  // The browser is always reported as ready, so only the status a test sets decides whether the
  // window may open.
  int GetUnzipStatus(bool& browserReady, bool) override {
    browserReady = true;
    return status;
  }
  int status = kUnzipReady;
};

TEST_F(LoginWindowTest, AnOutsideButtonOpensItsProvidersWindowOnlyOnceTheBrowserIsReady) {
  CReadyPlayer player;
  // The slot keeps a pointer to this local object, so it has to be emptied again before the test
  // returns.
  KyrPlayerSlot::Install(&player);
  Open();
  // Any status but kUnzipReady would do here. The click must then leave the provider's window
  // uncreated.
  player.status = 2;
  Click(L"qqLoginBtn");
  CThirdPartyLoginUI& window = *CThirdPartyLoginUI::GetInstance();
  EXPECT_EQ(window.GetHWND(), nullptr);

  player.status = kUnzipReady;
  Click(L"weiboLoginBtn");
  ASSERT_NE(window.GetHWND(), nullptr);
  EXPECT_EQ(window.Provider(), kWeibo);
  EXPECT_TRUE(IsWindowVisible(window.GetHWND()));
  // The providers share one window. With it already open, another button only changes the provider
  // it shows.
  Click(L"syLoginBtn");
  EXPECT_EQ(window.Provider(), kRegionalPlatform);
  // The window belongs to a single instance that outlives this test, so it is hidden here and not
  // left on the screen for the next one.
  window.ShowWindow(false, false);
  KyrPlayerSlot::Install(nullptr);
}

class LoginQrCodeTest : public LoginWindowTest {
 protected:
  void TearDown() override {
    LoginWindowTest::TearDown();
    // The monitor size is not part of the host and would carry over to later tests, so the usual
    // size is put back once the pane is gone.
    orva::win::SetOffScreenMonitorSize({1920, 1080});
  }
  int Height(const wchar_t* name) { return host.Find(name)->GetFixedHeight(); }
  int Width(const wchar_t* name) { return host.Find(name)->GetFixedWidth(); }
};

TEST_F(LoginQrCodeTest, TheCodeIsLargerOnlyOnMonitorsTallerThan768Pixels) {
  // The size is set before the window opens because the pane chooses its measures while opening. A
  // height of exactly 768 still gets the small code of 200.
  orva::win::SetOffScreenMonitorSize({1366, 768});
  Open();
  EXPECT_EQ(Height(L"qrcode_image_container"), 200);
  EXPECT_EQ(Width(L"QRCodeImage"), 200);
  EXPECT_EQ(Height(L"qrcode_top_padding"), 16);

  orva::win::SetOffScreenMonitorSize({1366, 769});
  // Changing the size alone tells the pane nothing. It measures again when this event arrives, and
  // 769, one pixel over the limit, gives 250 with the wider padding of 36.
  CEventBus::GetInstance()->Dispatch(event_id::kDisplayChanged, 32, 0, 0);
  EXPECT_EQ(Height(L"qrcode_image_container"), 250);
  EXPECT_EQ(Width(L"QRCodeImage"), 250);
  EXPECT_EQ(Height(L"qrcode_top_padding"), 36);
}

TEST_F(LoginQrCodeTest, TheCodeIsAPrivateFileThatReadsAsThisComputersAddressAndEachNewOneReplacesTheLast) {
  CLoginWindowUI& pane = Open();
  const std::filesystem::path first = WideToUtf8(pane.QrCodeFile());
  ASSERT_FALSE(first.empty());
  // The file does not lie in the temporary folder directly but in a folder of its own below it,
  // hence the two steps up.
  EXPECT_EQ(first.parent_path().parent_path(), Root() / "tmp");
  EXPECT_EQ(first.filename().string().rfind("PavletQRCode_", 0), 0u);
  struct stat status{};
  ASSERT_EQ(stat(first.c_str(), &status), 0);
  // Only the user's own account may read or write the file, because the code holds this computer's
  // address.
  EXPECT_EQ(status.st_mode & 0777, 0600);
  EXPECT_EQ(host.Find(L"QRCodeImage")->GetBkImage().Str(), pane.QrCodeFile());
  // An independent reader decodes the picture, so the test checks what a phone would see and not
  // what the pane meant to draw.
  orva::test::ChildResult decoded = orva::test::RunChild("/usr/bin/zbarimg", {"--raw", "-q", first.string()});
  ASSERT_EQ(decoded.exitCode, 0) << decoded.output;
  const std::string expected = BuildConnectionAddress(SystemConnectionInfo(GetPPTID(), 0)) + "\n";
  // The reader may print other lines before the address, so only the end of its output is
  // compared. The size check keeps the subtraction below from wrapping around when the output is
  // shorter.
  ASSERT_GE(decoded.output.size(), expected.size());
  EXPECT_EQ(decoded.output.substr(decoded.output.size() - expected.size()), expected);
  host.GetPaintManager().Paint();
  orva::test::KeepCapture(host.GetPaintManager(), "login-qr-code");

  for (int32_t id : {event_id::kBluetoothRadioChanged, event_id::kPresentationIdChanged}) {
    // The name is taken before the event because the pane knows only its newest file. The new code
    // gets a different name, and the old file has to be removed.
    const std::filesystem::path before = WideToUtf8(pane.QrCodeFile());
    CEventBus::GetInstance()->Dispatch(id, 0, 0, 0);
    const std::filesystem::path after = WideToUtf8(pane.QrCodeFile());
    EXPECT_NE(after, before) << id;
    EXPECT_TRUE(std::filesystem::exists(after)) << id;
    EXPECT_FALSE(std::filesystem::exists(before)) << id;
  }
}

TEST_F(LoginQrCodeTest, APaneThatIsGoneLeavesNoCodeAndHearsNoMoreEvents) {
  std::filesystem::path last;
  {
    orva::test::CLoginPaneHost other;
    other.Open();
    last = WideToUtf8(other.Pane().QrCodeFile());
    ASSERT_TRUE(std::filesystem::exists(last));
    DestroyWindow(other.GetHWND());
  }
  // Closing the window, not the end of the program, removes the code.
  EXPECT_FALSE(std::filesystem::exists(last));
  // The host object no longer exists here. A subscription that was still in place would call into
  // it, or would draw a new code into the folder checked below.
  CEventBus::GetInstance()->Dispatch(event_id::kBluetoothRadioChanged, 0, 0, 0);
  CEventBus::GetInstance()->Dispatch(event_id::kDisplayChanged, 0, 0, 0);
  // The pane's own folder may remain, but it must hold no file after the two events.
  EXPECT_TRUE(std::filesystem::is_empty(last.parent_path()));
}

}  // namespace
