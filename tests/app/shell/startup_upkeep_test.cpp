#include "app/shell/startup_upkeep.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "app/services/presentation_id.h"
#include "app/settings/app_settings.h"
#include "app/settings/json_config.h"
#include "app/shell/pavlet_app.h"
#include "cloud/statistics/statistics.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/helpers/lunar_calendar.h"
#include "core/system/registry_text.h"
#include "platform/gfx/gdi.h"
#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/utf8.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/support/cloudsim/statistics_module.h"
#include "tests/support/event_bus_frame.h"
#include "tests/support/event_catcher.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

std::optional<DWORD> StoredId() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, L"Pavlet", 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  DWORD value = 0, type = 0, size = sizeof value;
  LONG result = RegQueryValueEx(key, L"PPTID", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS || type != REG_DWORD) return std::nullopt;
  return value;
}

void StoreId(DWORD value, DWORD type = REG_DWORD) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, L"Pavlet", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueEx(key, L"PPTID", 0, type, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

void MakeProtocolKey() { ASSERT_TRUE(WriteRegistryKey(HKEY_CLASSES_ROOT, L"Pavlet", {})); }

class PresentationIdTest : public ProgramFolderTest {
 protected:
  CPavletApp m_app;
  const uint32_t m_machineId = ReducePresentationId(MachineTextCrc());
};

TEST_F(PresentationIdTest, AStoredIdBelowTheLimitIsKeptAndAnyOtherIsMadeFromTheMachine) {
  struct Case {
    std::optional<DWORD> stored;
    DWORD type;
    uint32_t expected;
  } cases[] = {
      {std::nullopt, REG_DWORD, m_machineId}, {12345, REG_DWORD, 12345},         {0, REG_DWORD, 0},
      {2147483646, REG_DWORD, 2147483646},    {2147483647, REG_DWORD, m_machineId}, {0xFFFFFFFF, REG_DWORD, m_machineId},
      {77, REG_SZ, m_machineId},
  };
  for (const Case& c : cases) {
    SHDeleteKey(HKEY_CLASSES_ROOT, L"Pavlet");
    MakeProtocolKey();
    if (c.stored) StoreId(*c.stored, c.type);
    m_app.m_nPPTID = 999;
    EXPECT_EQ(LoadOrCreatePPTID(&m_app), 1);
    EXPECT_EQ(m_app.m_nPPTID, c.expected) << c.stored.value_or(0xDEAD);
    EXPECT_EQ(StoredId(), c.expected) << "what start-up uses is what is stored";
  }
}

TEST_F(PresentationIdTest, WithoutTheProtocolKeyTheIdIsUsedButNotStored) {
  EXPECT_EQ(LoadOrCreatePPTID(&m_app), 1);
  EXPECT_EQ(m_app.m_nPPTID, m_machineId);
  HKEY key = nullptr;
  EXPECT_NE(RegOpenKeyEx(HKEY_CLASSES_ROOT, L"Pavlet", 0, KEY_READ, &key), ERROR_SUCCESS) << "the key is not made";
}

TEST_F(PresentationIdTest, ANewIdFromAGuidIsInRangeStoredAndAnnounced) {
  CEventBusFrame frame;
  CEventCatcher announced(event_id::kPresentationIdChanged);
  MakeProtocolKey();
  EXPECT_EQ(GeneratePPTIDByGUID(&m_app), 1);
  ASSERT_EQ(announced.seen.size(), 1u);
  EXPECT_EQ(announced.seen[0].first, 1);
  EXPECT_EQ(announced.seen[0].second, 0);
  const uint32_t first = m_app.m_nPPTID;
  EXPECT_LT(first, 2147483647u);
  EXPECT_EQ(StoredId(), first);
  EXPECT_EQ(GeneratePPTIDByGUID(&m_app), 1);
  EXPECT_NE(m_app.m_nPPTID, first) << "every GUID is new";
}

TEST_F(PresentationIdTest, TheRandomRenewalDividesTheMachineCrcByADrawnDivisor) {
  MakeProtocolKey();
  const uint32_t crc = MachineTextCrc();
  std::vector<int> draws{0, 300, 1207};  // 0 and multiples of 100 are drawn again: the divisor is 7
  auto next = [&draws] {
    int draw = draws.front();
    draws.erase(draws.begin());
    return draw;
  };
  EXPECT_EQ(GeneratePPTIDByRandomMod(&m_app, next), crc >= 7 ? 1 : 0);
  EXPECT_EQ(m_app.m_nPPTID, crc / 7);
  EXPECT_EQ(StoredId(), crc / 7);

  m_app.m_nPPTID = 5;
  StoreId(5);
  const bool tooLarge = crc >= 2147483645u;
  EXPECT_EQ(GeneratePPTIDByRandomMod(&m_app, [] { return 101; }), tooLarge ? 0 : 1);
  EXPECT_EQ(m_app.m_nPPTID, tooLarge ? 5u : crc) << "a divisor of 1 cannot bring a large CRC into range";
  EXPECT_EQ(StoredId(), tooLarge ? 5u : crc);
}

LunarDate Day(int year, int month, int day) {
  LunarDate date;
  date.year = year;
  date.month = month;
  date.day = day;
  return date;
}

TEST(HolidayIconTest, TheLunarFestivalsComeFirstThenTheDaysOfTheCommonCalendar) {
  struct Case {
    LunarDate day;
    const wchar_t* icon;
  } cases[] = {
      {Day(2024, 8, 10), L"TanabataFestival.ico"},  {Day(2024, 9, 17), L"MidAutumnFestival.ico"},
      {Day(2020, 10, 1), L"MidAutumnFestival.ico"}, {Day(2020, 10, 2), L"NationalDay.ico"},
      {Day(2024, 8, 1), L"ArmyDay.ico"},            {Day(2024, 9, 10), L"TeacherDay.ico"},
      {Day(2024, 10, 7), L"NationalDay.ico"},       {Day(2024, 10, 8), L"Pavlet.ico"},
      {Day(2024, 12, 25), L"Christmas.ico"},        {Day(2024, 3, 5), L"Pavlet.ico"},
      {Day(2100, 10, 1), L"NationalDay.ico"},       {Day(2100, 12, 26), L"Pavlet.ico"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseHolidayIconFile(c.day), c.icon) << c.day.year << "-" << c.day.month << "-" << c.day.day;
  }
}

TEST(HolidayIconTest, EveryIconOfTheTableShipsAndLoads) {
  for (const char* name : {"Pavlet.ico", "TanabataFestival.ico", "MidAutumnFestival.ico", "ArmyDay.ico",
                           "TeacherDay.ico", "NationalDay.ico", "Christmas.ico"}) {
    const std::wstring path = win::FromUtf8((RunFolder() / "Skins" / "HolidayIcon" / name).string());
    HANDLE icon = LoadImageW(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE);
    EXPECT_NE(icon, nullptr) << name;
    if (icon) DestroyIcon(static_cast<HICON>(icon));
  }
}

class HolidayShortcutTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    std::filesystem::create_directories(Desktop());
    setenv("XDG_DESKTOP_DIR", Desktop().c_str(), 1);
    WriteEntry("orvashow.desktop", "\"" + (Home() / "Orvashow").string() + "\" %u");
    WriteEntry("other.desktop", "/usr/bin/other %u");
  }
  void TearDown() override {
    unsetenv("XDG_DESKTOP_DIR");
    ProgramFolderTest::TearDown();
  }
  std::filesystem::path Desktop() const { return Root() / "Desktop"; }
  void WriteEntry(const std::string& name, const std::string& exec) {
    std::ofstream(Desktop() / name) << "[Desktop Entry]\nType=Application\nName=X\nExec=" << exec << "\nIcon=old\n";
  }
  std::string IconOf(const std::string& name) const {
    std::ifstream in(Desktop() / name);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("Icon=", 0) == 0) return line.substr(5);
    }
    return {};
  }
};

