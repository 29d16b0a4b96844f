// How long a step of a running show takes to reach the screen: in the show the
// program starts from its caption, with the office as host and the program's
// tool bar over it, and in the office's own show of the same file (F5 in
// soffice --impress), on the same display. Each side takes 200 Right keys and
// 200 clicks on the slide, each to the next slide, timed from the key or click
// sent through XTest to the show's pixels turning the next slide's colour (the
// deck's slides each have a colour of their own) as the X server holds them,
// the next input a moment later.
// Prints the median and p99 of each kind, and the program's median against the
// office's (goal <= 1.2x) and its p99 (goal <= 100 ms). Runs on the display
// DISPLAY names under a window manager (scripts/bench/show_step.sh gives it
// one).
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "tests/road/x_desk.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using orva::test::CChildProcess;
using orva::test::road::CXDesk;
using orva::test::road::SWindowBox;
using std::chrono::milliseconds;

constexpr int kSteps = 200;
constexpr int kSlides = 30;
constexpr milliseconds kStart{150000};
constexpr milliseconds kStepBound{5000};
constexpr milliseconds kPoll{1};
constexpr int kClickShift = 40;
constexpr milliseconds kKeyHeld{50};
constexpr milliseconds kStillFor{1500};
constexpr milliseconds kStillPoll{100};
constexpr milliseconds kShowDrawnBound{10000};
constexpr int kShowAttempts = 3;
// A teacher's steps come a moment apart; an input while the show still takes in the step before may only end it.
constexpr milliseconds kBetweenSteps{300};
// The two monitors of tests/support/window_manager_display.sh: the teacher's and the projector right of it.
constexpr SWindowBox kMonitors[] = {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}};
// The caption's play button where both its layouts cover it, as the roads click it (tests/road/road_world.h).
constexpr int kPlayButtonX = 448;
constexpr int kCaptionMiddle = 25;

// The slide's background in tests/data/decks/thirty.pptx: five reds by six greens on one blue.
uint32_t SlideColour(int slide) {
  const int index = slide - 1;
  return static_cast<uint32_t>(30 + index % 5 * 50) << 16 | static_cast<uint32_t>(30 + index / 5 * 40) << 8 | 128u;
}

bool Near(uint32_t shown, uint32_t colour) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((shown >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF)) > 3) {
      return false;
    }
  }
  return true;
}

// A point of the slide's background in the show on the monitor: below the title box, right of the program's bar
// column and above its pager band.
struct SShowPoint {
  int x = 0, y = 0;
};
SShowPoint BackgroundOf(const SWindowBox& monitor) {
  return {monitor.x + monitor.width * 6 / 10, monitor.y + monitor.height * 65 / 100};
}

struct SFigures {
  double median = -1, p99 = -1;
  int lost = 0;  // inputs after which the next slide never came
};

SFigures FiguresOf(std::vector<double> ms, int lost) {
  SFigures figures;
  figures.lost = lost;
  if (ms.empty()) return figures;
  std::sort(ms.begin(), ms.end());
  figures.median = ms[ms.size() / 2];
  figures.p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  return figures;
}

// A key held down a moment, as a teacher's finger does, not pressed and released in one instant as the desk's keys
// are. Held no longer than that, or the keyboard's repeat steps on by itself.
class CHeldKey {
 public:
  CHeldKey() : m_x(XOpenDisplay(nullptr)) {}
  ~CHeldKey() {
    if (m_x != nullptr) XCloseDisplay(m_x);
  }
  CHeldKey(const CHeldKey&) = delete;
  CHeldKey& operator=(const CHeldKey&) = delete;

  void Press(KeySym key) {
    Send(m_held = XKeysymToKeycode(m_x, key), True);
    m_pressed = Clock::now();
  }
  // Lets the key go once it has been held its moment, or at once when `now`.
  void Release(bool now = true) {
    if (m_held == 0 || (!now && Clock::now() - m_pressed < kKeyHeld)) return;
    Send(m_held, False);
    m_held = 0;
  }

 private:
  void Send(KeyCode code, Bool down) {
    XTestFakeKeyEvent(m_x, code, down, CurrentTime);
    XFlush(m_x);
  }

  Display* m_x;
  KeyCode m_held = 0;
  Clock::time_point m_pressed;
};

// Steps one show and times each step to its pixels.
class CShowStepper {
 public:
  // `host` tells what the show's host says of its slide, for the reader of a lost step.
  CShowStepper(CXDesk& desk, SShowPoint point, std::function<std::string()> host)
      : m_desk(desk), m_point(point), m_host(std::move(host)) {}

