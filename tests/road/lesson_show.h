// The lesson show road's world and what its steps share: the frame, the show and its bar as the teacher
// meets them, through XTest and the window manager only. The steps run in the order of their names, in
// show_road_test.cpp and then show_road_tools_again_test.cpp (the road program links them in that order).
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <X11/keysym.h>

#include "tests/road/road_world.h"
#include "tests/road/show_road_places.h"

namespace orva::test::road {


inline bool SameBox(const SWindowBox& a, const SWindowBox& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

inline std::string Described(const SWindowBox& box) {
  return std::to_string(box.width) + "x" + std::to_string(box.height) + " at " + std::to_string(box.x) + "," +
         std::to_string(box.y);
}

inline std::string Hex(uint32_t colour) {
  std::ostringstream text;
  text << "#" << std::hex << colour;
  return text.str();
}

inline SWindowBox Intersection(const SWindowBox& a, const SWindowBox& b) {
  const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The children of the process that ended and were never reaped, as "pid (name)".
inline std::vector<std::string> UnreapedChildrenOf(pid_t parent) {
  std::vector<std::string> zombies;
  std::error_code error;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("/proc", error)) {
    std::ifstream in(entry.path() / "stat");
    std::string stat;
    if (!std::getline(in, stat)) continue;
    // pid (name) state ppid ...: the name may hold spaces and brackets, so it is read up to the last bracket.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 1));
    char state = 0;
    pid_t ppid = 0;
    rest >> state >> ppid;
    if (state == 'Z' && ppid == parent) zombies.push_back(stat.substr(0, close + 1));
  }
  return zombies;
}

inline std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

class LessonShow : public RoadWorld {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Road().desk->Opened()) << "no display";
    if (!TheProgramRuns()) {
      ASSERT_NO_FATAL_FAILURE(StartAnewWithTheLesson());
      s_freshRun = true;
    }
  }
  void TearDown() override {
    Desk().Screenshot(::testing::UnitTest::GetInstance()->current_test_info()->name());
    BringTheWorldBack();
  }

  // A step that failed may have left a button held, a tool over the show or the show itself; whatever cannot be
  // put away as the teacher would costs a new start of the program at the next step.
  void BringTheWorldBack() {
    Desk().Release();
    if (!TheProgramRuns()) return;
    if (Road().office.ShowSlide() != 0) EndTheShowWithEscape();
    const bool showOver = Desk().WaitUntil([] { return Road().office.ShowSlide() == 0; }, kStep);
    const bool nothingLeft = Desk().WaitUntil([] {
      for (const char* left : {"CScreenInstrumentUI", "CBlackBoarderUI", "CMagicPen_Main", "CDesktopInstrumentUI",
                               "MessageBox", "CoursePlayUI", "CRandomTeamUI"}) {
        if (Desk().WaitForWindow(left, milliseconds(0)) != None) return false;
      }
      return true;
    }, kStep);
    if (!showOver || !nothingLeft || !TheFrameIsMaximised()) EndTheProgram();
  }

  // The show's keyboard is the show window's or the bar's; where a tool window took it, the teacher gives it back
  // to the show as a click on it would, and presses Escape.
  void EndTheShowWithEscape() {
    const Window show = Desk().WaitForWindowCovering(kProjector, kStep);
    const Window bar = Desk().WaitForWindow("CScreenInstrumentUI", milliseconds(0));
    const auto showHasKeyboard = [&] { return Desk().HasKeyboard(show) || (bar != None && Desk().HasKeyboard(bar)); };
    if (show != None && !Desk().WaitUntil(showHasKeyboard, kStep)) Desk().Activate(show);
    Desk().WaitUntil(showHasKeyboard, kStep);
    Desk().PressKey(XK_Escape);
  }

