// The usage reporter against the loopback statistics service, through the
// real engine: the records it sends, the session and run times, the exit
// record that waits in a file for the next start, and the device id.
#include "cloud/statistics/statistics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "app/settings/app_settings.h"
#include "cloud/decode/courseware_list_decoders.h"
#include "cloud/statistics/statistics_cache.h"
#include "core/files/file_helpers.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/support/cloudsim/statistics_module.h"

namespace {

using orva::test::PumpUntil;
using orva::test::cloudsim::RecordedRequest;
using orva::test::cloudsim::StatisticsModule;

SAdapterInfo Adapter(const char* description, int type, bool physical, std::vector<uint8_t> mac, const char* ip) {
  SAdapterInfo adapter;
  adapter.description = description;
  adapter.type = type;
  adapter.physical = physical;
  adapter.hardwareAddress = std::move(mac);
  adapter.ipAddress = ip;
  return adapter;
}

const SAdapterInfo kWired =
    Adapter("eth0", kAdapterTypeEthernet, true, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}, "192.168.1.5");

std::string Record(const std::string& members) { return "data={" + members + "}\n"; }

class StatisticsTest : public orva::test::CloudEngineTest {
 protected:
  void SetUp() override {
    CloudEngineTest::SetUp();
    m_server.Add(std::make_unique<StatisticsModule>());
    PlatformHosts().statisticsHost = ServerHost();
    WriteProgramFile("Version.dat", std::string("6.2.1") + '\0' + "padding");
    m_statistics = MakeStatistics();
  }

  std::unique_ptr<CStatistics> MakeStatistics() {
    auto statistics = std::make_unique<CStatistics>();
    statistics->SetClock([this] { return m_now; });
    statistics->SetAdapterSource([this] { return m_adapters; });
    return statistics;
  }
  void WriteProgramFile(const std::string& relative, const std::string& content) {
    std::filesystem::create_directories((Home() / relative).parent_path());
    std::ofstream(Home() / relative, std::ios::binary) << content;
  }
  std::vector<RecordedRequest> Events() const { return m_server.RequestsTo(StatisticsModule::kEventPath); }
  // Waits for `count` records and for the engine to hand their replies over.
  std::vector<std::string> WaitForBodies(size_t count) {
    EXPECT_TRUE(PumpUntilDelivered(static_cast<int>(count)));
    std::vector<std::string> bodies;
    for (const RecordedRequest& request : Events()) {
      bodies.push_back(request.body);
    }
    EXPECT_EQ(bodies.size(), count);
    return bodies;
  }
  std::vector<std::wstring> CachedFiles() const {
    std::vector<std::wstring> files;
    ListFilesInFolder(files, StatisticsCacheFolder(), L"txt");
    return files;
  }

  int64_t m_now = 1'765'000'000;
  std::vector<SAdapterInfo> m_adapters{kWired};
  std::unique_ptr<CStatistics> m_statistics;
};

TEST_F(StatisticsTest, ARecordCarriesDeviceVersionChannelAndUserAsOneFormLine) {
  ASSERT_EQ(m_statistics->Init(), 1);
  m_statistics->SetUserId(42);
  m_statistics->ReportEvent(1101);
  ASSERT_EQ(WaitForBodies(1).at(0),
            Record(R"("channel":"Orvane","eventId":1101,"mac":"001A2B3C4D5E","params":[],"userId":42,"ver":0,)"
                   R"("versionCode":"6.2.1")"));
  const RecordedRequest request = Events().at(0);
  EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded; charset=UTF-8");
  EXPECT_EQ(request.Header("Authorization"), "");

  // Parameters are text members of the record; the characters that would cut
  // or change a form value are escaped, every other byte goes as it is.
  const StatisticsParameters parameters{{"title", "细胞 & 100%+"}, {"userId", "7"}};
  m_statistics->ReportEvent(1102, &parameters);
  m_statistics->PostEventData(L"open", 0);
  m_statistics->PostEventData(L"close", 9);
  const std::vector<std::string> bodies = WaitForBodies(4);
  EXPECT_NE(std::find(bodies.begin(), bodies.end(),
                      Record(R"("channel":"Orvane","eventId":1102,"mac":"001A2B3C4D5E","params":[],)"
                             R"("title":"细胞 %26 100%25%2B","userId":"7","ver":0,"versionCode":"6.2.1")")),
            bodies.end());
  for (const char* expected : {R"("eventId":"open","mac":"001A2B3C4D5E","params":[],"userId":42,)",
                               R"("eventId":"close","mac":"001A2B3C4D5E","params":[],"userId":9,)"}) {
    EXPECT_EQ(std::count_if(bodies.begin(), bodies.end(),
                            [&](const std::string& body) { return body.find(expected) != std::string::npos; }),
              1)
        << expected;
  }
}

