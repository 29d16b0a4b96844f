/*
 * Finds the offices a given process started by reading the command lines under /proc, and gives
 * the tests their process ids, their number and their private folder. One scan picks out the
 * matching processes and splits their arguments; the other lookups are built on it. Nothing is
 * kept between calls, so a caller can ask again until an office has appeared or gone. The fixture
 * clears the environment variables that would send the library to the shared office or to another
 * office folder.
 */
#include "own_office.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace orva::test {
namespace {

// The arguments of every office process started by `caller`.
std::vector<std::pair<pid_t, std::vector<std::string>>> OfficesOf(pid_t caller) {
  // The closing underscore keeps ids apart: the mark for 12 is "orvashow_12_", which does not
  // occur in "orvashow_123_".
  const std::string mark = "orvashow_" + std::to_string(caller) + "_";
  std::vector<std::pair<pid_t, std::vector<std::string>>> offices;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    // Names that are no number, such as "self", become 0, and /proc/0 does not exist. Their record
    // is empty and they are skipped before stoi below, which would throw on them.
    const std::string line = ProcessRecordOf(std::atoi(entry.path().filename().c_str()), "cmdline");
    if (line.find("soffice") == std::string::npos || line.find(mark) == std::string::npos) {
      continue;
    }
    std::vector<std::string> arguments;
    // Arguments are separated by zero bytes. For "a\0b\0" the starts are 0 and 2, and 4 ends the
    // loop, so the last zero byte adds no empty argument.
    for (size_t start = 0; start < line.size();) {
      size_t end = line.find('\0', start);
      end = end == std::string::npos ? line.size() : end;
      arguments.push_back(line.substr(start, end - start));
      start = end + 1;
    }
    offices.emplace_back(static_cast<pid_t>(std::stoi(entry.path().filename().string())), std::move(arguments));
  }
  return offices;
}

}  // namespace

// Copying the stream's buffer stops short where a stream iterator would throw.
std::string ProcessRecordOf(pid_t process, const char* name) {
  std::ifstream in("/proc/" + std::to_string(process) + "/" + name, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  return text.str();
}

std::vector<pid_t> OfficePidsOf(pid_t caller) {
  std::vector<pid_t> pids;
  for (const auto& office : OfficesOf(caller)) {
    pids.push_back(office.first);
  }
  return pids;
}

std::filesystem::path OfficeFolderOf(pid_t caller) {
  const std::string profile = "-env:UserInstallation=file://";
  for (const auto& office : OfficesOf(caller)) {
    for (const auto& argument : office.second) {
      if (argument.rfind(profile, 0) == 0) {
        return std::filesystem::path(argument.substr(profile.size())).parent_path();
      }
    }
  }
  return {};
}

std::vector<pid_t> OwnOfficePids() { return OfficePidsOf(getpid()); }

int OwnOfficeProcesses() { return static_cast<int>(OwnOfficePids().size()); }

void OwnOfficeTest::SetUp() {
  unsetenv("ORVASHOW_OFFICE_PIPE");
  unsetenv("ORVASHOW_OFFICE_DIR");
}

// A test may have set a folder without an office; left in place, it would reach whatever runs next
// in this process.
void OwnOfficeTest::TearDown() { unsetenv("ORVASHOW_OFFICE_DIR"); }

}  // namespace orva::test
