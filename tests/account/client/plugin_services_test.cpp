// What the session hands the classroom plug-in host and the module-rights
// manager, through recording doubles installed in place of the later
// subsystems; and the start-up hook that connects the cloud requests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "account/services/config_command_manager.h"
#include "app/services/kyr_player.h"
#include "cloud/cloud_request_list.h"
#include "core/text/program_paths.h"
#include "net/http_task_manager.h"
#include "tests/account/client/account_reply_test.h"

namespace orva::test {
namespace {

class CRecordingKyrPlayer : public kyr_player::SNoKyrPlayer {
 public:
  void OnStart(const CByteStream& startData) override { starts.push_back(startData.size); }
  void CallMethod(const std::string& method, const std::string& jsonText) override {
    calls.emplace_back(method, jsonText);
  }
  int GetUnzipStatus(bool& browserReady, bool) override {
    browserReady = false;
    return 0;
  }
  std::vector<int> starts;  // the size of each start's data
  std::vector<std::pair<std::string, std::string>> calls;
};

class CRecordingRightsManager : public IConfigCommandManager {
 public:
  void ResetLaserPenRight() override { ++resets; }
  void RequestIsAuth(const std::wstring& loginName) override { asked.push_back(loginName); }
  DuiLib::CEventSource& RightsAnswered() override { return answered; }
  bool HasVipEntries() override { return false; }
  int resets = 0;
  std::vector<std::wstring> asked;
  DuiLib::CEventSource answered;
};

class PluginServicesTest : public AccountReplyTest {
 protected:
  void SetUp() override {
    AccountReplyTest::SetUp();
    KyrPlayerSlot::Install(&m_player);
    InstallConfigCommandManager(&m_rights);
  }
  void TearDown() override {
    KyrPlayerSlot::Install(nullptr);
    InstallConfigCommandManager(nullptr);
    AccountReplyTest::TearDown();
  }
  static void SetAllArrived(CZVCloudUser& user, int32_t value) {
    for (int32_t* flag : {&user.userInfoArrived, &user.schoolInfoArrived, &user.studentsArrived, &user.groupsArrived,
                          &user.devicesArrived, &user.libraryAuthArrived}) {
      *flag = value;
    }
  }
  CRecordingKyrPlayer m_player;
  CRecordingRightsManager m_rights;
};

TEST_F(PluginServicesTest, StartDataWaitsForCompleteClassInformationAndIsKeptForLaterStarts) {
  CByteStream data(64);
  data.WriteInt(7);
  data.WriteWString(L"start");
  SetAllArrived(User(), 0);
  EXPECT_EQ(User().SetKyrStartData(data), 1);
  EXPECT_TRUE(m_player.starts.empty());
  SetAllArrived(User(), 1);
  EXPECT_EQ(User().StartKyrPlayer(), 1);
  EXPECT_EQ(User().SetKyrStartData(data), 1);
  ASSERT_EQ(m_player.starts.size(), 2u);
  EXPECT_EQ(m_player.starts[0], data.size);
  EXPECT_EQ(m_player.starts[1], data.size);
}

TEST_F(PluginServicesTest, ADownloadedHeadIconIsListedAndHandedToThePlugin) {
  const auto icon = Root() / "HeadIcon" / "0123456789abcdef0123456789abcdef_4294967295.png";
  std::filesystem::create_directories(icon.parent_path());
  std::ofstream(icon) << "png";
  CDownloadResult missing;
  missing.path = FromFsPath(Root() / "HeadIcon" / "gone_1.png");
  User().OnHeadIconDownloaded(&missing);
  User().OnHeadIconDownloaded(nullptr);
  EXPECT_TRUE(m_player.calls.empty());
  EXPECT_TRUE(User().GetStudentHeadPhotoList().empty());

  CDownloadResult done;
  done.path = FromFsPath(icon);
  User().OnHeadIconDownloaded(&done);
  ASSERT_EQ(m_player.calls.size(), 1u);
  EXPECT_EQ(m_player.calls[0].first, "update_head_photo");
  Json::Value sent;
  std::istringstream text(m_player.calls[0].second);
  ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), text, &sent, nullptr));
  EXPECT_EQ(sent["items"][0]["user_id"].asString(), "4294967295");
  EXPECT_EQ(sent["items"][0]["head_photo"].asString(), icon.string());
  EXPECT_EQ(User().GetStudentHeadPhoto(L"4294967295", false), FromFsPath(icon));
  EXPECT_NE(User().GetStudentHeadPhotoList().find(L"4294967295"), std::wstring::npos);
}

TEST_F(PluginServicesTest, AnUnlistedStudentGetsTheDefaultPictureOfTheirSex) {
  EXPECT_EQ(User().GetStudentHeadPhoto(L"1", true),
            JoinPath(GetSkinDirectory(), L"ScreenTool\\ClassroomEvaluation\\female.png"));
  EXPECT_EQ(User().GetStudentHeadPhoto(L"1", false),
            JoinPath(GetSkinDirectory(), L"ScreenTool\\ClassroomEvaluation\\male.png"));
}

TEST_F(PluginServicesTest, LoggingOutResetsTheLaserPenRight) {
  User().userId = 42;
  User().ClearLoginInfo();
  EXPECT_EQ(m_rights.resets, 1);
}

TEST_F(PluginServicesTest, WithoutTheLaterSubsystemsTheDefaultsDoNothingAndCountAsReady) {
  KyrPlayerSlot::Install(nullptr);
  InstallConfigCommandManager(nullptr);
  bool browserReady = false;
  EXPECT_EQ(KyrPlayerSlot::Get().GetUnzipStatus(browserReady, false), kUnzipReady);
  EXPECT_TRUE(browserReady);
  CByteStream data(16);
  EXPECT_EQ(User().StartKyrPlayer(), 1);
  User().ClearLoginInfo();
  ConfigCommandManager().RequestIsAuth(L"t01");
  EXPECT_TRUE(ConfigCommandManager().RightsAnswered().IsEmpty());
  EXPECT_TRUE(m_player.starts.empty());
  EXPECT_EQ(m_rights.resets, 0);
}

TEST_F(PluginServicesTest, StartUpConnectsTheCloudRequestsToTheProgramWideSession) {
  EXPECT_EQ(ConnectCloudUserService(nullptr), 0);
  CHttpTaskManager engine;
  engine.Initialize();
  EXPECT_EQ(ConnectCloudUserService(&engine), 1);
  EXPECT_EQ(CCloudRequestList::GetInstance()->User(), GetCloudUserService());
  EXPECT_EQ(CCloudRequestList::GetInstance()->Engine(), &engine);
  CCloudRequestList::GetInstance()->Attach(nullptr, nullptr);
}

}  // namespace
}  // namespace orva::test
