// How long a teacher waits from starting the program with a 30-slide
// presentation to its first slide drawn in the program's window with the
// office as host, against the office's presentation program opening the same
// file to its window, on the same display, one run each, in four ways: in a
// home that has seen no start before (the course guide comes up, as a teacher
// meets it the first time) and in one that has, and with the file named on the
// command line (exec to the slide) and chosen in the open dialog (the dialog's
// confirmation to the slide; the program's from its caption, the office's
// from its own open key). A slide is drawn once a row of the window shows the
// first slide's colour (tests/data/decks/thirty.pptx gives each slide its
// own). Prints each pair and its ratio (goal <= 1.15x). Runs on the display
// DISPLAY names under a window manager (scripts/bench/road_open.sh gives it
// one).
//
// The program's own log then tells where its time went: each of its start-up
// steps that the log marks is printed with its time from the exec, and the
// time from the step before.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/bench/road/bench_program.h"
#include "tests/road/office_readback.h"
#include "tests/support/child_process.h"
#include "tests/support/program_folder.h"
// Last: the X headers define short macro names.
#include <X11/keysym.h>

#include "tests/road/x_desk.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using orva::test::road::CXDesk;
constexpr std::chrono::seconds kLimit{300};

double Since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// The log's steps on the way to the first slide.
constexpr struct {
  const char* mark;
  const char* step;
} kLoggedSteps[] = {
    {"-- InitInstance --", "start-up begins"},
    {"CPPTRedErezadController::initApp Start", "the office starts"},
    {"CPPTRedErezadController::New Start", "office started and answering; the empty document begins"},
    {"CPPTRedErezadController::New End", "empty document made"},
    {"CMainFrame::AttachPPTWindow", "its window attached"},
    {"CPavletApp::InitInstance -- frame shown", "frame shown"},
    {"CPavletApp::InitInstance -- done", "start-up done; the message loop begins"},
    {"OpenDoc:", "the given file asked for"},
    {"CPPTRedErezadController::Close Start", "empty document closing"},
    {"CPPTRedErezadController::Close End", "empty document closed; the file loads"},
    {"SwitchPage::SlideSelectionChanged", "the file's first slide in the office's view"},
    {"PPTC_OPEN ShadeWindowHide", "the open's shade goes"},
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

// The log's clock is read a moment after the exec's, in milliseconds.
constexpr double kLogClockSlack = 5;

void PrintLoggedSteps(const fs::path& home, std::chrono::system_clock::time_point exec, double shownMs) {
  const double execAt = TimeOfDay(exec);
  std::vector<double> at(std::size(kLoggedSteps), -1);
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(home / "log" / "local", ignored)) {
    std::ifstream log(entry.path());
    for (std::string line; std::getline(log, line);) {
      // A home that has seen a start keeps the lines of the one before.
      const double time = LineTimeOfDay(line);
      if (time < execAt - kLogClockSlack) continue;
      for (size_t i = 0; i < std::size(kLoggedSteps); ++i) {
        if (at[i] < 0 && line.find(kLoggedSteps[i].mark) != std::string::npos) at[i] = time;
      }
    }
  }
  std::vector<std::pair<double, const char*>> steps;
  for (size_t i = 0; i < std::size(kLoggedSteps); ++i) {
    if (at[i] >= 0) steps.emplace_back(at[i] - execAt, kLoggedSteps[i].step);
  }
  std::sort(steps.begin(), steps.end());
  std::printf("the program's steps, ms from the exec (and from the step before):\n");
  double before = 0;
  for (const auto& [ms, step] : steps) {
    std::printf("  %6.0f (%+5.0f)  %s\n", ms, ms - before, step);
    before = ms;
  }
  std::printf("  %6.0f (%+5.0f)  the first slide drawn in the frame (measured here)\n", shownMs, shownMs - before);
}

// The first slide's colour across a row of the window, as its view draws the slide.
constexpr uint32_t kFirstSlide = 0x1E1E80;
constexpr int kDrawnRun = 200;
constexpr int kCaptionMiddle = 25;
constexpr int kOpenButtonX = 95;
// Long enough for the office's template choice to come up after its window on a busy machine.
constexpr std::chrono::seconds kTemplatesBound{10};
constexpr std::chrono::milliseconds kBetweenKeys{60};
constexpr const char* kStartupDone = "CPavletApp::InitInstance -- done";

enum class EWay { CommandLine, Dialog };

bool SlideDrawnIn(CXDesk& desk, Window window) {
  if (window == None) return false;
  const orva::test::road::SWindowBox box = desk.BoxOf(window);
  const orva::test::road::SWindowBox row{box.x, box.y + box.height * 7 / 10, box.width, 1};
  return desk.LongestRunOf(kFirstSlide, row).width >= kDrawnRun;
}

