// The log line format and the two log-site conventions.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "updatebus/log/log_line.h"

using namespace tandrel::log;

namespace {

struct LineCase {
  int32_t level;
  int32_t pid;
  uint32_t tid;
  const char* file;
  int32_t line;
  const char* message;
  const char* expected;
};

TEST(LogLine, FollowsTheFormat) {
  const char* time = "2024-03-05 14:07:09.042";
  const LineCase cases[] = {
      {1, 1234, 88, "C:\\src\\ServerDatabase.cpp", 120, "record added",
       "[info ][2024-03-05 14:07:09.042][pid: 1234][tid:   88][ServerDatabase.cpp:120] record added\n"},
      {0, 1, 2, "a.cpp", 1, "x", "[debug][2024-03-05 14:07:09.042][pid:    1][tid:    2][a.cpp:1] x\n"},
      {2, 1, 2, "src/dir/b.cpp", 3, "w", "[warn ][2024-03-05 14:07:09.042][pid:    1][tid:    2][src/dir/b.cpp:3] w\n"},
      {3, 1, 123456, "c.cpp", 4, "e\n", "[error][2024-03-05 14:07:09.042][pid:    1][tid:123456][c.cpp:4] e\n"},
      {4, 1, 2, "d.cpp", 5, "", "[criti][2024-03-05 14:07:09.042][pid:    1][tid:    2][d.cpp:5] \n"},
      {7, 1, 2, "d.cpp", 5, "m", "[criti][2024-03-05 14:07:09.042][pid:    1][tid:    2][d.cpp:5] m\n"},
      {-1, 1, 2, "d.cpp", 5, "m", "[criti][2024-03-05 14:07:09.042][pid:    1][tid:    2][d.cpp:5] m\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatLogLine(c.level, time, c.pid, c.tid, c.file, c.line, c.message), c.expected) << c.message;
  }
}

TEST(LogLine, TimeTextIsLocalWithMilliseconds) {
  std::tm local{};
  local.tm_year = 2024 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 4;
  local.tm_min = 7;
  local.tm_sec = 9;
  local.tm_isdst = -1;
  const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(42);
  EXPECT_EQ(FormatTimeText(when), "2024-03-05 04:07:09.042");
}

}  // namespace