  bool Shows(int slide) { return Near(m_desk.ColourAt(m_point.x, m_point.y), SlideColour(slide)); }
  // Polls the pixel, not the display's events: the show's window changes no state the desk's wait would hear.
  bool WaitForSlide(int slide, milliseconds bound) {
    const Clock::time_point end = Clock::now() + bound;
    while (!Shows(slide)) {
      m_key.Release(false);
      if (Clock::now() > end) return false;
      std::this_thread::sleep_for(kPoll);
    }
    return true;
  }
  int SlideShown() {
    const uint32_t shown = m_desk.ColourAt(m_point.x, m_point.y);
    for (int slide = 1; slide <= kSlides; ++slide) {
      if (Near(shown, SlideColour(slide))) return slide;
    }
    return 0;
  }

  // Every step from the slide shown to the next; back to the first (untimed) after the last.
  SFigures Time(const std::function<void()>& input) {
    std::vector<double> ms;
    int lost = 0;
    while (static_cast<int>(ms.size()) + lost < kSteps) {
      int slide = SlideShown();
      if (slide == kSlides || slide == 0) {
        m_key.Press(XK_Home);
        const bool first = WaitForSlide(1, kStepBound);
        m_key.Release();
        if (!first) return FiguresOf(ms, kSteps - static_cast<int>(ms.size()));
        std::this_thread::sleep_for(kBetweenSteps);
        slide = 1;
      }
      // Off the clock: a click waits first until the one before was taken.
      m_desk.WaitUntilTheLastClickIsTaken();
      const Clock::time_point sent = Clock::now();
      input();
      const bool stepped = WaitForSlide(slide + 1, kStepBound);
      m_key.Release();
      if (stepped) {
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        std::this_thread::sleep_for(kBetweenSteps);
      } else if (++lost == 1) {
        // The first lost step tells where the input went, for the reader of a figure short of its steps.
        std::fprintf(stderr, "slide %d stayed on screen (%s, #%06x shown); the keyboard is in %s; at the point: %s\n",
                     slide, m_host().c_str(), m_desk.ColourAt(m_point.x, m_point.y), m_desk.DescribeFocus().c_str(),
                     m_desk.DescribeWindowsAt(m_point.x, m_point.y).c_str());
        m_desk.Screenshot("step-lost");
      }
    }
    return FiguresOf(ms, lost);
  }

  void PressRight() { m_key.Press(XK_Right); }
  // Each click a little beside the one before: two at one place within the double-click time make a double click,
  // whose second click a show takes for no step.
  void ClickSlide(const SWindowBox& monitor) {
    m_besideTheLast = !m_besideTheLast;
    m_desk.ClickAt(monitor.x + monitor.width / 2 + (m_besideTheLast ? kClickShift : 0), monitor.y + monitor.height / 2);
  }

 private:
  CXDesk& m_desk;
  SShowPoint m_point;
  std::function<std::string()> m_host;
  CHeldKey m_key;
  bool m_besideTheLast = false;
};

struct SSide {
  SFigures key, click;
  bool ran = false;
};

bool ShowsFirstSlide(CXDesk& desk, const SWindowBox& monitor) {
  const SShowPoint point = BackgroundOf(monitor);
  return Near(desk.ColourAt(point.x, point.y), SlideColour(1));
}

// The monitors that show the first slide's colour where a show would before any show runs: the program's frame
// shows the slide being edited there.
std::vector<SWindowBox> MonitorsShowingTheFirstSlide(CXDesk& desk) {
  std::vector<SWindowBox> showing;
  for (const SWindowBox& monitor : kMonitors) {
    if (ShowsFirstSlide(desk, monitor)) showing.push_back(monitor);
  }
  return showing;
}

// The monitor whose show has slide 1 up, once one has: one that did not show it before the show was asked.
std::optional<SWindowBox> WaitForFirstSlide(CXDesk& desk, const std::vector<SWindowBox>& before) {
  std::optional<SWindowBox> found;
  desk.WaitUntil([&] {
    for (const SWindowBox& monitor : kMonitors) {
      const bool earlier = std::any_of(before.begin(), before.end(), [&](const SWindowBox& b) { return b.x == monitor.x; });
      if (!earlier && ShowsFirstSlide(desk, monitor)) found = monitor;
    }
    return found.has_value();
  }, kStart);
  return found;
}

