#include "tests/explore/lesson_invariants.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>

#include "tests/explore/process_family.h"
#include "tests/unowrap/own_office.h"

namespace orva::test::explore {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

// The program's own pieces run in a few hundred megabytes; a leak of a picture per action shows long before this.
constexpr long kResidentBoundKb = 2500L * 1024;
constexpr long kGrowthBoundKb = 250L * 1024;
constexpr int kGrowthWindow = 200;
// Caches fill in the first actions (lists, thumbnails): growth counts from here.
constexpr int kWarmUpActions = 20;
constexpr milliseconds kOfficeAnswer{30000};
constexpr milliseconds kStrokeAnswer{1500};
// A frame smaller than this shows the teacher nothing she can use.
constexpr int kUsableWidth = 300;
constexpr int kUsableHeight = 200;
constexpr int kTailLines = 30;
const char* const kToolBarClass = "CScreenInstrumentUI";
const char* const kDesktopBarClass = "CDesktopInstrumentUI";

std::string Tail(const std::string& text, int lines) {
  size_t at = text.size();
  for (int seen = 0; at > 0 && seen <= lines; --at) {
    if (text[at - 1] == '\n') ++seen;
  }
  return text.substr(at);
}

std::string Head(const fs::path& file, int lines) {
  std::ifstream in(file);
  std::string out;
  std::string line;
  for (int i = 0; i < lines && std::getline(in, line); ++i) out += line + "\n";
  return out;
}

std::string BoxText(const road::SWindowBox& box) {
  return std::to_string(box.width) + "x" + std::to_string(box.height) + "+" + std::to_string(box.x) + "+" +
         std::to_string(box.y);
}

bool SameBox(const road::SWindowBox& a, const road::SWindowBox& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Lines a program may print: it says something went wrong. Anything else belongs in its log.
bool IsAnErrorLine(std::string line) {
  std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"error", "fail", "fatal", "critical", "warning"}) {
    if (line.find(word) != std::string::npos) return true;
  }
  return line.find_first_not_of(" \t\r") == std::string::npos;
}

bool Overlaps(const road::SWindowBox& a, const road::SWindowBox& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The program's dialogs and message boxes by their window classes; the drag's picture follows the mouse, no dialog.
bool IsADialog(const std::string& windowClass) {
  return windowClass != "DragDialog" &&
         (windowClass.find("Dialog") != std::string::npos || windowClass.rfind("Message", 0) == 0);
}

}  // namespace

const CLessonInvariants::SInvariant CLessonInvariants::kInvariants[] = {
    {"alive", 0, &CLessonInvariants::Alive},
    {"quiet-terminal", 0, &CLessonInvariants::TerminalQuiet},
    {"windows-on-a-monitor", 3000, &CLessonInvariants::WindowsOnAMonitor},
    {"frame-in-place", 10000, &CLessonInvariants::FrameInPlace},
    {"show-covers-its-monitor", 15000, &CLessonInvariants::ShowCoversItsMonitor},
    {"stroke-kept-from-the-show", 0, &CLessonInvariants::StrokeKeptFromTheShow},
    {"dialogs-owned", 0, &CLessonInvariants::DialogsOwned},
    {"windows-over-the-show", 2000, &CLessonInvariants::WindowsOverTheShow},
    {"children-reaped", 5000, &CLessonInvariants::ChildrenReaped},
    {"memory-bounded", 0, &CLessonInvariants::MemoryBounded},
    {"office-answers", 0, &CLessonInvariants::OfficeAnswers},
};

CLessonInvariants::CLessonInvariants(CLessonWorld& world, road::CXDesk& desk, CWindowManagerHand& manager,
                                     CShownControls& controls)
    : m_world(world), m_desk(desk), m_manager(manager), m_controls(controls) {}

void CLessonInvariants::Begin() {
  m_monitors = m_manager.Monitors();
  m_showMonitor = m_monitors.empty() ? road::SWindowBox{} : m_monitors.back();
  m_frameAtStart = m_desk.BoxOf(m_world.Frame());
  m_frameMaximisedAtStart = m_manager.StateOf(m_world.Frame()).maximised;
  m_outputRead = m_world.ProgramOutput().size();
}

int CLessonInvariants::ShowSlide() { return m_world.Office().ShowSlide(); }

std::optional<SBrokenInvariant> CLessonInvariants::Check(const SLessonHistory& history) {
  for (const SInvariant& invariant : kInvariants) {
    std::optional<std::string> broken = (this->*invariant.check)(history);
    if (broken && invariant.boundMs > 0) {
      std::optional<std::string> died;
      m_desk.WaitUntil([&] {
        died = Alive(history);
        return died || !(broken = (this->*invariant.check)(history));
      }, milliseconds(invariant.boundMs));
      if (died) return SBrokenInvariant{"alive", *died};
    }
    if (broken) return SBrokenInvariant{invariant.name, *broken};
  }
  return std::nullopt;
}

