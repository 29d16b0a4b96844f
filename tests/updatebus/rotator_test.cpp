// Log file choice by date and size with an injected clock, and the folder's housekeeping.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sys/time.h>

#include "tests/support/program_folder.h"
#include "updatebus/log/time_based_rotator.h"

namespace fs = std::filesystem;
using tandrel::log::TimeBasedRotator;

namespace {

std::chrono::system_clock::time_point LocalDay(int year, int month, int day, int hour = 10) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

class Rotator : public orva::test::ProgramFolderTest {
 protected:
  std::string Dir() const { return (Root() / "logs").string() + "/"; }
  std::unique_ptr<TimeBasedRotator> Make() {
    auto rotator = std::make_unique<TimeBasedRotator>(Dir(), "Tandrel", [this] { return m_now; });
    rotator->SetDaily().SetMaxFileCount(7).SetBackupDir("back/").DisablePid().SetMaxFileSize(100);
    return rotator;
  }
  void Touch(const fs::path& path, int64_t secondsAgo) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
    const timeval now{time(nullptr) - secondsAgo, 0};
    const timeval times[2] = {now, now};
    utimes(path.c_str(), times);
  }
  std::chrono::system_clock::time_point m_now = LocalDay(2024, 3, 5);
};

TEST_F(Rotator, NamesFilesByDayAndCounterWhenFull) {
  auto rotator = Make();
  std::string path;
  ASSERT_TRUE(rotator->NextFile(path, "", 0));
  EXPECT_EQ(path, Dir() + "Tandrel_2024-03-05.log");
  std::ofstream(path) << std::string(100, 'x');  // exactly the limit is full
  rotator->OnClose();
  ASSERT_TRUE(rotator->NextFile(path, "", 0));
  EXPECT_EQ(path, Dir() + "Tandrel_2024-03-05.1.log");
  std::ofstream(path) << std::string(100, 'x');
  rotator->OnClose();
  ASSERT_TRUE(rotator->NextFile(path, "", 0));
  EXPECT_EQ(path, Dir() + "Tandrel_2024-03-05.2.log");
}

TEST_F(Rotator, KeptOpenFileChangesWithTheDayOfTheMonthOnly) {
  auto rotator = Make();
  std::string path, next;
  ASSERT_TRUE(rotator->NextFile(path, "", 0));
  EXPECT_FALSE(rotator->NextFile(next, path, 10));
  m_now = LocalDay(2024, 3, 6);
  ASSERT_TRUE(rotator->NextFile(next, path, 10));
  EXPECT_EQ(next, Dir() + "Tandrel_2024-03-06.log");
  m_now = LocalDay(2024, 4, 6);
  EXPECT_FALSE(rotator->NextFile(path, next, 10));
  EXPECT_TRUE(rotator->NextFile(path, next, 100)) << "a full file always moves on";
}

TEST_F(Rotator, EmptyBaseNameChoosesNothing) {
  TimeBasedRotator rotator(Dir(), "");
  std::string path;
  EXPECT_FALSE(rotator.NextFile(path, "", 0));
}

TEST_F(Rotator, HousekeepingKeepsSevenAndMovesTheRestToBackup) {
  const fs::path logs = Root() / "logs";
  for (int i = 0; i < 10; ++i) Touch(logs / ("Tandrel_2024-03-0" + std::to_string(i) + ".log"), 1000 - i * 10);
  for (int i = 0; i < 9; ++i) Touch(logs / "back" / ("Tandrel_2024-02-0" + std::to_string(i) + ".log"), 5000 - i);
  // Files of other programs, even ones whose path holds the base name, are never touched.
  Touch(logs / "Tandrel-notes.txt", 9000);
  Touch(logs / "other.log", 9000);
  Make()->Housekeep();
  for (int i = 3; i < 10; ++i) EXPECT_TRUE(fs::exists(logs / ("Tandrel_2024-03-0" + std::to_string(i) + ".log")));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(fs::exists(logs / "back" / ("Tandrel_2024-03-0" + std::to_string(i) + ".log")));
  int inBackup = 0;
  for (const auto& entry : fs::directory_iterator(logs / "back")) inBackup += entry.is_regular_file();
  EXPECT_EQ(inBackup, 7);
  EXPECT_TRUE(fs::exists(logs / "Tandrel-notes.txt"));
  EXPECT_TRUE(fs::exists(logs / "other.log"));
}

TEST_F(Rotator, RecognisesOnlyItsOwnNames) {
  auto rotator = Make();
  for (const char* own : {"Tandrel_2024-03-05.log", "Tandrel_2024-03-05.3.log", "Tandrel_2024-03-05-10.log",
                          "Tandrel_2024-03-05.1234.2.log"}) {
    EXPECT_TRUE(rotator->IsOwnFileName(own)) << own;
  }
  for (const char* other : {"Tandrel.db", "MyTandrel_2024-03-05.log", "Tandrel_2024-03-05.log.bak", "x.log"}) {
    EXPECT_FALSE(rotator->IsOwnFileName(other)) << other;
  }
}

}  // namespace