SSide StepShow(CXDesk& desk, const SWindowBox& monitor, std::function<std::string()> host) {
  SSide side;
  CShowStepper stepper(desk, BackgroundOf(monitor), std::move(host));
  // The window manager gives the show the keyboard; a click on it makes sure before the keys.
  stepper.ClickSlide(monitor);
  stepper.WaitForSlide(2, kStepBound);
  std::this_thread::sleep_for(kBetweenSteps);
  side.key = stepper.Time([&] { stepper.PressRight(); });
  side.click = stepper.Time([&] { stepper.ClickSlide(monitor); });
  side.ran = true;
  return side;
}

// The program started with the deck, its show started from the caption's play button, as a teacher does.
SSide ProgramSide(CXDesk& desk, const fs::path& source) {
  const fs::path world = orva::test::EnterFreshWorld();
  orva::test::bench::UseOfficeHost(world / "home");
  const fs::path deck = orva::test::bench::OwnCopy(source, world);
  unsetenv("ORVASHOW_OFFICE_PIPE");
  CChildProcess program(orva::test::RunFolder() / "Orvashow", {deck.string()});
  orva::test::road::COfficeReadback office;
  Window frame = None;
  SSide side;
  const bool opened = desk.WaitUntil([&] {
    frame = desk.WaitForWindow("Orvashow", milliseconds(0));
    return frame != None && office.Attach(program.Pid()) && office.SlideCount() == kSlides;
  }, kStart);
  if (!opened) {
    std::fprintf(stderr, "the program did not open the deck (frame %s, office %s)\n", frame != None ? "shown" : "none",
                 office.Attach(program.Pid()) ? "attached" : "not attached");
    orva::test::bench::EndProgram(program);
    return side;
  }
  // The open's shade takes the clicks over the frame until the deck is in.
  const SWindowBox box = desk.BoxOf(frame);
  desk.WaitUntil([&] {
    return desk.DescribeWindowsAt(box.x + kPlayButtonX, box.y + kCaptionMiddle).find("ShadeWindow") == std::string::npos;
  }, kStart);
  const std::vector<SWindowBox> editing = MonitorsShowingTheFirstSlide(desk);
  std::optional<SWindowBox> monitor;
  for (int attempt = 0; attempt < 3 && !monitor; ++attempt) {
    desk.ClickAt(box.x + kPlayButtonX, box.y + kCaptionMiddle);
    if (desk.WaitUntil([&] { return office.ShowSlide() == 1; }, milliseconds(10000))) {
      monitor = WaitForFirstSlide(desk, editing);
    }
  }
  if (!monitor) {
    std::fprintf(stderr, "the caption's play started no show with the deck's first slide\n");
    desk.Screenshot("program-show-not-started");
  } else {
    side = StepShow(desk, *monitor, [&] { return "the office's show is on slide " + std::to_string(office.ShowSlide()); });
  }
  orva::test::bench::EndProgram(program);
  return side;
}

// The first slide drawn across a row of the office's document window, as its view draws it.
bool FirstSlideDrawnIn(CXDesk& desk, Window window) {
  constexpr int kDrawnRun = 200;
  if (window == None) return false;
  const SWindowBox box = desk.BoxOf(window);
  return desk.LongestRunOf(SlideColour(1), {box.x, box.y + box.height * 7 / 10, box.width, 1}).width >= kDrawnRun;
}

// A profile for the office with the program's office's own settings (unowrap/office_launcher.cpp): no presenter
// console. The console would take the teacher's monitor and the keyboard, and the show it steps would not be the
// one the program's office shows.
std::string ProfileLikeTheProgramsOffice(const fs::path& folder) {
  fs::create_directories(folder / "user");
  std::ofstream(folder / "user" / "registrymodifications.xcu")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
         "<item oor:path=\"/org.openoffice.Office.Impress/Misc/Start\">"
         "<prop oor:name=\"EnablePresenterScreen\" oor:op=\"fuse\"><value>false</value></prop></item>\n"
         "</oor:items>\n";
  return "-env:UserInstallation=file://" + folder.string();
}

// Until the area's pixels have stayed the same a moment (bounded).
void WaitUntilStill(CXDesk& desk, const SWindowBox& area) {
  std::vector<uint32_t> before = desk.ColoursIn(area);
  Clock::time_point since = Clock::now();
  const Clock::time_point end = since + kStart;
  while (Clock::now() - since < kStillFor && Clock::now() < end) {
    std::this_thread::sleep_for(kStillPoll);
    std::vector<uint32_t> now = desk.ColoursIn(area);
    if (now != before) {
      before = std::move(now);
      since = Clock::now();
    }
  }
}

