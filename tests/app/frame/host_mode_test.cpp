// The host-mode choice: the rules as a table, the stored -1 read as it
// stands, and the choice applied to Config.ini and the program's host mode.
#include "app/frame/host_mode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/settings/app_settings.h"
#include "app/shell/pavlet_app.h"
#include "platform/pptcom/presentation_host.h"
#include "platform/win/registry.h"
#include "tests/support/program_folder.h"
#include "tests/support/recording_frame_services.h"

namespace orva::test {
namespace {

TEST(HostModeChoice, FollowsTheStoredModeTheInstalledSuiteAndAutomation) {
  struct SCase {
    const char* what;
    // In order: the stored mode (-1 for none), whether the suite is installed, whether automation
    // is usable.
    SHostModeFacts facts;
    int mode;
    // Empty means Config.ini is left alone, which differs from a written 0.
    std::optional<int> written;
    bool notice;
  };
  // The rows fix which fact wins. A stored 2 stays whatever the others say. Unusable automation
  // comes before a missing suite: {-1, false, false} gives 1 without a notice, while {-1, false,
  // true} falls to 0 with one. A value is written where a stored choice is overruled or the
  // fallback to 0 is taken; a default of 1 is left unwritten.
  const SCase cases[] = {
      {"none stored, the suite installed: the suite, nothing written", {-1, true, true}, 1, {}, false},
      {"none stored, no suite: the in-memory host, written, the teacher told", {-1, false, true}, 0, 0, true},
      {"none stored, automation unusable", {-1, false, false}, 1, {}, false},
      {"the in-memory host stored, the suite installed", {0, true, true}, 0, {}, false},
      {"the application stored while automation is unusable", {0, true, false}, 1, 1, false},
      {"the suite stored and installed", {1, true, true}, 1, {}, false},
      {"the suite stored but gone", {1, false, true}, 0, 0, true},
      {"the suite with the editor's folder stays", {2, false, true}, 2, {}, false},
      {"the suite with the editor's folder stays when automation is unusable", {2, false, false}, 2, {}, false},
  };
  for (const SCase& c : cases) {
    const SHostModeChoice choice = ChooseHostMode(c.facts);
    EXPECT_EQ(choice.mode, c.mode) << c.what;
    EXPECT_EQ(choice.written, c.written) << c.what;
    EXPECT_EQ(choice.suiteMissingNotice, c.notice) << c.what;
  }
}

class HostModeTest : public ProgramFolderTest {
 protected:
  void TearDown() override {
    // The mode and the environment variable are process-wide, so both are put back before another
    // test can read them.
    g_nPPTRegistrationState = 1;
    unsetenv("ORVASHOW_OFFICE_DIR");
    ProgramFolderTest::TearDown();
  }
  void Register(const wchar_t* version) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, L"PowerPoint.Application\\CurVer", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              0);
    // The byte count takes in the terminating null, as REG_SZ data should: the 25 characters of
    // "PowerPoint.Application.16" are stored as 26 wide characters.
    const std::wstring text = version;
    RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                  static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }
  // Read as text with a fallback that is no number, so a missing key can be told from a stored -1.
  std::wstring StoredMode() { return GetAppSettings()->ReadString(L"config", L"PPTMode", L"absent"); }
  CRecordingFrameServices services;
};

TEST_F(HostModeTest, AStoredMinusOneReadsAsMinusOneWhereTheProfileIntegerReadGivesZero) {
  std::filesystem::remove(Home() / "Setting" / "Config.ini");
  EXPECT_EQ(ReadStoredHostMode(), -1) << "absent";
  GetAppSettings()->WriteString(L"config", L"PPTMode", L"-1");
  // The default of -1 does not help here, because the key exists; the 0 that comes back would pass
  // for a stored choice of the in-memory host.
  EXPECT_EQ(GetAppSettings()->ReadInt(L"config", L"PPTMode", -1), 0) << "the profile rule this read avoids";
  EXPECT_EQ(ReadStoredHostMode(), -1);
  GetAppSettings()->WriteString(L"config", L"PPTMode", L"2");
  EXPECT_EQ(ReadStoredHostMode(), 2);
  GetAppSettings()->WriteString(L"config", L"PPTMode", L"office");
  EXPECT_EQ(ReadStoredHostMode(), -1) << "not a number";
}

TEST_F(HostModeTest, TheOfficeSuiteIsTheDefaultWhereverItIsInstalledWhateverIsRegistered) {
  // An office folder with its program, and one without.
  const std::filesystem::path office = Root() / "office";
  std::filesystem::create_directories(office / "program");
  // The two folders differ in this file alone, so it is what makes the suite count as installed;
  // the script has no commands.
  std::ofstream(office / "program" / "soffice") << "#!/bin/sh\n";
  std::filesystem::permissions(office / "program" / "soffice", std::filesystem::perms::owner_all);
  const std::filesystem::path noOffice = Root() / "no-office";
  std::filesystem::create_directories(noOffice);
  struct SCase {
    const char* what;
    bool officeInstalled;
    const wchar_t* stored;  // null: none stored
    const wchar_t* registered;  // null: nothing registered
    int mode;
    const wchar_t* storedAfter;
  };
  // Registered applications vary between the rows without changing the outcome: version 16 is
  // registered both where the suite is chosen and where the in-memory host is. A stored -1 with
  // the suite present gives mode 1 and stays -1 in the file, while a missing suite leaves "0"
  // behind.
  const SCase cases[] = {
      {"office, none stored, nothing registered", true, nullptr, nullptr, 1, L"absent"},
      {"office, none stored, a 2013 application registered", true, nullptr, L"PowerPoint.Application.15", 1, L"absent"},
      {"office, the in-memory host stored", true, L"0", L"PowerPoint.Application.16", 0, L"0"},
      {"office, the suite stored", true, L"1", nullptr, 1, L"1"},
      {"office, the suite with the editor's folder stored", true, L"2", nullptr, 2, L"2"},
      {"office, -1 stored", true, L"-1", L"PowerPoint.Application.16", 1, L"-1"},
      {"no office, none stored: the in-memory host, kept", false, nullptr, L"PowerPoint.Application.16", 0, L"0"},
      {"no office, the suite stored", false, L"1", nullptr, 0, L"0"},
      {"no office, the in-memory host stored", false, L"0", nullptr, 0, L"0"},
  };
  for (const SCase& c : cases) {
    // Each row starts from no settings file and no registered application, because the previous
    // row may have written either.
    std::filesystem::remove(Home() / "Setting" / "Config.ini");
    if (c.stored != nullptr) GetAppSettings()->WriteString(L"config", L"PPTMode", c.stored);
    SHDeleteKey(HKEY_CLASSES_ROOT, L"PowerPoint.Application");
    if (c.registered != nullptr) Register(c.registered);
    setenv("ORVASHOW_OFFICE_DIR", (c.officeInstalled ? office : noOffice).c_str(), 1);
    EXPECT_EQ(ChooseAndApplyHostMode().mode, c.mode) << c.what;
    // The choice has to agree in three places: the returned value, the program's current mode and
    // the text kept in Config.ini.
    EXPECT_EQ(HostMode(), c.mode) << c.what;
    EXPECT_EQ(StoredMode(), c.storedAfter) << c.what;
  }
}

}  // namespace
}  // namespace orva::test