std::optional<std::string> CLessonInvariants::Alive(const SLessonHistory&) {
  if (m_world.ProgramEnded()) {
    const int code = m_world.ProgramExitCode();
    const std::string how = code > 128 ? "by signal " + std::to_string(code - 128) : "with code " + std::to_string(code);
    return "the program ended " + how + "; its last lines:\n" + Tail(m_world.ProgramOutput(), kTailLines);
  }
  std::error_code ignored;
  for (const auto& entry : fs::recursive_directory_iterator(m_world.Home() / "Dump", ignored)) {
    if (entry.is_regular_file()) return "a dump was written, " + entry.path().string() + ":\n" + Head(entry.path(), kTailLines);
  }
  return std::nullopt;
}

bool CLessonInvariants::OnAMonitor(const road::SWindowBox& box) const {
  return std::any_of(m_monitors.begin(), m_monitors.end(), [&](const road::SWindowBox& monitor) {
    return box.x < monitor.x + monitor.width && monitor.x < box.x + box.width && box.y < monitor.y + monitor.height &&
           monitor.y < box.y + box.height;
  });
}

std::string CLessonInvariants::DescribeWindow(Window window) {
  return m_desk.TitleOf(window) + " at " + BoxText(m_desk.BoxOf(window));
}

// Top-level windows only: a child window may lie outside its parent's view on purpose (a list scrolled away).
std::optional<std::string> CLessonInvariants::WindowsOnAMonitor(const SLessonHistory&) {
  for (const SShownWindow& window : m_controls.Read()) {
    const Window top = m_desk.TopLevelOf(window.window);
    if (top != window.window && m_manager.ClientIn(top) != window.window) continue;
    if (window.box.width <= 1 || window.box.height <= 1) return window.windowClass + " is shown " + BoxText(window.box);
    if (!OnAMonitor(window.box)) return window.windowClass + " is shown off every monitor, " + BoxText(window.box);
  }
  const Window frame = m_world.Frame();
  if (m_desk.Viewable(frame) && !OnAMonitor(m_desk.BoxOf(frame))) return "the frame is off every monitor, " + DescribeWindow(frame);
  return std::nullopt;
}

std::optional<std::string> CLessonInvariants::FrameInPlace(const SLessonHistory& history) {
  if (ShowSlide() > 0) return std::nullopt;
  const Window frame = m_world.Frame();
  const road::SWindowBox box = m_desk.BoxOf(frame);
  const SWindowState state = m_manager.StateOf(frame);
  const std::string seen = BoxText(box) + (state.hidden ? ", minimised" : "") + (state.maximised ? ", maximised" : "");
  if (!m_desk.Viewable(frame)) {
    if (history.frameMinimised) return std::nullopt;
    return "outside a show the frame is not shown (" + seen + ")";
  }
  if (box.width < kUsableWidth || box.height < kUsableHeight) return "outside a show the frame is " + seen;
  if (history.frameResized) return std::nullopt;
  if (m_frameMaximisedAtStart && !state.maximised) {
    return "outside a show the frame is no longer maximised: " + seen + ", it started at " + BoxText(m_frameAtStart);
  }
  if (!m_frameMaximisedAtStart && !SameBox(box, m_frameAtStart)) {
    return "outside a show the frame moved from " + BoxText(m_frameAtStart) + " to " + seen;
  }
  return std::nullopt;
}

std::optional<std::string> CLessonInvariants::ShowCoversItsMonitor(const SLessonHistory&) {
  const int slide = ShowSlide();
  if (slide == 0) return std::nullopt;
  const std::vector<SShownWindow> shown = m_controls.Read();
  // Back at the desktop the show waits behind the desktop's own bar, which brings it back.
  for (const SShownWindow& window : shown) {
    if (window.windowClass == kDesktopBarClass && OnAMonitor(window.box)) return std::nullopt;
  }
  if (m_desk.WaitForWindowCovering(m_showMonitor, milliseconds(0)) == None) {
    return "the office shows slide " + std::to_string(slide) + " but nothing covers the show's monitor " +
           BoxText(m_showMonitor);
  }
  for (const SShownWindow& window : shown) {
    if (window.windowClass == kToolBarClass && OnAMonitor(window.box) && window.box.x < m_showMonitor.x + m_showMonitor.width &&
        m_showMonitor.x < window.box.x + window.box.width) {
      return std::nullopt;
    }
  }
  return "the office shows slide " + std::to_string(slide) + " but the tool bar is not on the show's monitor";
}

std::optional<std::string> CLessonInvariants::StrokeKeptFromTheShow(const SLessonHistory& history) {
  const int before = history.slideBeforeStroke;
  if (!history.drawing || before == 0) return std::nullopt;
  int now = before;
  m_desk.WaitUntil([&] { return (now = ShowSlide()) != before; }, kStrokeAnswer);
  if (now == before) return std::nullopt;
  return "a stroke with a drawing tool chosen reached the show: it went from slide " + std::to_string(before) + " to " +
         std::to_string(now);
}

