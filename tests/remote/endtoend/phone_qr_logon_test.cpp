// What the login pane shows is all a phone needs: the pane painted off-screen
// and read back by a QR reader gives the connection code, and with the
// default settings, which ask every phone for it, the phone logs on with
// what it read.
#include <gtest/gtest.h>

#include "remote/processor/connection_code.h"
#include "remote/service/phone_link_service.h"
#include "tests/account/login/login_fixture.h"
#include "tests/account/login/login_pane_host.h"
#include "tests/support/phone_client/phone_user.h"

namespace {

class PhoneQrLogonTest : public orva::test::LoginPaneTest {
 protected:
  void TearDown() override {
    if (host.GetHWND()) DestroyWindow(host.GetHWND());
    link.Stop();
    LoginPaneTest::TearDown();
  }
  static std::unique_ptr<CStreamListener> Loopback() { return CStreamListener::ListenTcp(0, true); }

  CPhoneLinkService link{SPhoneLinkParts{Loopback, Loopback}};
  orva::test::CLoginPaneHost host;
};

}  // namespace

TEST_F(PhoneQrLogonTest, APhoneLogsOnWithTheCodeItReadsFromThePaintedPane) {
  ShowConnectionCodeInAddress();
  link.Start();
  host.Open();
  host.GetPaintManager().Paint();
  const std::filesystem::path painted = Root() / "login-pane.png";
  ASSERT_TRUE(host.GetPaintManager().CaptureToPng(painted.wstring().c_str()));
  const orva::test::ChildResult read = orva::test::RunChild("/usr/bin/zbarimg", {"--raw", "-q", painted.string()});
  ASSERT_EQ(read.exitCode, 0) << read.output;
  // The reader's own notices may come first; the address is the last line.
  ASSERT_NE(read.output.rfind("http://"), std::string::npos) << read.output;
  const std::string code = phone::CodeFromAddress(read.output.substr(read.output.rfind("http://")));
  ASSERT_FALSE(code.empty()) << read.output;

  phone::CPhoneUser phone({7, "Ann"});
  ASSERT_TRUE(phone.Connect(link.Lan().Port()));
  ASSERT_TRUE(phone.Logon(code));
  EXPECT_TRUE(phone.WaitForPacket(1, 1));
}