// How often the program's log holds the mark: a home that has seen a start keeps the lines of that one too.
int LogCount(const fs::path& home, const std::string& mark) {
  int count = 0;
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(home / "log" / "local", ignored)) {
    std::ifstream log(entry.path());
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + mark.size())) ++count;
  }
  return count;
}

// The desktop's file dialog, as the program starts it, opens on the file the world chose.
fs::path PutTheFileDialogOnTheDeck(const fs::path& world, const fs::path& deck) {
  const fs::path folder = world / "dialog";
  fs::create_directories(folder);
  std::ofstream(folder / "zenity") << "#!/bin/sh\nexec /usr/bin/zenity \"$@\" --filename='" << deck.string() << "'\n";
  fs::permissions(folder / "zenity", fs::perms::owner_all);
  return folder;
}

// Confirms the dialog of the class once it has the keyboard; the clock starts at the key.
std::optional<Clock::time_point> ConfirmDialog(CXDesk& desk, const std::string& windowClass, const fs::path& deck,
                                               bool typePath, const std::string& title = "") {
  const Window dialog = desk.WaitForWindow(windowClass, kLimit, title);
  if (dialog == None || !desk.WaitUntil([&] { return desk.HasKeyboard(dialog); }, kLimit)) return std::nullopt;
  // The office takes a key pressed again at once for the key held down: the path goes in a key at a time.
  if (typePath) {
    for (char key : deck.string()) {
      desk.TypeText(std::string(1, key));
      std::this_thread::sleep_for(kBetweenKeys);
    }
  }
  // The dialog shows the file it was given a moment after it has the keyboard.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const Clock::time_point confirmed = Clock::now();
  desk.PressKey(XK_Return);
  return confirmed;
}

// The program started once in the world's home, until its office holds its blank document, and ended.
void SeeAStart(CXDesk& desk) {
  unsetenv("ORVASHOW_OFFICE_PIPE");
  orva::test::CChildProcess program(orva::test::RunFolder() / "Orvashow", {});
  orva::test::road::COfficeReadback office;
  desk.WaitUntil([&] {
    return office.Attach(program.Pid()) && office.SlideCount() >= 1 && desk.WaitForWindow("Orvashow", {}) != None;
  }, kLimit);
  orva::test::bench::EndProgram(program);
}

double ProgramMs(CXDesk& desk, const fs::path& source, orva::test::bench::EHome home, EWay way) {
  const fs::path world = orva::test::EnterFreshWorld();
  orva::test::bench::UseOfficeHost(world / "home");
  const fs::path deck = orva::test::bench::OwnCopy(source, world);
  if (home == orva::test::bench::EHome::Seen) SeeAStart(desk);
  const int startsBefore = LogCount(world / "home", kStartupDone);
  // The readback names the office it reads to its own connections, and the program would take that office.
  unsetenv("ORVASHOW_OFFICE_PIPE");
  const std::string path = std::getenv("PATH");
  setenv("PATH", (PutTheFileDialogOnTheDeck(world, deck).string() + ":" + path).c_str(), 1);
  const auto exec = std::chrono::system_clock::now();
  Clock::time_point start = Clock::now();
  std::vector<std::string> args;
  if (way == EWay::CommandLine) args.push_back(deck.string());
  orva::test::CChildProcess program(orva::test::RunFolder() / "Orvashow", args);
  setenv("PATH", path.c_str(), 1);
  double ms = -1;
  Window frame = None;
  if (way == EWay::Dialog) {
    // The blank document is in the frame once the log says start-up is done, its window attached before.
    const bool ready = desk.WaitUntil([&] {
      frame = desk.WaitForWindow("Orvashow", {});
      return frame != None && LogCount(world / "home", kStartupDone) > startsBefore;
    }, kLimit) && orva::test::bench::PutTheCourseGuideAway(desk) && desk.WaitUntil([&] {
      const orva::test::road::SWindowBox box = desk.BoxOf(frame);
      return desk.DescribeWindowsAt(box.x + kOpenButtonX, box.y + kCaptionMiddle).find("ShadeWindow") == std::string::npos;
    }, kLimit);
    if (!ready) std::fprintf(stderr, "the program's blank document never came into its frame\n");
    if (ready) {
      const orva::test::road::SWindowBox box = desk.BoxOf(frame);
      desk.ClickAt(box.x + kOpenButtonX, box.y + kCaptionMiddle);
      if (const auto confirmed = ConfirmDialog(desk, "Zenity", deck, false)) start = *confirmed;
      else frame = None;
    }
  }
  // The course guide may lie over the slide: the teacher puts it away, on the clock.
  const bool shown = desk.WaitUntil([&] {
    if (frame == None) frame = desk.WaitForWindow("Orvashow", {});
    if (frame != None && !SlideDrawnIn(desk, frame)) orva::test::bench::PutTheCourseGuideAway(desk);
    return SlideDrawnIn(desk, frame);
  }, kLimit);
  if (shown) ms = Since(start);
  else desk.Screenshot("program-no-first-slide");
  orva::test::bench::EndProgram(program);
  if (shown && way == EWay::CommandLine) PrintLoggedSteps(world / "home", exec, ms);
  std::fflush(stdout);
  return ms;
}