// A dialog without an owner falls behind the frame at the next click there, where the teacher cannot find it.
std::optional<std::string> CLessonInvariants::DialogsOwned(const SLessonHistory&) {
  for (const SShownWindow& window : m_controls.Read()) {
    if (!m_windowsSeen.insert(window.window).second || !IsADialog(window.windowClass)) continue;
    if (m_manager.ClientIn(window.window) != window.window) continue;
    if (m_manager.OwnerOf(window.window) == None) return window.windowClass + " opened without an owner";
  }
  return std::nullopt;
}

// A window the program puts over the show (the timer, a question) that the show covers once the teacher clicks
// her slide is out of her reach until the show ends. Only windows that came with the show count: the frame's own
// (its shadow strips) wait under it.
std::optional<std::string> CLessonInvariants::WindowsOverTheShow(const SLessonHistory&) {
  const std::vector<SShownWindow> shown = m_controls.Read();
  if (ShowSlide() == 0) {
    for (const SShownWindow& window : shown) m_windowsOutsideAShow.insert(window.window);
    return std::nullopt;
  }
  for (const SShownWindow& window : shown) {
    if (window.windowClass == kDesktopBarClass) return std::nullopt;
  }
  const Window show = m_desk.WaitForWindowCovering(m_showMonitor, milliseconds(0));
  if (show == None) return std::nullopt;
  for (const SShownWindow& window : shown) {
    if (m_windowsOutsideAShow.contains(window.window) || m_manager.ClientIn(window.window) != window.window) continue;
    if (!Overlaps(window.box, m_showMonitor) || m_desk.TopLevelOf(window.window) == show) continue;
    if (!m_desk.IsAbove(window.window, show)) return window.windowClass + " is under the show, " + BoxText(window.box);
  }
  return std::nullopt;
}

std::optional<std::string> CLessonInvariants::ChildrenReaped(const SLessonHistory&) {
  const std::vector<pid_t> zombies = ZombieChildrenOf(m_world.ProgramPid());
  if (zombies.empty()) return std::nullopt;
  std::string named;
  for (pid_t zombie : zombies) named += " " + std::to_string(zombie) + " (" + ProcessRecordOf(zombie, "comm") + ")";
  return "children ended and were not reaped:" + named;
}

std::optional<std::string> CLessonInvariants::MemoryBounded(const SLessonHistory& history) {
  const long resident = ResidentKilobytes(m_world.ProgramPid());
  if (resident > kResidentBoundKb) return "the program holds " + std::to_string(resident / 1024) + " MB";
  if (history.actions < kWarmUpActions) return std::nullopt;
  if (m_residentAtMark == 0 || history.actions >= m_markAction + kGrowthWindow) {
    const long grown = resident - m_residentAtMark;
    if (m_residentAtMark != 0 && grown > kGrowthBoundKb) {
      return "the program grew by " + std::to_string(grown / 1024) + " MB over " + std::to_string(kGrowthWindow) +
             " actions, to " + std::to_string(resident / 1024) + " MB";
    }
    m_residentAtMark = resident;
    m_markAction = history.actions;
  }
  return std::nullopt;
}

// On a thread of its own, so an office that hangs is told rather than waited for: the call's answer is shared with
// the thread, which may outlive the wait. Which deck it holds is not asked: the office names a current presentation
// only while one of its windows was the last active, which a show that has just ended is not.
std::optional<std::string> CLessonInvariants::OfficeAnswers(const SLessonHistory&) {
  auto slides = std::make_shared<std::promise<int>>();
  std::future<int> answer = slides->get_future();
  road::COfficeReadback* office = &m_world.Office();
  std::thread([slides, office] { slides->set_value(office->SlideCount()); }).detach();
  if (answer.wait_for(kOfficeAnswer) == std::future_status::ready) return std::nullopt;
  m_world.Abandon();
  return "the office did not answer within " + std::to_string(kOfficeAnswer.count() / 1000) + " s";
}

std::optional<std::string> CLessonInvariants::TerminalQuiet(const SLessonHistory&) {
  const std::string& output = m_world.ProgramOutput();
  const std::string fresh = output.substr(std::min(m_outputRead, output.size()));
  const size_t complete = fresh.rfind('\n');
  if (complete == std::string::npos) return std::nullopt;
  m_outputRead += complete + 1;
  std::istringstream lines(fresh.substr(0, complete + 1));
  std::string chatter;
  int count = 0;
  for (std::string line; std::getline(lines, line);) {
    if (IsAnErrorLine(line)) continue;
    if (++count <= 5) chatter += "\n  " + line;
  }
  if (count == 0) return std::nullopt;
  return "the terminal heard " + std::to_string(count) + " lines that are no error:" + chatter;
}

}  // namespace orva::test::explore
