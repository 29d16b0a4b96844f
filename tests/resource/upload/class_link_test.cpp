// A class link run end to end against the whole loopback cloud: the link's
// credentials sign the teacher in by token, the rights are asked and answered,
// and the courseware the link names is downloaded, named after its title and
// handed to the main window; a link whose signature the user centre refuses
// opens nothing and leaves the mask idle.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "account/services/config_command_manager.h"
#include "app/settings/cloud_cache_root.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "core/hash/base64.h"
#include "core/hash/hmac_sha256.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/mfc/win_app.h"
#include "resource/upload/courselink/progress_loading_ui.h"
#include "tests/account/client/cloud_world_test.h"
#include "tests/account/login/login_world_test.h"
#include "tests/resource/upload/upload_windows_fixture.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/lifecycle_assets_module.h"

namespace orva::test {
namespace {

constexpr char kNonce[] = "1480550400000:abcde123";

class ClassLinkTest : public CloudWorldTest {
 protected:
  void SetUp() override {
    CloudWorldTest::SetUp();
    const std::wstring plain = Utf8ToWide(m_plain.Address());
    PlatformHosts().lcHost = PlatformHosts().cdnCsHost = plain;
    GetAppSettings()->WriteString(setting::kChapterHost, plain);
    // The mask drives the program's one session, as a link does.
    CCloudRequestList::GetInstance()->Attach(m_engine.get(), GetCloudUserService());
    InstallConfigCommandManager(&m_rights);
    CZVCloudFileManager::GetInstance()->Initialize(m_engine.get());
    CZVCloudFileManager::GetInstance()->SetNotifyWindow(m_window.Window());
    m_main = OpenNotingMainWindow(m_app);
    m_store->Put("/edu/cw-9.pptx", "class deck");
    Json::Value document;
    document["identifier"] = "cw-9";
    document["title"] = "Lesson 9";
    document["tech_info"]["source"]["location"] = "${ref-path}/edu/cw-9.pptx";
    m_lifecycle.AddResource("coursewares", "cw-9", document);
  }
  void TearDown() override {
    CloseNotingMainWindow(m_app, m_main);
    CZVCloudFileManager::GetInstance()->CancelAllDownloads();
    CZVCloudFileManager::GetInstance()->SetNotifyWindow(nullptr);
    CZVCloudFileManager::GetInstance()->Initialize(nullptr);
    InstallConfigCommandManager(nullptr);
    GetCloudUserService()->DropAccount();  // the program's session signs out again for the tests after
    CloudWorldTest::TearDown();
  }
  // The link a class page gives for courseware `id`, signed with t01's live session (or a wrong signature).
  std::wstring SignedLink(const std::string& id, bool rightSignature = true) {
    const Json::Value session = m_userCentre.OpenSessionFor("t01");
    const std::string text =
        NormalizeRequest(kNonce, "pavlet", id, WideToUtf8(PlatformHosts().orvashowHost));
    const std::string key = session["mac_key"].asString();
    const auto mac = HmacSha256(key.data(), key.size(), text.data(), text.size());
    const std::string signature = rightSignature ? Base64EncodeBytes(mac.data(), mac.size()) : "bm90IGl0";
    const std::string credentials = "MAC id=\"" + session["access_token"].asString() + "\",nonce=\"" + kNonce +
                                    "\",mac=\"" + signature + "\"";
    return Utf8ToWide("pavlet:id=" + id + ",sec=s,mode=play,auth=" +
                      Base64EncodeBytes(credentials.data(), credentials.size()));
  }

  std::shared_ptr<cloudsim::ContentStore> m_store = std::make_shared<cloudsim::ContentStore>();
  cloudsim::LifecycleAssetsModule& m_lifecycle = m_plain.AddModule<cloudsim::LifecycleAssetsModule>(m_store);
  cloudsim::ContentModule& m_content = m_plain.AddModule<cloudsim::ContentModule>(m_store);
  CRecordingRights m_rights;
  CWinApp m_app;
  HWND m_main = nullptr;
};

TEST_F(ClassLinkTest, TheLinksTeacherIsSignedInAskedForRightsAndTheCourseOpens) {
  CProgressLoadingUI window;
  window.ShowWindow(true, false);
  ASSERT_TRUE(window.AcceptClassLink(SignedLink("cw-9")));
  ASSERT_TRUE(PumpUntil([&] { return !m_rights.asked.empty(); })) << WideToUtf8(GetCloudUserService()->lastErrorText);
  EXPECT_TRUE(GetCloudUserService()->IsClassInfoReady());
  EXPECT_EQ(GetCloudUserService()->UserId(), kTeacherId);
  EXPECT_TRUE(m_plain.RequestsTo("/v0.6/coursewares/cw-9/downloadurl").empty());  // not before the rights
  m_rights.answered(nullptr);
  ASSERT_TRUE(PumpUntil([&] { return !window.Busy(); }));
  const auto asked = m_plain.RequestsTo("/v0.6/coursewares/cw-9/downloadurl");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Query("uid"), "42");
  const std::filesystem::path opened =
      std::filesystem::path(WideToUtf8(GetZVCloudDirectory())) / "Course" / "cw-9" / "Lesson 9.pptx";
  ASSERT_EQ(MainWindowNotes().opened.size(), 1u);
  EXPECT_EQ(MainWindowNotes().opened[0], Utf8ToWide(opened.string()));
  EXPECT_TRUE(std::filesystem::exists(opened));
}

TEST_F(ClassLinkTest, ALinkWhoseSignatureIsRefusedOpensNothing) {
  CProgressLoadingUI window;
  window.ShowWindow(true, false);
  ASSERT_TRUE(window.AcceptClassLink(SignedLink("cw-9", false)));
  ASSERT_TRUE(PumpUntil([&] { return !window.Busy(); }));
  EXPECT_EQ(GetCloudUserService()->GetLastErrorName(), L"UC/AUTH_INVALID_TOKEN");
  EXPECT_TRUE(m_rights.asked.empty());
  EXPECT_TRUE(m_plain.RequestsTo("/v0.6/coursewares/cw-9/downloadurl").empty());
  EXPECT_TRUE(MainWindowNotes().opened.empty());
}

}  // namespace
}  // namespace orva::test