double OfficeMs(CXDesk& desk, const fs::path& source, orva::test::bench::EHome home, EWay way) {
  const fs::path world = orva::test::EnterFreshWorld();
  const fs::path deck = orva::test::bench::OwnCopy(source, world);
  const std::string profile = "-env:UserInstallation=file://" + (world / "office-profile").string();
  if (home == orva::test::bench::EHome::Seen) {
    orva::test::CChildProcess first("/usr/bin/soffice", {"--impress", "--nologo", "--norestore", profile});
    desk.WaitForWindow("libreoffice", kLimit);
    // Ended as a teacher closes it, so the profile is left as a later start finds it.
    kill(first.Pid(), SIGTERM);
    first.Wait();
  }
  Clock::time_point start = Clock::now();
  std::vector<std::string> args = {"--impress", "--nologo", "--norestore", profile};
  if (way == EWay::CommandLine) args.push_back(deck.string());
  orva::test::CChildProcess office("/usr/bin/soffice", args);
  bool shown = false;
  if (way == EWay::Dialog) {
    const Window window = desk.WaitForWindow("libreoffice", kLimit, "LibreOffice Impress");
    // Started without a file, the office first offers its templates; the teacher closes that and opens her file.
    if (const Window templates = desk.WaitForWindow("libreoffice", kTemplatesBound, "Select a Template")) {
      desk.WaitUntil([&] { return desk.HasKeyboard(templates); }, kLimit);
      desk.PressKey(XK_Escape);
      desk.WaitForGone(templates, kLimit);
    }
    if (window != None && desk.WaitUntil([&] { return desk.HasKeyboard(window); }, kLimit)) {
      desk.PressKey(XK_o, XK_Control_L);
      // The office's own dialog, titled by its verb.
      if (const auto confirmed = ConfirmDialog(desk, "libreoffice", deck, true, "Open")) start = *confirmed;
    }
  }
  // The office's document window, titled with the file's name once the file is in it, with the slide drawn.
  shown = desk.WaitUntil([&] {
    return SlideDrawnIn(desk, desk.WaitForWindow("libreoffice", {}, deck.filename().string()));
  }, kLimit);
  const double ms = shown ? Since(start) : -1;
  if (!shown) desk.Screenshot("office-no-first-slide");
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
  using orva::test::bench::EHome;
  const fs::path deck = fs::path(ORVA_DECKS_DIR) / "thirty.pptx";
  constexpr struct {
    EHome home;
    EWay way;
    const char* label;
    const char* office;
  } kWays[] = {
      {EHome::Fresh, EWay::CommandLine, "fresh home, command line", "soffice --impress with the file, fresh profile"},
      {EHome::Seen, EWay::CommandLine, "seen home, command line", "soffice --impress with the file, seen profile"},
      {EHome::Fresh, EWay::Dialog, "fresh home, open dialog", "soffice --impress, its own open, fresh profile"},
      {EHome::Seen, EWay::Dialog, "seen home, open dialog", "soffice --impress, its own open, seen profile"},
  };
  int failed = 0;
  for (const auto& way : kWays) {
    const double program = ProgramMs(desk, deck, way.home, way.way);
    const double office = OfficeMs(desk, deck, way.home, way.way);
    if (program < 0 || office < 0) {
      std::fprintf(stderr, "%s: no first slide within %lld s (program %.0f ms, office %.0f ms)\n", way.label,
                   static_cast<long long>(kLimit.count()), program, office);
      ++failed;
      continue;
    }
    std::printf("Orvashow with the office host, %s, to the first of 30 slides drawn: %.0f ms\n", way.label, program);
    std::printf("%s, to its window with the slide drawn: %.0f ms\n", way.office, office);
    std::printf("%s ratio: %.2fx (goal <= 1.15x)\n", way.label, program / office);
    std::fflush(stdout);
  }
  return failed == 0 ? 0 : 1;
}
