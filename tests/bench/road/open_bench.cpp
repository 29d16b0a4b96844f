// How long a teacher waits from starting the program with a 30-slide
// presentation to its first slide in the program's window with the office as
// host, against the office's presentation program opening the same file to
// its window, on the same display, one run each. Prints both and their ratio
// (goal <= 1.3). The program's side is done when its office holds the 30
// slides and the program's frame shows; the office's when its window for the
// document is mapped. Runs on the display DISPLAY names under a window
// manager (scripts/bench/road_open.sh gives it one).
//
// The program's own log then tells where its time went: each of its start-up
// steps that the log marks is printed with its time from the exec, and the
// time from the step before.
#include <signal.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/road/office_readback.h"
#include "tests/support/child_process.h"
#include "tests/support/program_folder.h"
// Last: the X headers define short macro names.
#include "tests/road/x_desk.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using orva::test::road::CXDesk;
constexpr std::chrono::seconds kLimit{300};

double Since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

void UseOfficeHost(const fs::path& home) {
  for (const fs::directory_entry& entry : fs::directory_iterator(orva::test::RunFolder())) {
    if (entry.path().filename() != "Setting") fs::create_symlink(entry.path(), home / entry.path().filename());
  }
  std::string profile = "\xFF\xFE";
  for (char c : std::string("[config]\r\nPPTMode=1\r\n")) profile += std::string{c, '\0'};
  std::ofstream(home / "Setting" / "Config.ini", std::ios::binary | std::ios::trunc) << profile;
}

// Each side opens a copy of its own: an office ended at the end of a side leaves its lock on the file it had
// open, and the other side's office would then ask whether to open it read-only.
fs::path OwnCopy(const fs::path& deck, const fs::path& world) {
  const fs::path copy = world / deck.filename();
  fs::copy_file(deck, copy);
  return copy;
}

// The log's steps on the way to the first slide, in the order they come.
constexpr struct {
  const char* mark;
  const char* step;
} kLoggedSteps[] = {
    {"-- InitInstance --", "start-up begins"},
    {"CPPTRedErezadController::New Start", "office started and answering; the empty document begins"},
    {"CPPTRedErezadController::New End", "empty document made"},
    {"CMainFrame::AttachPPTWindow", "its window attached"},
    {"OpenDoc:", "the given file asked for"},
    {"CPPTRedErezadController::Close Start", "empty document closing"},
    {"CPPTRedErezadController::Close End", "empty document closed; the file loads"},
};

// Milliseconds of the day of a dated log line ("12/18 03:21:52::279 text"), -1 for another line.
double LineTimeOfDay(const std::string& line) {
  int month = 0, day = 0, hour = 0, minute = 0, second = 0, milli = 0;
  if (std::sscanf(line.c_str(), "%d/%d %d:%d:%d::%d", &month, &day, &hour, &minute, &second, &milli) != 6) return -1;
  return ((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + milli;
}

double TimeOfDay(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto milli = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
  return ((local.tm_hour * 60.0 + local.tm_min) * 60.0 + local.tm_sec) * 1000.0 + static_cast<double>(milli);
}

void PrintLoggedSteps(const fs::path& home, std::chrono::system_clock::time_point exec, double shownMs) {
  const double execAt = TimeOfDay(exec);
  std::vector<double> at(std::size(kLoggedSteps), -1);
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(home / "log" / "local", ignored)) {
    std::ifstream log(entry.path());
    for (std::string line; std::getline(log, line);) {
      for (size_t i = 0; i < std::size(kLoggedSteps); ++i) {
        if (at[i] < 0 && line.find(kLoggedSteps[i].mark) != std::string::npos) at[i] = LineTimeOfDay(line);
      }
    }
  }
  std::printf("the program's steps, ms from the exec (and from the step before):\n");
  double before = 0;
  for (size_t i = 0; i < std::size(kLoggedSteps); ++i) {
    if (at[i] < 0) continue;
    const double ms = at[i] - execAt;
    std::printf("  %6.0f (%+5.0f)  %s\n", ms, ms - before, kLoggedSteps[i].step);
    before = ms;
  }
  std::printf("  %6.0f (%+5.0f)  30 slides in the office, frame shown\n", shownMs, shownMs - before);
}

double ProgramMs(CXDesk& desk, const fs::path& source) {
  const fs::path world = orva::test::EnterFreshWorld();
  UseOfficeHost(world / "home");
  const fs::path deck = OwnCopy(source, world);
  const auto exec = std::chrono::system_clock::now();
  const Clock::time_point start = Clock::now();
  orva::test::CChildProcess program(orva::test::RunFolder() / "Orvashow", {deck.string()});
  orva::test::road::COfficeReadback office;
  const bool shown = desk.WaitUntil([&] {
    return office.Attach(program.Pid()) && office.SlideCount() == 30 && desk.WaitForWindow("Orvashow", {}) != None;
  }, kLimit);
  const double ms = shown ? Since(start) : -1;
  kill(program.Pid(), SIGTERM);
  program.Wait();
  if (shown) PrintLoggedSteps(world / "home", exec, ms);
  return ms;
}

double OfficeMs(CXDesk& desk, const fs::path& source) {
  const fs::path world = orva::test::EnterFreshWorld();
  const fs::path deck = OwnCopy(source, world);
  const std::string profile = "-env:UserInstallation=file://" + (world / "office-profile").string();
  const Clock::time_point start = Clock::now();
  orva::test::CChildProcess office("/usr/bin/soffice", {"--impress", "--nologo", "--norestore", profile, deck.string()});
  // The office's document window, titled with the file's name once the file is in it.
  const bool shown = desk.WaitForWindow("libreoffice", kLimit, deck.filename().string()) != None;
  const double ms = shown ? Since(start) : -1;
  kill(office.Pid(), SIGTERM);
  office.Wait();
  return ms;
}

}  // namespace

int main() {
  CXDesk desk(fs::temp_directory_path() / "bench-road-open");
  if (!desk.Opened()) {
    std::fprintf(stderr, "no display: run scripts/bench/road_open.sh\n");
    return 1;
  }
  const fs::path deck = fs::path(ORVA_DECKS_DIR) / "thirty.pptx";
  const double program = ProgramMs(desk, deck);
  const double office = OfficeMs(desk, deck);
  if (program < 0 || office < 0) {
    std::fprintf(stderr, "no first slide within %lld s (program %.0f ms, office %.0f ms)\n",
                 static_cast<long long>(kLimit.count()), program, office);
    return 1;
  }
  std::printf("Orvashow with the office host, exec to the first of 30 slides: %.0f ms\n", program);
  std::printf("soffice --impress, exec to its window with the same file:      %.0f ms\n", office);
  std::printf("ratio: %.2fx (goal <= 1.3x)\n", program / office);
  return 0;
}