// The show F5 starts from the office's document window, once its first slide is drawn. A show started while the
// office still lays out its fresh window maps its window and never draws into it, as a show started with the
// office's own start (--show, or over its connection before the window was drawn) does: the screen keeps what lay
// beneath. So the teacher's F5 comes once the window has been still a moment, and a show that stays undrawn is ended
// and started again.
std::optional<SWindowBox> StartOfficeShow(CXDesk& desk, Window document) {
  WaitUntilStill(desk, desk.BoxOf(document));
  desk.PressKey(XK_F5);
  const Window show = desk.WaitForWindow("libreoffice", kStart, "Presenting");
  if (show == None) return std::nullopt;
  const SWindowBox box = desk.BoxOf(show);
  // The show's corner: the document window has its menu there, the show its slide.
  if (desk.WaitUntil([&] { return Near(desk.ColourAt(box.x + 10, box.y + 10), SlideColour(1)); }, kShowDrawnBound)) {
    return box;
  }
  desk.PressKey(XK_Escape);
  desk.WaitForGone(show, kStepBound);
  return std::nullopt;
}

// The office's own show of the same file, as a teacher starts it there: the file opened in the office, its first
// slide drawn, then F5.
SSide OfficeSide(CXDesk& desk, const fs::path& source) {
  const fs::path world = orva::test::EnterFreshWorld();
  const fs::path deck = orva::test::bench::OwnCopy(source, world);
  const std::string profile = ProfileLikeTheProgramsOffice(world / "office-profile");
  CChildProcess office("/usr/bin/soffice", {"--impress", "--nologo", "--norestore", profile, deck.string()});
  SSide side;
  Window document = None;
  const bool drawn = desk.WaitUntil([&] {
    document = desk.WaitForWindow("libreoffice", milliseconds(0), deck.filename().string());
    return FirstSlideDrawnIn(desk, document);
  }, kStart) && desk.WaitUntil([&] { return desk.HasKeyboard(document); }, kStart);
  std::optional<SWindowBox> area;
  for (int attempt = 0; drawn && attempt < kShowAttempts && !area; ++attempt) area = StartOfficeShow(desk, document);
  if (area) {
    side = StepShow(desk, *area, [] { return std::string("the office's own show"); });
  } else {
    std::fprintf(stderr, "the office's own show showed no first slide (document %s)\n", drawn ? "drawn" : "not drawn");
    desk.Screenshot("office-show-not-started");
  }
  // Ended as a teacher closes it: its starter hands the end on to the office, which a kill of the starter alone leaves
  // running, holding the output the child's end is read from.
  kill(office.Pid(), SIGTERM);
  office.Wait();
  return side;
}

void PrintRow(const char* who, const char* input, const SFigures& figures) {
  std::printf("%s, %s to the next slide on screen: median %.1f ms, p99 %.1f ms (%d steps, %d lost)\n", who, input,
              figures.median, figures.p99, kSteps - figures.lost, figures.lost);
}

void PrintVerdict(const char* input, const SFigures& program, const SFigures& office) {
  std::printf("%s median ratio: %.2fx (goal <= 1.2x); %s p99: %.1f ms (goal <= 100 ms)\n", input,
              program.median / office.median, input, program.p99);
}

}  // namespace

int main() {
  CXDesk desk(fs::temp_directory_path() / "bench-show-step");
  if (!desk.Opened()) {
    std::fprintf(stderr, "no display: run scripts/bench/show_step.sh\n");
    return 1;
  }
  const fs::path deck = fs::path(ORVA_DECKS_DIR) / "thirty.pptx";
  const SSide office = OfficeSide(desk, deck);
  if (!office.ran) return 1;
  PrintRow("the office's own show (F5 in soffice --impress)", "Right key", office.key);
  PrintRow("the office's own show (F5 in soffice --impress)", "click", office.click);
  std::fflush(stdout);
  const SSide program = ProgramSide(desk, deck);
  if (!program.ran) return 1;
  PrintRow("Orvashow's show with the office host", "Right key", program.key);
  PrintRow("Orvashow's show with the office host", "click", program.click);
  PrintVerdict("key", program.key, office.key);
  PrintVerdict("click", program.click, office.click);
  return program.key.lost + program.click.lost + office.key.lost + office.click.lost == 0 ? 0 : 1;
}