TEST_F(StatisticsTest, OnlyAnEndedSessionReportsItsSeconds) {
  struct SStep {
    int32_t eventId;
    int64_t at;  // seconds after the start
  };
  struct SCase {
    const char* name;
    std::vector<SStep> steps;
    const char* endTime;  // "time" of the 1202 record; null: none
  };
  const SCase cases[] = {
      {"end without a start", {{1202, 30}}, nullptr},
      {"two minutes", {{1201, 10}, {1202, 130}}, "120"},
      {"a second start changes nothing", {{1201, 0}, {1201, 50}, {1202, 120}}, "120"},
      {"six significant digits", {{1201, 0}, {1202, 1234567}}, "1.23457e%2B06"},
  };
  for (const SCase& c : cases) {
    m_server.ClearRequests();
    Deliveries() = 0;
    auto statistics = MakeStatistics();
    const int64_t start = m_now;
    statistics->Init();
    for (const SStep& step : c.steps) {
      m_now = start + step.at;
      statistics->ReportEvent(step.eventId);
    }
    const std::vector<std::string> bodies = WaitForBodies(c.steps.size());
    const auto end = std::find_if(bodies.begin(), bodies.end(), [](const std::string& body) {
      return body.find("\"eventId\":1202") != std::string::npos;
    });
    ASSERT_NE(end, bodies.end()) << c.name;
    const std::string time = c.endTime != nullptr ? std::string("\"time\":\"") + c.endTime + "\"" : "";
    if (c.endTime != nullptr) {
      EXPECT_NE(end->find(time), std::string::npos) << c.name << ": " << *end;
    } else {
      EXPECT_EQ(end->find("\"time\""), std::string::npos) << c.name << ": " << *end;
    }
    for (const std::string& body : bodies) {
      if (body.find("\"eventId\":1201") != std::string::npos) {
        EXPECT_EQ(body.find("\"time\""), std::string::npos) << c.name;
      }
    }
  }
}

TEST_F(StatisticsTest, TheExitRecordWaitsInAFileAndTheNextStartSendsIt) {
  m_statistics->Init();
  m_statistics->SetUserId(42);
  m_now += 3600;
  m_statistics->ReportEvent(CStatistics::kEventExit);
  // A second exit in the same second replaces the first file.
  m_statistics->SetUserId(43);
  m_statistics->ReportEvent(CStatistics::kEventExit);

  const std::vector<std::wstring> files = CachedFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(GetFileNameFromPath(files[0]), StatisticsCacheFileName(m_now));
  const std::string exitRecord =
      Record(R"("channel":"Orvane","eventId":1011,"mac":"001A2B3C4D5E","params":[],"time":"3600","userId":43,)"
             R"("ver":0,"versionCode":"6.2.1")");
  EXPECT_EQ(ReadWholeFile(files[0], true), exitRecord);
  // Nothing went out for it: the next record is the only one the service sees.
  m_statistics->ReportEvent(1101);
  ASSERT_NE(WaitForBodies(1).at(0).find("\"eventId\":1101"), std::string::npos);

  auto nextStart = MakeStatistics();
  ASSERT_EQ(nextStart->Init(), 1);
  const std::vector<std::string> bodies = WaitForBodies(2);
  EXPECT_EQ(bodies.at(1), exitRecord);
  EXPECT_TRUE(CachedFiles().empty());
}