TEST_F(HolidayShortcutTest, ANewHolidayIconReachesTheProgramsDesktopEntriesOnce) {
  const std::string christmas = (Home() / "Skins" / "HolidayIcon" / "Christmas.ico").string();
  CPavletApp first;
  EXPECT_EQ(SetHolidayIconFor(&first, Day(2024, 12, 25)), 1);
  EXPECT_EQ(first.m_bIconChanged, 1);
  EXPECT_EQ(GetAppSettings()->ReadString(setting::kIcon), L"Christmas.ico");
  EXPECT_EQ(IconOf("orvashow.desktop"), christmas);
  EXPECT_EQ(IconOf("other.desktop"), "old") << "an entry of another program";

  WriteEntry("orvashow.desktop", (Home() / "Orvashow").string());
  CPavletApp second;
  EXPECT_EQ(SetHolidayIconFor(&second, Day(2024, 12, 25)), 1);
  EXPECT_EQ(second.m_bIconChanged, 0) << "the icon already applied";
  EXPECT_EQ(IconOf("orvashow.desktop"), "old") << "no entry is touched again";

  CPavletApp third;
  SetHolidayIconFor(&third, Day(2024, 12, 26));
  EXPECT_EQ(third.m_bIconChanged, 1);
  EXPECT_EQ(GetAppSettings()->ReadString(setting::kIcon), L"Pavlet.ico");
  EXPECT_EQ(IconOf("orvashow.desktop"), (Home() / "Skins" / "HolidayIcon" / "Pavlet.ico").string());
}

