// A session against the whole loopback cloud through the real transfer
// engine: the user centre over TLS with the test authority, and the
// administration, single sign-on and account services on a second server
// that answers by http and https on one port (the signed and session-bearing
// requests come by https). Teacher t01 (password "pw", user 42, organisation 7) teaches
// class 11 with one student; the services check every signature against the
// user centre's live sessions.
#pragma once

#include <memory>
#include <string>

#include "account/client/account_settings.h"
#include "account/client/request_signing.h"
#include "account/client/user_action_result.h"
#include "app/settings/app_settings.h"
#include "cloud/cloud_request.h"
#include "cloud/cloud_request_list.h"
#include "cloud/platform_host_settings.h"
#include "core/text/string_convert.h"
#include "net/http_task_manager.h"
#include "tests/account/client/account_reply_test.h"
#include "tests/core/ui_pump.h"
#include "tests/support/cloudsim/account_service_module.h"
#include "tests/support/cloudsim/admin_module.h"
#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/reply_window.h"
#include "tests/support/cloudsim/sso_module.h"
#include "tests/support/cloudsim/user_centre_module.h"

namespace orva::test {

// What the account-request listener heard, in order.
struct SActionsHeard {
  std::vector<CUserActionResult> results;
  bool OnReply(void* record) {
    results.push_back(*static_cast<const CUserActionResult*>(record));
    return true;
  }
  CHttpDelegate<SActionsHeard> Delegate() { return MakeHttpDelegate(this, &SActionsHeard::OnReply); }
};

class CloudWorldTest : public AccountReplyTest {
 protected:
  static constexpr uint32_t kTeacherId = 42;

  void SetUp() override {
    AccountReplyTest::SetUp();
    m_userCentre.AddTeacher({"t01", DigestPassword(WideToAnsi(L"pw")), kTeacherId,
                             R"({"user_id":42,"nick_name":"Teacher","org_exinfo":{"org_id":7,"real_name":"Real"}})"});
    m_admin.SetClasses(kTeacherId, R"([{"class_id":11,"class_name":"1A","grade_id":1,"grade_name":"G1",)"
                                   R"("school_id":8589934593,"school_name":"S"}])");
    m_admin.SetClassLists(7, "11", R"({"items":[{"user_id":4294967295,"user_name":"s1","org.node_id":11}]})",
                          R"({"groups":[]})", R"({"devices":[]})");
    m_admin.SetLibraryRights(kTeacherId, R"([{"library":"school","role":"user","school_id":8589934593}])");
    std::string pem = m_accountService.PublicKeyPem();
    for (size_t at = pem.find('\n'); at != std::string::npos; at = pem.find('\n', at + 2)) {
      pem.replace(at, 1, "\\n");
    }
    GetAppSettings()->WriteString(setting::kAccountRsaPublicKey, Utf8ToWide(pem));
    m_engine = std::make_unique<CHttpTaskManager>();
    m_engine->Initialize();
    m_engine->SetMainWindow(m_window.Window());
    ZVCloudInitialize(m_engine.get(), &User());
    PlatformHosts().ucHost = Utf8ToWide(m_secure.Address());
    for (std::wstring* host : {&PlatformHosts().adminHost, &PlatformHosts().ssoHost, &PlatformHosts().orvashowHost,
                               &PlatformHosts().userHost}) {
      *host = Utf8ToWide(m_plain.Address());
    }
  }
  void TearDown() override {
    m_engine.reset();
    CCloudRequestList::GetInstance()->Attach(nullptr, nullptr);
    AccountReplyTest::TearDown();
  }

  // Logs t01 in by password and waits until the chain is complete.
  void LogIn(const std::wstring& password = L"pw") {
    SHeard heard;
    ASSERT_TRUE(User().Login(L"t01", password, L"", heard.Delegate()));
    ASSERT_TRUE(PumpUntil([&] { return User().IsClassInfoReady() || (User().lastRequestOk == 0 && !heard.bodies.empty()); }));
    ASSERT_TRUE(User().IsClassInfoReady()) << WideToUtf8(User().GetLastErrorName());
  }
  std::wstring StoredBearer() const { return GetAppSettings()->ReadString(setting::kBearerTokens); }
  static LRESULT Deliver(WPARAM wParam, LPARAM lParam) {
    return CCloudRequestList::GetInstance()->OnHttpReply(wParam, lParam);
  }

  // Made before the engine: it reads the test authority's file once.
  cloudsim::CloudServer m_secure{cloudsim::Transport::kTls};
  cloudsim::UserCentreModule& m_userCentre = m_secure.AddModule<cloudsim::UserCentreModule>();
  cloudsim::CloudServer m_plain;
  cloudsim::AdminModule& m_admin = m_plain.AddModule<cloudsim::AdminModule>(&m_userCentre);
  cloudsim::SsoModule& m_sso = m_plain.AddModule<cloudsim::SsoModule>(m_userCentre);
  cloudsim::AccountServiceModule& m_accountService =
      m_plain.AddModule<cloudsim::AccountServiceModule>(m_userCentre, WideToAnsi(setting::kPasswordSalt.defaultValue));
  std::unique_ptr<CHttpTaskManager> m_engine;
  cloudsim::CReplyWindow m_window{&Deliver};
};

}  // namespace orva::test