  // The work area on the teacher's monitor, where the frame lies maximised.
  static SWindowBox TeachersWorkArea() { return Intersection(Desk().WorkArea(), kTeacherMonitor); }
  static bool TheFrameIsMaximised() {
    return Road().frame != None && Desk().Viewable(Road().frame) &&
           SameBox(Desk().BoxOf(Road().frame), TeachersWorkArea());
  }
  // The frame comes back to the box once the show is over, whatever ended it.
  void ExpectTheFrameBackAt(const SWindowBox& place, const std::string& after) {
    ASSERT_TRUE(Desk().WaitUntil([] { return Road().office.ShowSlide() == 0; }, kStep))
        << after << ": the office still shows slide " << Road().office.ShowSlide();
    SWindowBox frame{};
    const bool back = Desk().WaitUntil([&] { return SameBox(frame = Desk().BoxOf(Road().frame), place); }, kStep);
    // Whole is also shown: a frame the window manager keeps hidden has its box all the same.
    const bool shown = Desk().WaitUntil([] { return Desk().Viewable(Road().frame); }, kStep);
    Desk().Screenshot("frame-after-the-show");
    EXPECT_TRUE(back) << "after " << after << " the frame is " << Described(frame) << ", not " << Described(place)
                      << " where it was before the show; at the teacher's middle: "
                      << Desk().DescribeWindowsAt(kTeacherMonitor.width / 2, kTeacherMonitor.height / 2);
    EXPECT_TRUE(shown) << "after " << after << " the frame is hidden; at the teacher's middle: "
                       << Desk().DescribeWindowsAt(kTeacherMonitor.width / 2, kTeacherMonitor.height / 2);
    // However it ended, no question whether to end it is left over the frame.
    EXPECT_EQ(Desk().WaitForWindow("MessagePPTStop", milliseconds(0)), None)
        << "after " << after << " the question whether to end the show is still open";
  }
  // The first show of this run of the program: a run that has shown nothing yet, or a new one.
  void StartAFreshRun() {
    if (!s_freshRun) {
      ASSERT_NO_FATAL_FAILURE(StartAnewWithTheLesson());
    }
    s_freshRun = false;
    ASSERT_TRUE(Desk().WaitUntil(TheFrameIsMaximised, kWindow))
        << "the frame did not start maximised: it is " << Described(Desk().BoxOf(Road().frame)) << " in the work area "
        << Described(TeachersWorkArea());
  }
  Window ShowWithTheBar() {
    s_freshRun = false;
    return StartTheShowWithItsBar();
  }
  // The bar's show with its left column open.
  Window ShowWithTheBarsColumn() {
    const Window bar = ShowWithTheBar();
    if (bar != None && !OpenTheBarsLeftColumn()) {
      ADD_FAILURE() << "the handle did not open the left column";
      return None;
    }
    return bar;
  }
  // Whether the program still runs; a program that died is told with how it ended.
  static std::string HowTheProgramEnded() {
    if (TheProgramRuns()) return "it runs";
    const ChildResult result = Road().program->Result();
    return "it ended with " + std::to_string(result.exitCode) + "; its last words: " +
           result.output.substr(result.output.size() > 2000 ? result.output.size() - 2000 : 0);
  }

  // A drag with the button held, in even moves.
  static void Drag(int fromX, int fromY, int toX, int toY) {
    Desk().PressAt(fromX, fromY);
    for (int move = 1; move <= kDragMoves; ++move) {
      Desk().MoveTo(fromX + (toX - fromX) * move / kDragMoves, fromY + (toY - fromY) * move / kDragMoves);
    }
    Desk().Release();
  }
  static SWindowBox BandAt(int y) { return {kStrokeFromX, y - 4, kStrokeToX - kStrokeFromX, 9}; }
  static bool InkAcross(const SWindowBox& band) {
    return Desk().LongestRunOf(kPenInk, band).width > band.width * 3 / 4;
  }
  // Her stroke at kStrokeY stays in sight under a question's shade, darker and still red over the dark blue slide:
  // the question did not bring the show up over the pen's panel.
  static bool TheStrokeShowsUnderTheShade() {
    const auto reddish = [](uint32_t c) { return ((c >> 16) & 0xFF) > (c & 0xFF) + 0x20; };
    const SWindowBox band = BandAt(kStrokeY);
    return Desk().WaitUntil([&] {
      for (int i = 1; i <= 5; ++i) {
        const int x = band.x + band.width * i / 6;
        bool found = false;
        for (int y = band.y; y < band.y + band.height && !found; ++y) found = reddish(Desk().ColourAt(x, y));
        if (!found) return false;
      }
      return true;
    }, kStep);
  }
  // The longest run of ink in the band, for a failure message.
  static std::string InkIn(const SWindowBox& band) {
    return std::to_string(Desk().LongestRunOf(kPenInk, band).width) + " of " + std::to_string(band.width) +
           " pixels of ink";
  }
  // A stroke of the pen: the press lays the ink overlay under the pen, which takes the moves and goes at the release.
  static void DrawAcross(int y) {
    Desk().PressAt(kStrokeFromX, y);
    const Window overlay = Desk().WaitForWindow("CPanelCaseWnd", kStep);
    for (int move = 1; move <= kDragMoves; ++move) {
      Desk().MoveTo(kStrokeFromX + (kStrokeToX - kStrokeFromX) * move / kDragMoves, y);
    }
    Desk().Release();
    EXPECT_NE(overlay, None) << "no ink overlay came under the pen; at the stroke: "
                             << Desk().DescribeWindowsAt(kStrokeFromX, y);
    EXPECT_TRUE(Desk().WaitForGone(overlay, kStep)) << "the ink overlay stayed after the stroke";
  }