TEST_F(HolidayShortcutTest, WithoutADesktopNothingIsWalked) {
  setenv("XDG_DESKTOP_DIR", (Root() / "none").c_str(), 1);
  EXPECT_EQ(UpdateDesktopShortcutIcons(L"/x.ico"), 0);
}

class TibetanFontTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    setenv("XDG_DATA_HOME", (Root() / "data").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    ProgramFolderTest::TearDown();
  }
  std::optional<std::wstring> FontValue() {
    return ReadRegistryText(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts",
                            L"珠穆朗玛—乌金苏通体", 1024);
  }
};

TEST_F(TibetanFontTest, TheShippedFontIsCopiedToTheUsersFontsAndRegisteredOnce) {
  EXPECT_EQ(GetWindowsFontsDir(), win::FromUtf8((Root() / "data" / "fonts").string() + "/"));
  EXPECT_EQ(InstallTibetanFont(), 0) << "nothing shipped to copy";
  EXPECT_EQ(FontValue(), std::nullopt);

  std::filesystem::create_directories(Home() / "bin");
  std::filesystem::copy_file(RunFolder() / "bin" / "Qomolangma-UchenSutung.ttf",
                             Home() / "bin" / "Qomolangma-UchenSutung.ttf");
  EXPECT_EQ(InstallTibetanFont(), 1);
  EXPECT_TRUE(std::filesystem::exists(Root() / "data" / "fonts" / "Qomolangma-UchenSutung.ttf"));
  EXPECT_EQ(FontValue(), L"Qomolangma-UchenSutung.ttf");
  EXPECT_EQ(InstallTibetanFont(), 0) << "already installed";
}

TEST_F(ProgramFolderTest, AnAutomationClassThatIsInPlaceNeedsNoRepair) {
  ASSERT_TRUE(WriteRegistryKey(HKEY_CURRENT_USER, L"Software\\Classes\\TypeLib\\{91493440-5A91-11CF-8700-00AA0060263B}\\2.c",
                               {{nullptr, L"stale"}}));
  EXPECT_EQ(RepairPowerPointAutomation(), 1);
  HKEY key = nullptr;
  EXPECT_NE(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\Classes\\TypeLib\\{91493440-5A91-11CF-8700-00AA0060263B}", 0,
                         KEY_READ, &key),
            ERROR_SUCCESS)
      << "the user's copies of the type libraries go";
}

class DailyReportTest : public CloudEngineTest {
 protected:
  void SetUp() override {
    CloudEngineTest::SetUp();
    m_server.Add(std::make_unique<cloudsim::StatisticsModule>());
    PlatformHosts().statisticsHost = ServerHost();
  }
  std::vector<std::string> Bodies() const {
    std::vector<std::string> bodies;
    for (const auto& request : m_server.RequestsTo(cloudsim::StatisticsModule::kEventPath)) {
      bodies.push_back(request.body);
    }
    return bodies;
  }
};

TEST_F(DailyReportTest, TheUsageReportGoesOutOncePerDay) {
  ASSERT_TRUE(GetAppSettings()->WriteInt(setting::kLanguageItem, 1));
  SendDailyUsageReport();
  ASSERT_TRUE(PumpUntilDelivered(2));
  std::vector<std::string> bodies = Bodies();
  ASSERT_EQ(bodies.size(), 2u);
  // The two records travel side by side: either may arrive first.
  const std::string& report = bodies[0].find("\"eventId\":1000") != std::string::npos ? bodies[0] : bodies[1];
  const std::string& second = &report == &bodies[0] ? bodies[1] : bodies[0];
  EXPECT_NE(report.find("\"eventId\":1000"), std::string::npos) << report;
  EXPECT_NE(report.find("\"lang\":\"1\""), std::string::npos) << report;
  EXPECT_NE(report.find("x64\""), std::string::npos) << report;
  EXPECT_NE(report.find("\"resolution\":\""), std::string::npos) << report;
  EXPECT_NE(second.find("\"eventId\":1002"), std::string::npos) << second;

  time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  CJsonConfig* store = CJsonConfig::GetInstance();
  EXPECT_EQ(store->GetInt(L"SendLan", L"Year", 0), local.tm_year + 1900);
  EXPECT_EQ(store->GetInt(L"SendLan", L"Month", 0), local.tm_mon + 1);
  EXPECT_EQ(store->GetInt(L"SendLan", L"Day", 0), local.tm_mday);

  SendDailyUsageReport();
  CStatistics::GetInstance()->ReportEvent(1003);  // a marker: whatever the second start sent arrives before it
  ASSERT_TRUE(PumpUntilDelivered(3));
  bodies = Bodies();
  EXPECT_EQ(bodies.size(), 3u) << "the second start of the day sends nothing";
  EXPECT_NE(bodies.back().find("\"eventId\":1003"), std::string::npos);
}

}  // namespace
}  // namespace orva::test
