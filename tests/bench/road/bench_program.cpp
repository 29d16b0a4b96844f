#include "tests/bench/road/bench_program.h"

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/program_folder.h"
#include "tests/unowrap/own_office.h"
// Last: the X headers define short macro names.
#include "tests/road/x_desk.h"

namespace orva::test::bench {

namespace fs = std::filesystem;

void UseOfficeHost(const fs::path& home) {
  // Links that point where the run folder is from anywhere: the folder may be named relative to here.
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::absolute(RunFolder()))) {
    if (entry.path().filename() != "Setting") fs::create_symlink(entry.path(), home / entry.path().filename());
  }
  std::string profile = "\xFF\xFE";
  for (char c : std::string("[config]\r\nPPTMode=1\r\n")) profile += std::string{c, '\0'};
  std::ofstream(home / "Setting" / "Config.ini", std::ios::binary | std::ios::trunc) << profile;
}

fs::path OwnCopy(const fs::path& deck, const fs::path& world) {
  const fs::path copy = world / deck.filename();
  fs::copy_file(deck, copy, fs::copy_options::overwrite_existing);
  return copy;
}

namespace {

// The processes the process started, and theirs, from /proc.
std::vector<pid_t> DescendantsOf(pid_t parent) {
  std::vector<pid_t> found;
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc", ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // "pid (name) state ppid ...": the name may hold blanks, so the fields are read after its closing bracket.
    const std::string stat = ProcessRecordOf(std::stoi(name), "stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent) {
      found.push_back(std::stoi(name));
    }
  }
  for (size_t i = 0, known = found.size(); i < known; ++i) {
    for (pid_t grandchild : DescendantsOf(found[i])) found.push_back(grandchild);
  }
  return found;
}

}  // namespace

void EndProgram(CChildProcess& program) {
  // The sibling programs it started (the video player's helper ...) would outlive it and keep its output open, and
  // the wait for its end would never return.
  const std::vector<pid_t> started = DescendantsOf(program.Pid());
  for (pid_t office : OfficePidsOf(program.Pid())) kill(office, SIGKILL);
  kill(program.Pid(), SIGKILL);
  for (pid_t child : started) kill(child, SIGKILL);
  program.Wait();
}

bool PutTheCourseGuideAway(road::CXDesk& desk) {
  // Skins/Guide/skin.xml: the notice's two 120-wide buttons inside insets of 24 and 16, 16 apart, "later" the first;
  // the column's "later" in its 890x680 header.
  constexpr int kNoticeLaterFromRight = 24 + 120 + 16 + 60, kNoticeButtonsFromBottom = 16 + 18;
  constexpr int kColumnWidth = 890, kColumnHeight = 680, kColumnLaterFromRight = 52, kHeaderMiddle = 26;
  const std::chrono::milliseconds glance{0};
  for (int attempt = 0; attempt < 3; ++attempt) {
    const Window guide = desk.WaitForWindow("GuideDialog", glance);
    if (guide == None) return true;
    const road::SWindowBox box = desk.BoxOf(guide);
    desk.ClickAt(box.x + box.width - kNoticeLaterFromRight, box.y + box.height - kNoticeButtonsFromBottom);
    if (desk.WaitForGone(guide, std::chrono::seconds(2))) return true;
    if (box.height >= kColumnHeight) {
      desk.ClickAt(box.x + (box.width - kColumnWidth) / 2 + kColumnWidth - kColumnLaterFromRight,
                   box.y + (box.height - kColumnHeight) / 2 + kHeaderMiddle);
      if (desk.WaitForGone(guide, std::chrono::seconds(2))) return true;
    }
  }
  return desk.WaitForWindow("GuideDialog", glance) == None;
}

}  // namespace orva::test::bench
