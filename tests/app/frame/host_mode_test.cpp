// The host-mode choice: the rules as a table, the stored -1 read as it
// stands, and the choice applied to Config.ini and the program's host mode.
#include "app/frame/host_mode.h"

#include <gtest/gtest.h>

#include "app/settings/app_settings.h"
#include "app/shell/pavlet_app.h"
#include "platform/pptcom/presentation_host.h"
#include "platform/win/registry.h"
#include "tests/support/program_folder.h"
#include "tests/support/recording_frame_services.h"

namespace orva::test {
namespace {

TEST(HostModeChoice, FollowsTheStoredModeTheRegisteredVersionTheSuiteModuleAndAutomation) {
  struct SCase {
    const char* what;
    SHostModeFacts facts;
    int mode;
    std::optional<int> written;
  };
  const SCase cases[] = {
      {"none stored, 2007 or later registered: the application, nothing written", {-1, 12, false, true}, 0, {}},
      {"none stored, nothing registered, no suite module, automation usable", {-1, 0, false, true}, 0, 0},
      {"none stored, nothing registered, the suite module installed", {-1, 0, true, true}, 1, {}},
      {"none stored, nothing registered, automation unusable", {-1, 0, false, false}, 1, {}},
      {"an older application registered counts as none", {-1, 11, false, true}, 0, 0},
      {"the application stored while automation is unusable", {0, 16, false, false}, 1, 1},
      {"the application stored and usable", {0, 16, false, true}, 0, {}},
      {"the suite stored with its module", {1, 16, true, true}, 1, {}},
      {"the suite stored without its module, automation usable", {1, 16, false, true}, 0, 0},
      {"the suite with the editor's folder stays", {2, 16, false, true}, 2, {}},
      {"the suite with the editor's folder stays when automation is unusable", {2, 0, false, false}, 2, {}},
  };
  for (const SCase& c : cases) {
    const SHostModeChoice choice = ChooseHostMode(c.facts);
    EXPECT_EQ(choice.mode, c.mode) << c.what;
    EXPECT_EQ(choice.written, c.written) << c.what;
  }
}

class HostModeTest : public ProgramFolderTest {
 protected:
  void TearDown() override {
    g_nPPTRegistrationState = 1;
    ProgramFolderTest::TearDown();
  }
  void Register(const wchar_t* version) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, L"PowerPoint.Application\\CurVer", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              0);
    const std::wstring text = version;
    RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                  static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }
  std::wstring StoredMode() { return GetAppSettings()->ReadString(L"config", L"PPTMode", L"absent"); }
  CRecordingFrameServices services;
};

TEST_F(HostModeTest, AStoredMinusOneReadsAsMinusOneWhereTheProfileIntegerReadGivesZero) {
  EXPECT_EQ(ReadStoredHostMode(), -1) << "absent";
  GetAppSettings()->WriteString(L"config", L"PPTMode", L"-1");
  EXPECT_EQ(GetAppSettings()->ReadInt(L"config", L"PPTMode", -1), 0) << "the profile rule this read avoids";
  EXPECT_EQ(ReadStoredHostMode(), -1);
  GetAppSettings()->WriteString(L"config", L"PPTMode", L"2");
  EXPECT_EQ(ReadStoredHostMode(), 2);
  GetAppSettings()->WriteString(L"config", L"PPTMode", L"office");
  EXPECT_EQ(ReadStoredHostMode(), -1) << "not a number";
}

TEST_F(HostModeTest, AppliedChoicesWriteOnlyWhatTheRulesChangedAndBecomeTheProgramsMode) {
  GetAppSettings()->WriteString(L"config", L"PPTMode", L"-1");
  Register(L"PowerPoint.Application.15");
  EXPECT_EQ(ChooseAndApplyHostMode(), 0);
  EXPECT_EQ(StoredMode(), L"-1") << "a choice the rules left alone is not written";

  g_nPPTRegistrationState = 0;
  EXPECT_EQ(ChooseAndApplyHostMode(), 1);
  EXPECT_EQ(StoredMode(), L"1");
  EXPECT_EQ(HostMode(), 1);

  g_nPPTRegistrationState = 1;
  services.modules.installed.push_back(L"RedErezad");
  EXPECT_EQ(ChooseAndApplyHostMode(), 1) << "the stored suite stays with its module";
  services.modules.installed.clear();
  EXPECT_EQ(ChooseAndApplyHostMode(), 0);
  EXPECT_EQ(StoredMode(), L"0");
  EXPECT_EQ(HostMode(), 0);
}

TEST_F(HostModeTest, TheInstalledInMemoryHostIsChosenByDefaultAsAnInstalledApplicationIs) {
  services.modules.installed.push_back(L"RedErezad");
  EXPECT_EQ(ChooseAndApplyHostMode(), 1) << "with nothing registered the suite is the default";
  PowerPoint::CPresentationHost::Install();
  EXPECT_EQ(ChooseAndApplyHostMode(), 0);
  EXPECT_EQ(StoredMode(), L"absent") << "a default choice is not written";
  PowerPoint::CPresentationHost::Uninstall();
  EXPECT_EQ(ChooseAndApplyHostMode(), 1) << "an uninstalled host is no longer found";
}

}  // namespace
}  // namespace orva::test