TEST_F(StatisticsTest, TheDeviceIsTheAdapterAddressOrAKeyMadeOnceForThisInstallation) {
  const SAdapterInfo pciWithoutAddress = Adapter("PCI bridge", 0, false, {0xAA, 0, 0, 0, 0, 0x01}, "");
  const SAdapterInfo wireless =
      Adapter("wlan0", kAdapterTypeWireless, true, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60}, "10.0.0.7");
  struct SCase {
    std::vector<SAdapterInfo> adapters;
    std::wstring deviceId;
  };
  const SCase cases[] = {
      {{kWired}, L"001A2B3C4D5E"},
      {{pciWithoutAddress}, L"AA0000000001"},
      {{pciWithoutAddress, wireless}, L"10-20-30-40-50-60"},  // the physical list wins
  };
  for (const SCase& c : cases) {
    m_adapters = c.adapters;
    auto statistics = MakeStatistics();
    statistics->Init();
    EXPECT_EQ(statistics->Identity().deviceId, c.deviceId);
  }
  EXPECT_EQ(GetAppSettings()->ReadString(setting::kStatisticsKey), L"");

  m_adapters.clear();
  m_statistics->Init();
  const std::wstring key = m_statistics->Identity().deviceId;
  EXPECT_TRUE(std::regex_match(WideToUtf8(key),
                               std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})")))
      << WideToUtf8(key);
  EXPECT_EQ(GetAppSettings()->ReadString(setting::kStatisticsKey), key);
  auto nextStart = MakeStatistics();
  nextStart->Init();
  EXPECT_EQ(nextStart->Identity().deviceId, key);
}

TEST_F(StatisticsTest, TheChannelComesFromTheSkinsChannelFileUnlessItNamesNone) {
  struct SCase {
    const char* file;
    std::wstring channel;
  };
  const SCase cases[] = {
      {"[CHANNEL]\r\nname=SchoolEdition\r\n", L"SchoolEdition"},
      {"[CHANNEL]\r\nname=\r\n", L"Orvane"},
      {"[OTHER]\r\nname=Elsewhere\r\n", L"Orvane"},
  };
  for (const SCase& c : cases) {
    WriteProgramFile("Skins/Config/config.int", c.file);
    auto statistics = MakeStatistics();
    ASSERT_EQ(statistics->Init(), 1);
    EXPECT_EQ(statistics->Identity().channel, c.channel) << c.file;
  }
}

TEST_F(StatisticsTest, WithoutAVersionFileInitFailsAfterTheDeviceAndTheCachedRecords) {
  std::filesystem::remove(Home() / "Version.dat");
  WriteProgramFile("Skins/Config/config.int", "[CHANNEL]\r\nname=SchoolEdition\r\n");
  ASSERT_TRUE(CacheStatisticsRecord(Record(R"("eventId":1011)"), m_now - 86400));

  EXPECT_EQ(m_statistics->Init(), 0);
  EXPECT_EQ(m_statistics->Identity().deviceId, L"001A2B3C4D5E");
  EXPECT_EQ(m_statistics->Identity().version, L"");
  EXPECT_EQ(m_statistics->Identity().channel, L"Orvane");
  EXPECT_EQ(WaitForBodies(1).at(0), Record(R"("eventId":1011)"));
  EXPECT_TRUE(CachedFiles().empty());
}

TEST_F(StatisticsTest, WithoutAnEngineNothingIsSentOrCached) {
  ASSERT_TRUE(CacheStatisticsRecord(Record(R"("eventId":1011)"), m_now - 86400));
  CCloudRequestList::GetInstance()->Attach(nullptr, nullptr);

  EXPECT_EQ(m_statistics->Init(), 1);
  EXPECT_EQ(m_statistics->ReportEvent(1101), 0);
  m_now += 5;
  EXPECT_EQ(m_statistics->ReportEvent(CStatistics::kEventExit), 0);
  m_statistics->PostEventData(L"open", 0);
  EXPECT_EQ(CachedFiles().size(), 1u) << "the old record stays for a start with an engine";
  EXPECT_TRUE(m_server.Requests().empty());
}

TEST_F(StatisticsTest, AMissingResourceReportReachesTheStatisticsService) {
  const char* answer = R"({"total":1,"items":[{"title":"Cells & Tissue","identifier":"b1"}]})";
  CByteStream stream(64);
  ASSERT_TRUE(ParseCoursewareList(answer, &stream, static_cast<int>(std::strlen(answer))));
  ASSERT_TRUE(PumpUntil([&] { return !m_server.RequestsTo(StatisticsModule::kMissingResourcePath).empty(); }));
  const RecordedRequest report = m_server.RequestsTo(StatisticsModule::kMissingResourcePath).at(0);
  EXPECT_EQ(report.method, "POST");
  EXPECT_EQ(report.body, "missing_resource=[PPT File Url Missing]: Cells %26 Tissue | b1");
  EXPECT_EQ(report.Header("Content-Type"), "application/x-www-form-urlencoded; charset=UTF-8");
}

}  // namespace
