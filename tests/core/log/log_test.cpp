#include "core/log/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "core/text/program_paths.h"
#include "tests/support/program_folder.h"

namespace {

class CFakeClock : public ILogClock {
 public:
  SLogTime LocalNow() const override { return now; }
  DWORD Tick() const override { return tick; }
  SLogTime now{2016, 12, 5, 9, 7, 3, 4};
  DWORD tick = 0;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

void Dated(CLog& log, const wchar_t* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  log.WriteDated(format, arguments);
  va_end(arguments);
}

void Timed(CLog& log, const wchar_t* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  log.WriteTimed(format, arguments);
  va_end(arguments);
}

class LogTest : public orva::test::ProgramFolderTest {
 protected:
  std::filesystem::path LocalFile(const char* date) const { return Home() / "log/local" / (std::string("L") + date + ".log"); }
  CFakeClock clock;
};

TEST_F(LogTest, DatedLineHasTheStampAndGoesToTheDaysFileInUtf8) {
  CLog log(L"log\\local", L"L", clock);
  EXPECT_EQ(log.GetFileName(), FromFsPath(LocalFile("2016-12-05")));
  Dated(log, L"CMainFrame::OnCreate %s %d%%", L"\u8bfe\u4ef6", 5);
  Dated(log, L"%s", L"100% sure");  // a percent sign in an argument stays
  EXPECT_EQ(ReadFile(LocalFile("2016-12-05")),
            "12/05 09:07:03::04 CMainFrame::OnCreate \xE8\xAF\xBE\xE4\xBB\xB6 5%\r\n"
            "12/05 09:07:03::04 100% sure\r\n");
}

TEST_F(LogTest, MidnightStartsTheNextDaysFile) {
  CLog log(L"log\\local", L"L", clock);
  clock.now = {2016, 12, 31, 23, 59, 59, 999};
  Dated(log, L"before");
  clock.now = {2017, 1, 1, 0, 0, 0, 0};
  Dated(log, L"after");
  EXPECT_EQ(ReadFile(LocalFile("2016-12-31")), "12/31 23:59:59::999 before\r\n");
  EXPECT_EQ(ReadFile(LocalFile("2017-01-01")), "01/01 00:00:00::00 after\r\n");
}

TEST_F(LogTest, LongMessagesAreCutAt25999Characters) {
  CLog log(L"log\\local", L"L", clock);
  const std::wstring message(30000, L'x');
  Dated(log, L"%s", message.c_str());
  const std::string content = ReadFile(LocalFile("2016-12-05"));
  EXPECT_EQ(content, "12/05 09:07:03::04 " + std::string(25999, 'x') + "\r\n");
}

TEST_F(LogTest, TimedLinesWaitUntilTenMinutesPass) {
  CLog log(L"log\\local", L"L", clock);
  Timed(log, L"first");
  EXPECT_FALSE(std::filesystem::exists(LocalFile("2016-12-05")));
  clock.tick = kLogFlushIntervalMs - 1;
  Timed(log, L"second");
  EXPECT_FALSE(std::filesystem::exists(LocalFile("2016-12-05")));
  clock.tick = kLogFlushIntervalMs;
  Timed(log, L"third");  // flushes the older lines, then waits itself
  EXPECT_EQ(ReadFile(LocalFile("2016-12-05")), "09:07:03 first\r\n09:07:03 second\r\n");
  log.Flush();
  EXPECT_EQ(ReadFile(LocalFile("2016-12-05")), "09:07:03 first\r\n09:07:03 second\r\n09:07:03 third\r\n");
}

TEST_F(LogTest, TimedAgeSurvivesTheTickWrap) {
  clock.tick = 0xFFFFFF00u;
  CLog log(L"log\\local", L"L", clock);
  Timed(log, L"old");
  clock.tick = kLogFlushIntervalMs - 0x100;  // 600000 ms later, across the wrap
  Timed(log, L"new");
  EXPECT_EQ(ReadFile(LocalFile("2016-12-05")), "09:07:03 old\r\n");
}

TEST_F(LogTest, FullBufferFlushesBeforeTheLineThatWouldOverflowIt) {
  CLog log(L"log\\local", L"L", clock);
  const std::wstring message(25999, L'y');  // 26010 units a line with stamp and CR LF
  const size_t lineUnits = 9 + message.size() + 2;
  const size_t linesThatFit = kLogBufferUnits / lineUnits;
  for (size_t i = 0; i < linesThatFit; ++i) {
    Timed(log, L"%s", message.c_str());
  }
  EXPECT_FALSE(std::filesystem::exists(LocalFile("2016-12-05")));
  Timed(log, L"%s", message.c_str());
  EXPECT_EQ(ReadFile(LocalFile("2016-12-05")).size(), linesThatFit * lineUnits);
}

TEST_F(LogTest, ChannelsOfTheTableWriteTheirOwnFiles) {
  InitLogs();
  WriteLog(nullptr, kLogChannelTemp, kLogModeDated, L"two");
  WriteLog(nullptr, kLogChannelDebug, kLogModeDated, L"three");
  WriteLog(nullptr, kLogChannelLua, kLogModeDated, L"key:%s,value:%s", L"k", L"v");
  WriteLog(nullptr, 5, kLogModeDated, L"no such channel");
  WriteLog(nullptr, kLogChannelLocal, 3, L"no such mode");
  const std::filesystem::path name = ToFsPath(CLog(L"log\\temp", L"T").GetFileName()).filename();
  for (const char* folder : {"log/temp", "log/debug", "log/lua"}) {
    EXPECT_TRUE(std::filesystem::exists(Home() / folder / name)) << folder;
  }
  EXPECT_NE(ReadFile(Home() / "log/lua" / name).find(" key:k,value:v\r\n"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(Home() / "log/local"));
  EXPECT_TRUE(std::filesystem::is_directory(Home() / "log/server"));
}

TEST_F(LogTest, ConcurrentWritersNeverInterleaveInsideALine) {
  CLog log(L"log\\local", L"L", clock);
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([&log, t] {
      const std::wstring text(500, static_cast<wchar_t>(L'a' + t));
      for (int i = 0; i < 200; ++i) {
        Dated(log, L"%s", text.c_str());
      }
    });
  }
  for (auto& w : writers) w.join();
  std::istringstream lines(ReadFile(LocalFile("2016-12-05")));
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    const std::string body = line.substr(19, 500);
    EXPECT_EQ(body, std::string(500, body[0]));
    EXPECT_EQ(line.size(), 19u + 500 + 1);
  }
  EXPECT_EQ(count, 800);
}

TEST_F(LogTest, RemovedFolderLosesLinesWithoutError) {
  CLog log(L"log\\local", L"L", clock);
  std::filesystem::remove_all(Home() / "log");
  Dated(log, L"lost");
  EXPECT_FALSE(std::filesystem::exists(Home() / "log"));
}

TEST_F(LogTest, BufferedChannelIsFlushedAtExit) {
  EXPECT_EXIT(
      {
        InitLogs();
        WriteLog(nullptr, kLogChannelLocal, kLogModeTimed, L"kept at exit");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  std::string all;
  for (const auto& entry : std::filesystem::directory_iterator(Home() / "log/local")) {
    all += ReadFile(entry.path());
  }
  EXPECT_NE(all.find("kept at exit\r\n"), std::string::npos);
}

TEST_F(LogTest, NamedFileGetsShortStampAndLineFeed) {
  const std::filesystem::path file = Home() / "named.txt";
  WriteLog(FromFsPath(file).c_str(), 99, 99, L"%s", L"x");
  const std::string content = ReadFile(file);
  ASSERT_FALSE(content.empty());
  EXPECT_EQ(content.substr(content.size() - 3), ",x\n");
}

}  // namespace