  // Where the screen shows the spotlight's zoom handle: the box of its blue ring's pixels, right of the bar's column
  // and its views; empty when none shows.
  static SWindowBox ZoomHandle() {
    const SWindowBox area{kProjector.x + 400, 0, kProjector.width - 400 - 130, kProjector.height};
    const std::vector<uint32_t> colours = Desk().ColoursIn(area);
    int left = area.width, top = area.height, right = -1, bottom = -1;
    for (int y = 0; y < area.height; ++y) {
      for (int x = 0; x < area.width; ++x) {
        if (!Near(colours[static_cast<size_t>(y) * area.width + x], kZoomHandleRing)) continue;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    if (right < 0 || right - left > kZoomHandleSize || bottom - top > kZoomHandleSize) return {};
    return {area.x + left, area.y + top, right - left + 1, bottom - top + 1};
  }
  static int MiddleX(const SWindowBox& box) { return box.x + box.width / 2; }
  static int MiddleY(const SWindowBox& box) { return box.y + box.height / 2; }

  // The widest run of dark pixels (each channel below a quarter) in the area: a translucent dark pill over a slide.
  static int WidestDarkRun(const SWindowBox& area) {
    const std::vector<uint32_t> colours = Desk().ColoursIn(area);
    int widest = 0;
    for (int y = 0; y < area.height; ++y) {
      int run = 0;
      for (int x = 0; x < area.width; ++x) {
        const uint32_t c = colours[static_cast<size_t>(y) * area.width + x];
        const bool dark = ((c >> 16) & 0xFF) < 0x40 && ((c >> 8) & 0xFF) < 0x40 && (c & 0xFF) < 0x40;
        run = dark ? run + 1 : 0;
        widest = std::max(widest, run);
      }
    }
    return widest;
  }

  // F5 starts the show: the program's own, with the bar over the show and its pager in the foot.
  void ExpectF5ToStartTheShowWithItsTools(Window keyboardIn, const std::string& where) {
    ASSERT_TRUE(Desk().WaitUntilThePointerIsFree(kStep)) << "the program kept the pointer after the click";
    ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(keyboardIn); }, kStep))
        << "the keyboard is not " << where << " but in " << Desk().DescribeFocus();
    Desk().PressKey(XK_F5);
    s_freshRun = false;
    ASSERT_TRUE(WaitForShowSlide(1)) << "F5 " << where << " started no show: " << WhereTheShowIs();
    ASSERT_NE(Desk().WaitForWindowCovering(kProjector, kOfficeAnswer), None) << "no show window on the projector";
    const Window bar = Desk().WaitForWindow("CScreenInstrumentUI", kWindow);
    Desk().Screenshot("show-after-f5");
    EXPECT_NE(bar, None) << "F5 " << where << " started a bare show: no tool bar over it; at the middle: "
                         << Desk().DescribeWindowsAt(kProjectorMiddleX, kProjectorMiddleY);
    EXPECT_TRUE(Desk().WaitUntil([] { return WidestDarkRun(kPagerBand) >= kPagerPillWidth - 8; }, kStep))
        << "F5 " << where << " started a show without its pager: the foot of the show shows no dark run wider than "
        << WidestDarkRun(kPagerBand) << " pixels";
  }

  // Her pen, chosen from the bar's column, lays the drawing panel over the show, where it takes the pointer and
  // the keyboard, as her next stroke finds it.
  static Window ChooseThePen() {
    Desk().ClickAt(kBarColumnMiddleX, BarRowY(kBarPenRow));
    const Window panel = Desk().WaitForWindow("CPanelWindowUI", kWindow);
    if (panel == None) return None;
    const Window top = Desk().TopLevelOf(panel);
    const bool taken = Desk().WaitUntil([&] {
      return Desk().TopLevelOf(Desk().WindowAt(kStrokeFromX, kStrokeY)) == top && Desk().HasKeyboard(panel);
    }, kStep);
    EXPECT_TRUE(taken) << "the pen's panel does not take her stroke: at its start "
                       << Desk().DescribeWindowsAt(kStrokeFromX, kStrokeY) << ", the keyboard in "
                       << Desk().DescribeFocus();
    return panel;
  }

  // The subject tool's icon clicked in the bar's subject tools over a show of its own; what came of it.
  void TryTheSubjectTool(const SSubjectTool& tool) {
    const Window bar = ShowWithTheBar();
    ASSERT_NE(bar, None);
    const SWindowBox icon = OpenTheSubjectToolsAndFindTheIcon(tool.icon, tool.name);
    ASSERT_GT(icon.width, 0);
    const size_t toldBefore = Occurrences(LogText(Home()), kCoursePlayerMissing);
    Desk().ClickAt(MiddleX(icon), icon.y);
    Window player = None, message = None, notice = None;
    const bool answered = Desk().WaitUntil([&] {
      player = Desk().WaitForWindow("CoursePlayUI", milliseconds(0));
      message = Desk().WaitForWindow("MessageBox", milliseconds(0));
      notice = Desk().WaitForWindow("ScreenToast", milliseconds(0));
      return player != None || message != None || notice != None;
    }, kWindow);
    Desk().Screenshot(std::string("subject-tool-") + tool.name);
    EXPECT_TRUE(answered) << "the " << tool.name << " showed nothing and said nothing; at the icon: "
                          << Desk().DescribeWindowsAt(MiddleX(icon), icon.y);
    // The notice names the program the tool lacks, where she looks: over the bar, on the show's monitor.
    if (notice != None) {
      const SWindowBox told = Desk().BoxOf(notice);
      EXPECT_TRUE(Intersection(told, kProjector).width == told.width && told.width > 0)
          << "the notice about the " << tool.name << " lies at " << Described(told) << ", off the show's monitor";
      const Window top = Desk().TopLevelOf(Desk().WindowAt(MiddleX(told), MiddleY(told)));
      EXPECT_EQ(top, Desk().TopLevelOf(notice)) << "the notice about the " << tool.name << " is covered: "
                                                << Desk().DescribeWindowsAt(MiddleX(told), MiddleY(told));
      // Her next click goes into the slide, which brings the show forward: the notice stays over it.
      Desk().ClickAt(kProjectorMiddleX, kProjectorMiddleY + kProjector.height / 4);
      const bool covered = Desk().WaitUntil([&] {
        return Desk().Viewable(notice) &&
               Desk().TopLevelOf(Desk().WindowAt(MiddleX(told), MiddleY(told))) != Desk().TopLevelOf(notice);
      }, milliseconds(1500));
      EXPECT_FALSE(covered) << "a click into the slide brought the show over the notice about the " << tool.name
                            << ": " << Desk().DescribeWindowsAt(MiddleX(told), MiddleY(told));
      EXPECT_TRUE(Desk().WaitUntil([&] { return Occurrences(LogText(Home()), kCoursePlayerMissing) > toldBefore; },
                                   kStep))
          << "the notice about the " << tool.name << " did not name the program it lacks";
    }
    if (player != None) {
      EXPECT_FALSE(Desk().WaitForGone(player, kAtOnce)) << "the course player of the " << tool.name
                                                            << " went at once, saying nothing to the teacher";
    }
    const pid_t program = Road().program->Pid();
    EXPECT_TRUE(Desk().WaitUntil([&] { return UnreapedChildrenOf(program).empty(); }, kStep))
        << "the " << tool.name << " left children of the program unreaped: " << Joined(UnreapedChildrenOf(program));
    if (message != None && Desk().Viewable(message)) {
      Desk().PressKey(XK_Return);
      EXPECT_TRUE(Desk().WaitForGone(message, kStep)) << "the message about the " << tool.name << " stayed";
    }
    if (player != None && Desk().Viewable(player)) {
      const SWindowBox box = Desk().BoxOf(player);
      Desk().ClickAt(box.x + box.width - kPlayerCloseFromRight, box.y + kCaptionMiddle);
      EXPECT_TRUE(Desk().WaitForGone(player, kStep)) << "the course player's close left it";
    }
    EXPECT_NE(Road().office.ShowSlide(), 0) << "the " << tool.name << " ended the show";
  }

  static inline bool s_freshRun = false;
};

}  // namespace orva::test::road
