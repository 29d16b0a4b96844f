// The lesson's show: the teacher uses the show's tools again and in her own
// order, as in front of a class, through XTest and the window manager only,
// on the road's world. Each step states what she must see and leaves a
// screenshot; a step that fails leaves the world usable for the next: what it
// left over the show is put away, and a program that died, or whose show or
// frame could not be brought back, is started anew with the lesson. A step
// that needs the first show of a run starts the program anew itself.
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
namespace {

bool SameBox(const SWindowBox& a, const SWindowBox& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::string Described(const SWindowBox& box) {
  return std::to_string(box.width) + "x" + std::to_string(box.height) + " at " + std::to_string(box.x) + "," +
         std::to_string(box.y);
}

std::string Hex(uint32_t colour) {
  std::ostringstream text;
  text << "#" << std::hex << colour;
  return text.str();
}

SWindowBox Intersection(const SWindowBox& a, const SWindowBox& b) {
  const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The children of the process that ended and were never reaped, as "pid (name)".
std::vector<std::string> UnreapedChildrenOf(pid_t parent) {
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

std::string Joined(const std::vector<std::string>& parts) {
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

// The spotlight over the show: the teacher drags its zoom handle outward and the light grows, with the program
// alive; she drags the light across the dimmed screen, and its close puts it away, the show still on.
TEST_F(LessonShow, Step01_TheSpotlightsHandleGrowsTheLightWhichMovesAndCloses) {
  const Window bar = ShowWithTheBarsColumn();
  ASSERT_NE(bar, None);
  ASSERT_TRUE(OpenTheInteractiveTools(kTimerCell)) << "the interactive tools did not open";
  Desk().ClickAt(InteractCellAtX(kSpotlightCell), InteractCellAtY(kSpotlightCell));
  SWindowBox handle{};
  ASSERT_TRUE(Desk().WaitUntil([&] { return (handle = ZoomHandle()).width > 0; }, kStep))
      << "the spotlight's tile showed no light with its zoom handle; at the tile: "
      << Desk().DescribeWindowsAt(InteractCellAtX(kSpotlightCell), InteractCellAtY(kSpotlightCell));
  Desk().Screenshot("spotlight");
  const int middleX = kProjectorMiddleX, middleY = kProjectorMiddleY;
  const auto reach = [&](const SWindowBox& at) { return std::hypot(MiddleX(at) - middleX, MiddleY(at) - middleY); };
  const double before = reach(handle);

  Drag(MiddleX(handle), MiddleY(handle), MiddleX(handle) + kHandleDrag, MiddleY(handle) + kHandleDrag);
  SWindowBox grown{};
  const bool moved = Desk().WaitUntil([&] {
    grown = ZoomHandle();
    return !TheProgramRuns() || (grown.width > 0 && reach(grown) > before + kHandleDrag);
  }, kStep);
  ASSERT_TRUE(TheProgramRuns()) << "the program died as the spotlight's handle was dragged: " << HowTheProgramEnded();
  Desk().Screenshot("spotlight-grown");
  ASSERT_TRUE(moved) << "the light did not grow: its handle lies " << reach(grown) << " pixels from its middle, "
                     << before << " before the drag";

  // The light's middle follows the drag across the dim; the handle with it, on the same side of the light.
  const int fromX = kProjector.x + 1700, fromY = 150;
  Drag(fromX, fromY, fromX + kLightDrag, fromY);
  SWindowBox followed{};
  EXPECT_TRUE(Desk().WaitUntil([&] {
    followed = ZoomHandle();
    return followed.width > 0 && std::abs(MiddleX(followed) - (MiddleX(grown) + kLightDrag)) <= 4 &&
           std::abs(MiddleY(followed) - MiddleY(grown)) <= 4;
  }, kStep)) << "the light did not follow the drag: its handle is at " << MiddleX(followed) << ","
             << MiddleY(followed) << ", " << MiddleX(grown) << "," << MiddleY(grown) << " before; "
             << HowTheProgramEnded();
  Desk().Screenshot("spotlight-moved");

  // The handle sits 3 pixels inside the circle on its diagonal: the light's radius from the handle.
  const int lightMiddleX = middleX + kLightDrag;
  const int radius = static_cast<int>(std::lround((MiddleX(followed) - lightMiddleX + 3) * std::sqrt(2.0)));
  const int closeX = lightMiddleX + radius + kSpotlightToolsFromLight + kSpotlightToolWidth / 2;
  Desk().ClickAt(closeX, middleY + kSpotlightCloseBelowMiddle);
  EXPECT_TRUE(Desk().WaitUntil([] { return ZoomHandle().width == 0; }, kStep))
      << "the spotlight's close left the light on the show; at the close: "
      << Desk().DescribeWindowsAt(closeX, middleY + kSpotlightCloseBelowMiddle) << "; " << HowTheProgramEnded();
  EXPECT_GT(radius, kSpotlightStartRadius) << "the light did not keep its grown size";
  EXPECT_NE(Road().office.ShowSlide(), 0) << "the spotlight ended the show";
  EndTheShowFromTheBar(bar);
}

// While a drawing tool is chosen no drag reaches the show: the pen draws, the eraser takes only the stroke it passes
// over, the pen draws again, and the ink stays across every switch of tools, until "clean ink" takes it all, which
// acts once and is not left chosen. Escape with the pen chosen ends the show, or first puts the pen down.
TEST_F(LessonShow, Step02_ThePenDrawsAgainAfterTheEraserAndNoDragTurnsTheSlide) {
  const Window bar = ShowWithTheBarsColumn();
  ASSERT_NE(bar, None);
  const Window show = Desk().ClientIn(Desk().WaitForWindowCovering(kProjector, kStep));
  const int slide = Road().office.ShowSlide();
  const int entered = Road().office.ShowSlidesEntered();
  const auto showStill = [&] { return Road().office.ShowSlide() == slide && Road().office.ShowSlidesEntered() == entered; };

  const Window panel = ChooseThePen();
  ASSERT_NE(panel, None) << "the pen opened no drawing panel over the show";
  DrawAcross(kFirstStrokeY);
  DrawAcross(kSecondStrokeY);
  EXPECT_TRUE(Desk().WaitUntil([] { return InkAcross(BandAt(kFirstStrokeY)) && InkAcross(BandAt(kSecondStrokeY)); },
                               kStep))
      << "the pen's strokes do not show: " << InkIn(BandAt(kFirstStrokeY)) << " and " << InkIn(BandAt(kSecondStrokeY));
  Desk().Screenshot("two-strokes");

  Desk().ClickAt(kBarColumnMiddleX, BarRowY(kBarEraserRow));
  EXPECT_FALSE(Desk().WaitUntil([] { return !InkAcross(BandAt(kSecondStrokeY)); }, kAtOnce))
      << "choosing the eraser took the ink away: " << InkIn(BandAt(kSecondStrokeY));
  Drag(kEraserFromX, kFirstStrokeY, kEraserToX, kFirstStrokeY);
  const SWindowBox erased{kEraserFromX, kFirstStrokeY - 4, kEraserToX - kEraserFromX, 9};
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().LongestRunOf(kPenInk, erased).width == 0; }, kStep))
      << "the eraser left the ink it passed over: " << InkIn(erased);
  Desk().Screenshot("stroke-erased");
  EXPECT_TRUE(InkAcross(BandAt(kSecondStrokeY))) << "the eraser took the stroke it did not pass over: "
                                                 << InkIn(BandAt(kSecondStrokeY));
  EXPECT_TRUE(showStill()) << "the eraser's drag reached the show: " << WhereTheShowIs();

  // Meanwhile the show took the keyboard back, as after a click of hers that reached it: the window manager keeps a
  // full screen window that has it in front of the others, and the pen's panel must come over it all the same.
  Desk().Activate(show);
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(show); }, kStep))
      << "the show did not take the keyboard: it is in " << Desk().DescribeFocus();
  const Window panelAgain = ChooseThePen();
  ASSERT_NE(panelAgain, None) << "the pen chosen again opened no drawing panel";
  DrawAcross(kStrokeY);
  EXPECT_TRUE(Desk().WaitUntil([] { return InkAcross(kStrokeBand); }, kStep))
      << "the pen chosen again draws nothing: " << InkIn(kStrokeBand) << "; " << WhereTheShowIs();
  Desk().Screenshot("drawn-again");
  EXPECT_TRUE(InkAcross(BandAt(kSecondStrokeY))) << "the ink went as the pen was chosen again: "
                                                 << InkIn(BandAt(kSecondStrokeY));
  EXPECT_TRUE(showStill()) << "the pen's drag reached the show: " << WhereTheShowIs();

  // The row as it shows unchosen, with the pointer away from it, over the same slide and panel.
  Desk().MoveTo(kProjectorMiddleX, kProjectorMiddleY);
  const std::vector<uint32_t> cleanRowUnchosen = Desk().ColoursIn(BarRow(kBarCleanInkRow));
  Desk().ClickAt(kBarColumnMiddleX, BarRowY(kBarCleanInkRow));
  EXPECT_TRUE(Desk().WaitUntil([] { return Desk().LongestRunOf(kPenInk, kProjector).width == 0; }, kStep))
      << "clean ink left ink on the show: " << InkIn(kStrokeBand);
  Desk().MoveTo(kProjectorMiddleX, kProjectorMiddleY);
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().ColoursIn(BarRow(kBarCleanInkRow)) == cleanRowUnchosen; }, kStep))
      << "clean ink stays shown as chosen after it acted";
  Desk().Screenshot("ink-cleaned");

  // Escape with the pen chosen: the show ends, or the pen is put down first and a second Escape ends it. Put down,
  // the panel stays over the show, clear, to keep the ink, and lets the pointer through to the show.
  Desk().PressKey(XK_Escape);
  const auto showEnded = [] { return Road().office.ShowSlide() == 0; };
  const Window panelTop = Desk().TopLevelOf(panelAgain);
  const auto panelTakesThePointer = [&] {
    return Desk().Viewable(panelAgain) && Desk().TopLevelOf(Desk().WindowAt(kStrokeFromX, kStrokeY)) == panelTop;
  };
  const bool penDown = Desk().WaitUntil([&] { return showEnded() || !panelTakesThePointer(); }, kStep);
  ASSERT_TRUE(penDown) << "Escape with the pen chosen did nothing: " << WhereTheShowIs();
  if (!showEnded()) {
    EndTheShowWithEscape();
    EXPECT_TRUE(Desk().WaitUntil(showEnded, kStep)) << "Escape after the pen was put down: " << WhereTheShowIs();
  }
}

// The first show of a run, ended by Escape: the frame comes back maximised over the work area.
TEST_F(LessonShow, Step03a_TheFirstShowEndedByEscapeGivesTheFrameBackMaximised) {
  ASSERT_NO_FATAL_FAILURE(StartAFreshRun());
  const SWindowBox place = Desk().BoxOf(Road().frame);
  ASSERT_NE(ShowWithTheBar(), None);
  EndTheShowWithEscape();
  ExpectTheFrameBackAt(place, "the first show ended by Escape");
}

TEST_F(LessonShow, Step03b_TheFirstShowEndedFromTheBarGivesTheFrameBackMaximised) {
  ASSERT_NO_FATAL_FAILURE(StartAFreshRun());
  const SWindowBox place = Desk().BoxOf(Road().frame);
  const Window bar = ShowWithTheBarsColumn();
  ASSERT_NE(bar, None);
  EndTheShowFromTheBar(bar);
  ExpectTheFrameBackAt(place, "the first show ended from the bar");
}

// She steps out to the desktop from the bar and back through the desktop bar's way back, then ends with Escape.
TEST_F(LessonShow, Step03c_TheFirstShowAfterTheDesktopAndBackGivesTheFrameBackMaximised) {
  ASSERT_NO_FATAL_FAILURE(StartAFreshRun());
  const SWindowBox place = Desk().BoxOf(Road().frame);
  ASSERT_NE(ShowWithTheBarsColumn(), None);
  Desk().ClickAt(kBarColumnMiddleX, BarRowY(kBarReturnToDesktopRow));
  const Window desktopBar = Desk().WaitForWindow("CDesktopInstrumentUI", kWindow);
  ASSERT_NE(desktopBar, None) << "return to desktop opened no desktop bar";
  Desk().Screenshot("on-the-desktop");
  Desk().ClickAt(kDesktopBarReturnX, kDesktopBarReturnY);
  ASSERT_TRUE(Desk().WaitForGone(desktopBar, kStep)) << "the desktop bar's way back left it; at the click: "
                                                     << Desk().DescribeWindowsAt(kDesktopBarReturnX, kDesktopBarReturnY);
  ASSERT_NE(Desk().WaitForWindow("CScreenInstrumentUI", kWindow), None) << "the bar did not come back over the show";
  EndTheShowWithEscape();
  ExpectTheFrameBackAt(place, "the first show, left for the desktop and back, ended by Escape");
}

// The team picker opened and put away over the first show of a run, which Escape then ends.
TEST_F(LessonShow, Step03d_TheFirstShowAfterTheTeamPickerGivesTheFrameBackMaximised) {
  ASSERT_NO_FATAL_FAILURE(StartAFreshRun());
  const SWindowBox place = Desk().BoxOf(Road().frame);
  ASSERT_NE(ShowWithTheBarsColumn(), None);
  ASSERT_TRUE(OpenTheInteractiveTools(kTeamPickerCell)) << "the interactive tools did not open";
  Desk().ClickAt(InteractCellX(kTeamPickerCell), kInteractCellY);
  const Window picker = Desk().WaitForWindow("CRandomTeamUI", kWindow);
  ASSERT_NE(picker, None) << "the team picker's tile opened no picker";
  const Window noRoster = Desk().WaitForWindow("MessageBox", kWindow);
  ASSERT_NE(noRoster, None) << "the picker said nothing of the missing roster";
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(noRoster); }, kStep))
      << "the picker's message has no keyboard; it is in " << Desk().DescribeFocus();
  Desk().PressKey(XK_Return);
  ASSERT_TRUE(Desk().WaitForGone(picker, kStep)) << "the team picker stayed over the show";
  EndTheShowWithEscape();
  ExpectTheFrameBackAt(place, "the first show with the team picker, ended by Escape");
}

// She moved and resized the frame through the window manager before the show: it comes back there, that size.
TEST_F(LessonShow, Step03e_AFrameResizedBeforeTheFirstShowComesBackAtItsPlaceAndSize) {
  ASSERT_NO_FATAL_FAILURE(StartAFreshRun());
  Desk().AskToMoveAndResize(Road().frame, kResizedFrame);
  SWindowBox place{};
  ASSERT_TRUE(Desk().WaitUntil([&] { return SameBox(place = Desk().BoxOf(Road().frame), kResizedFrame); }, kWindow))
      << "the window manager left the frame at " << Described(place);
  Desk().Screenshot("frame-resized");
  ASSERT_TRUE(Desk().WaitUntil([] { return Desk().WaitForWindow("ShadeWindow", milliseconds(0)) == None; }, kWindow))
      << "the loading shade lay over the resized frame and stayed";
  ASSERT_NE(ShowWithTheBar(), None);
  EndTheShowWithEscape();
  ExpectTheFrameBackAt(kResizedFrame, "the first show of a resized frame, ended by Escape");
}

// The pen's drawing panel over a slide of known colours: the slide's colours still show through it, the panel taking
// the pen everywhere a shade darker at most.
TEST_F(LessonShow, Step04a_ThePensPanelLetsTheSlideShowThrough) {
  const Window bar = ShowWithTheBarsColumn();
  ASSERT_NE(bar, None);
  const SWindowBox title = Desk().LongestRunOf(kTitleFill, kProjector);
  ASSERT_GT(title.width, 0) << "the slide's title does not show through the bar";
  const int titleX = MiddleX(title);
  ASSERT_NE(ChooseThePen(), None) << "the pen opened no drawing panel over the show";
  EXPECT_TRUE(Desk().WaitUntil([&] { return Near(Desk().ColourAt(titleX, title.y), kTitleFill); }, kStep))
      << "the slide does not show through the drawing panel: its title shows " << Hex(Desk().ColourAt(titleX, title.y))
      << ", under " << Desk().DescribeWindowsAt(titleX, title.y);
  Desk().Screenshot("pen-over-the-slide");
}

// The magic pen's selection screen shows the slide as it was, with its hint, until Escape puts it away.
TEST_F(LessonShow, Step04b_TheMagicPensScreenShowsTheSlideAndItsHint) {
  const Window bar = ShowWithTheBarsColumn();
  ASSERT_NE(bar, None);
  const SWindowBox title = Desk().LongestRunOf(kTitleFill, kProjector);
  ASSERT_GT(title.width, 0) << "the slide's title does not show through the bar";
  ASSERT_TRUE(OpenTheInteractiveTools(kTimerCell)) << "the interactive tools did not open";
  Desk().ClickAt(InteractCellAtX(kMagicPenCell), InteractCellAtY(kMagicPenCell));
  const Window magicPen = Desk().WaitForWindow("CMagicPen_Main", kWindow);
  ASSERT_NE(magicPen, None) << "the magic pen's tile opened no magic pen; at the tile: "
                            << Desk().DescribeWindowsAt(InteractCellAtX(kMagicPenCell), InteractCellAtY(kMagicPenCell))
                            << "; " << WhereTheShowIs();
  EXPECT_TRUE(Desk().WaitUntil([] { return Desk().LongestRunOf(kMagicPenHint, kProjector).width >= kMagicPenHintWidth - 8; },
                               kStep))
      << "the magic pen's screen shows no hint; its middle shows " << Hex(Desk().ColourAt(kProjectorMiddleX, kProjectorMiddleY));
  EXPECT_GT(Desk().LongestRunOf(kTitleFill, kProjector).width, title.width / 2)
      << "the magic pen's screen does not show the slide: its title shows "
      << Hex(Desk().ColourAt(MiddleX(title), title.y));
  Desk().Screenshot("magic-pen-screen");
  // She drags a box over the title: its zoom view comes, and Escape there ends the magic pen.
  Drag(title.x + 20, title.y + 10, title.x + title.width / 3, title.y + 120);
  const Window zoom = Desk().WaitForWindow("MagicPen_View", kWindow);
  ASSERT_NE(zoom, None) << "the box dragged over the magic pen's screen opened no zoom view";
  Desk().Screenshot("magic-pen-zoom");
  if (!Desk().WaitUntil([&] { return Desk().HasKeyboard(zoom); }, kStep)) Desk().Activate(zoom);
  Desk().PressKey(XK_Escape);
  EXPECT_TRUE(Desk().WaitForGone(magicPen, kStep) && Desk().WaitForGone(zoom, kStep))
      << "Escape in the zoom view left the magic pen; the keyboard is in " << Desk().DescribeFocus();
}

// The deck opened again from the file manager lays the loading shade over the frame until the office has it: the
// shade darkens the frame, whose slide still shows under it.
TEST_F(LessonShow, Step04c_TheLoadingShadeLeavesTheFrameSeen) {
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  const SWindowBox title = Desk().LongestRunOf(kTitleFill, frame);
  ASSERT_GT(title.width, 0) << "the frame shows no slide title";
  const int x = MiddleX(title), y = title.y;
  // Under the shade the title shows darker than it is, and still blue, not black.
  const auto bluish = [](uint32_t c) { return (c & 0xFF) > ((c >> 16) & 0xFF) + 0x10; };
  bool shaded = false, seenThrough = false;
  uint32_t seen = 0;
  // The program turns an open within three seconds of the last away, as a double-click come twice: the teacher
  // double-clicks the file again. The shade lies there only while the office opens, and shows once it has drawn
  // itself: each look counts once the title no longer shows as it is.
  for (int attempt = 0; attempt < kHandOverTries && !seenThrough; ++attempt) {
    OpenFromTheFileManager(Road().lessons / "lesson.pptx");
    bool shadeCame = false;
    Desk().WaitUntil([&] {
      if (Desk().WaitForWindow("ShadeWindow", milliseconds(0)) == None) return shadeCame;
      shadeCame = true;
      const uint32_t now = Desk().ColourAt(x, y);
      if (Near(now, kTitleFill)) return false;
      if (!shaded) Desk().Screenshot("loading-shade-over-the-frame");
      shaded = true;
      seen = now;
      seenThrough = bluish(seen);
      return seenThrough;
    }, kOfficeAnswer);
  }
  ASSERT_TRUE(shaded) << "no loading shade showed over the frame";
  EXPECT_TRUE(seenThrough) << "the loading shade hides the frame: under it the slide's title shows " << Hex(seen);
  EXPECT_TRUE(Desk().WaitUntil(TheLastOpenHasEnded, kOfficeAnswer)) << "the open's shade never went";
}

// The bar's exit question dims the show over the pen's panel, the pen put down and its stroke kept: the panel is
// clear but for the ink, and the slide shows under the question's shade darker and still blue, not black.
TEST_F(LessonShow, Step04d_TheExitQuestionsShadeOverThePensPanelLeavesTheSlideSeen) {
  const Window bar = ShowWithTheBarsColumn();
  ASSERT_NE(bar, None);
  const SWindowBox title = Desk().LongestRunOf(kTitleFill, kProjector);
  ASSERT_GT(title.width, 0) << "the slide's title does not show through the bar";
  ASSERT_NE(ChooseThePen(), None) << "the pen opened no drawing panel over the show";
  DrawAcross(kStrokeY);
  ASSERT_TRUE(Desk().WaitUntil([] { return InkAcross(kStrokeBand); }, kStep)) << "the pen drew nothing";
  Desk().ClickAt(kBarColumnMiddleX, BarRowY(kBarArrowRow));
  ASSERT_TRUE(Desk().WaitUntil([] { return Desk().TopLevelOf(Desk().WindowAt(kProjectorMiddleX, kProjectorMiddleY)) !=
                                           Desk().TopLevelOf(Desk().WaitForWindow("CPanelWindowUI", milliseconds(0))); },
                               kStep))
      << "the arrow left the pen's panel taking the pointer: " << Desk().DescribeWindowsAt(kProjectorMiddleX, kProjectorMiddleY);
  Desk().ClickAt(kBarColumnMiddleX, kBarExitRowY);
  const Window question = Desk().WaitForWindow("MessagePPTStop", kWindow);
  ASSERT_NE(question, None) << "the bar's exit asked nothing";
  const int x = MiddleX(title), y = title.y;
  const auto bluish = [](uint32_t c) { return (c & 0xFF) > ((c >> 16) & 0xFF) + 0x10; };
  uint32_t seen = 0;
  const bool seenThrough = Desk().WaitUntil([&] {
    seen = Desk().ColourAt(x, y);
    return !Near(seen, kTitleFill) && bluish(seen);
  }, kStep);
  Desk().Screenshot("exit-question-over-the-pens-panel");
  EXPECT_TRUE(seenThrough) << "the exit question's shade hides the show: under it the slide's title shows "
                           << Hex(seen) << ", under " << Desk().DescribeWindowsAt(x, y);
  const SWindowBox asked = Desk().BoxOf(question);
  Desk().ClickAt(asked.x + asked.width / 2 + kStopYesFromMiddleX, asked.y + asked.height / 2 + kStopYesFromMiddleY);
  EXPECT_TRUE(WaitForShowSlide(0)) << "the question's yes left the show on slide " << Road().office.ShowSlide();
}

// Back from the desktop, the show covers its monitor again as it did, without the window manager's title bar.
TEST_F(LessonShow, Step05_BackFromTheDesktopTheShowCoversItsMonitorWithoutATitleBar) {
  const SWindowBox place = Desk().BoxOf(Road().frame);
  const Window bar = ShowWithTheBarsColumn();
  ASSERT_NE(bar, None);
  Desk().ClickAt(kBarColumnMiddleX, BarRowY(kBarReturnToDesktopRow));
  const Window desktopBar = Desk().WaitForWindow("CDesktopInstrumentUI", kWindow);
  ASSERT_NE(desktopBar, None) << "return to desktop opened no desktop bar";
  Desk().ClickAt(kDesktopBarReturnX, kDesktopBarReturnY);
  ASSERT_TRUE(Desk().WaitForGone(desktopBar, kStep)) << "the desktop bar's way back left it";
  const Window barBack = Desk().WaitForWindow("CScreenInstrumentUI", kWindow);
  ASSERT_NE(barBack, None) << "the bar did not come back over the show";
  // The show is the lowest window over the monitor that is not the bar: its window manager's frame and its own
  // window both the monitor's box, so no title bar or border is drawn round it.
  Window show = None, client = None;
  SWindowBox framed{}, own{};
  const bool whole = Desk().WaitUntil([&] {
    show = Desk().WaitForWindowCovering(kProjector, milliseconds(0));
    if (show == Desk().TopLevelOf(Desk().WaitForWindow("CScreenInstrumentUI", milliseconds(0)))) show = None;
    if (show == None) return false;
    client = Desk().ClientIn(show);
    framed = Desk().BoxOf(show);
    own = Desk().BoxOf(client);
    return SameBox(framed, kProjector) && SameBox(own, kProjector);
  }, kStep);
  Desk().Screenshot("show-back-from-the-desktop");
  EXPECT_TRUE(whole) << "back from the desktop the show is not full screen: "
                     << (show == None ? "no window but the bar covers the projector"
                                      : "its frame is " + Described(framed) + ", its window " + Described(own))
                     << "; at the middle: " << Desk().DescribeWindowsAt(kProjectorMiddleX, kProjectorMiddleY);
  EXPECT_NE(Road().office.ShowSlide(), 0) << "the way back ended the show";
  EndTheShowWithEscape();
  ExpectTheFrameBackAt(place, "a show left for the desktop and back, ended by Escape");
}

// F5, a teacher's reflex, in the office's view of the slide: the program's own show with its bar and pager.
TEST_F(LessonShow, Step06a_F5InTheOfficesViewStartsTheShowWithItsTools) {
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  const Window view = Desk().WindowAt(frame.x + frame.width / 3, frame.y + frame.height / 2);
  // A click into the slide that left the keyboard elsewhere is given again, as the teacher would.
  Desk().WaitUntil([&] {
    ClickIntoTheSlide();
    return Desk().WaitUntil([&] { return Desk().HasKeyboard(view); }, kAtOnce);
  }, kStep);
  ASSERT_TRUE(Desk().HasKeyboard(view)) << "the click into the slide left the keyboard in " << Desk().DescribeFocus()
                                        << "; at the click: "
                                        << Desk().DescribeWindowsAt(frame.x + frame.width / 3, frame.y + frame.height / 2);
  ExpectF5ToStartTheShowWithItsTools(view, "in the office's view");
}

// The window manager gives the frame the keyboard, as a teacher's click on its task-bar entry: the caption's empty
// middle would start a move of the frame instead.
TEST_F(LessonShow, Step06b_F5WithTheFrameFocusedStartsTheShowWithItsTools) {
  Desk().Activate(Road().frame);
  ExpectF5ToStartTheShowWithItsTools(Road().frame, "in the frame");
}

// The blackboard opened over the show lies over the bar: its close and its template picker are its own where the
// teacher clicks, and its close puts it away without turning the slide.
TEST_F(LessonShow, Step07_TheBlackboardsControlsLieOverTheShowsAndItsCloseClosesIt) {
  ASSERT_NE(ShowWithTheBarsColumn(), None);
  ASSERT_TRUE(OpenTheInteractiveTools(kTimerCell)) << "the interactive tools did not open";
  Desk().ClickAt(InteractCellAtX(kBlackboardCell), InteractCellAtY(kBlackboardCell));
  Window board = None;
  SWindowBox box{};
  ASSERT_TRUE(Desk().WaitUntil([&] {
    board = Desk().WaitForWindow("CBlackBoarderUI", milliseconds(0));
    return board != None && SameBox(box = Desk().BoxOf(board), kProjector);
  }, kWindow)) << "the blackboard's tile laid no blackboard over the show's monitor; it is " << Described(box);
  const Window boardTop = Desk().TopLevelOf(board);
  const auto boardsOwn = [&](int x, int y) { return Desk().TopLevelOf(Desk().WindowAt(x, y)) == boardTop; };
  const int slide = Road().office.ShowSlide();
  const int closeX = box.x + box.width - kBoardCloseFromRight, buttonsY = box.y + box.height - kBoardButtonsFromBottom;

  const int templateX = box.x + box.width - kBoardTemplateButtonFromRight;
  for (const auto& [button, x] : {std::pair{"previous page", box.x + kBoardPreviousPageFromLeft},
                                  std::pair{"next page", box.x + kBoardNextPageFromLeft},
                                  std::pair{"template", templateX}, std::pair{"close", closeX}}) {
    EXPECT_TRUE(boardsOwn(x, buttonsY)) << "the blackboard's " << button << " button is covered: "
                                        << Desk().DescribeWindowsAt(x, buttonsY);
  }
  Desk().ClickAt(templateX, buttonsY);
  const SWindowBox picker{box.x + kTemplatePickerInBoard.x, box.y + kTemplatePickerInBoard.y,
                          kTemplatePickerInBoard.width, kTemplatePickerInBoard.height};
  const std::vector<uint32_t> closedPicker = Desk().ColoursIn(picker);
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().ColoursIn(picker) != closedPicker; }, kStep))
      << "the template button showed no picker";
  Desk().Screenshot("blackboard-template-picker");
  for (const auto& [x, y] : {std::pair{MiddleX(picker), MiddleY(picker)}, std::pair{MiddleX(picker), picker.y + 8},
                             std::pair{MiddleX(picker), picker.y + picker.height - 8},
                             std::pair{picker.x + 8, MiddleY(picker)},
                             std::pair{picker.x + picker.width - 8, MiddleY(picker)}}) {
    EXPECT_TRUE(boardsOwn(x, y)) << "the template picker is covered at " << x << "," << y << ": "
                                 << Desk().DescribeWindowsAt(x, y);
  }
  // Away from the picker, so that it folds, and then onto the close.
  Desk().ClickAt(MiddleX(box), box.y + box.height / 3);
  Desk().Screenshot("blackboard");
  EXPECT_TRUE(boardsOwn(closeX, buttonsY)) << "the blackboard's close is covered: " << Desk().DescribeWindowsAt(closeX, buttonsY);
  Desk().ClickAt(closeX, buttonsY);
  EXPECT_TRUE(Desk().WaitForGone(board, kStep)) << "the close left the blackboard; at the close: "
                                                << Desk().DescribeWindowsAt(closeX, buttonsY);
  EXPECT_EQ(Road().office.ShowSlide(), slide) << "the click on the blackboard's close turned the slide";
}

// The compasses, the ruler and the dice from the bar's subject tools: each shows its tool or tells the teacher which
// program is missing, and leaves no child of the program unreaped.
TEST_F(LessonShow, Step08_EachSubjectToolShowsItselfOrSaysWhatIsMissingAndLeavesNoUnreapedChild) {
  for (const SSubjectTool& tool : kSubjectTools) {
    SCOPED_TRACE(tool.name);
    ASSERT_NO_FATAL_FAILURE(TryTheSubjectTool(tool));
    BringTheWorldBack();
    if (!TheProgramRuns()) {
      ASSERT_NO_FATAL_FAILURE(StartAnewWithTheLesson());
    }
  }
}

// The pen's panel has a close button of its own in a 104x40 strip 16 pixels in from the show's corner
// (Skins/ScreenTool/PanelWindow.xml).
constexpr int kPanelCloseX = kProjector.x + 16 + 52;
constexpr int kPanelCloseY = 16 + 20;

// She closes the pen's panel by its own close and takes the pen again, twice: each time the pen draws, and none of
// her strokes reaches the show.
TEST_F(LessonShow, Step09_ThePenChosenAgainAfterThePanelsOwnCloseDraws) {
  ASSERT_NE(ShowWithTheBarsColumn(), None);
  const int slide = Road().office.ShowSlide();
  const int entered = Road().office.ShowSlidesEntered();
  Window panel = ChooseThePen();
  ASSERT_NE(panel, None) << "the pen opened no drawing panel over the show";
  DrawAcross(kFirstStrokeY);
  ASSERT_TRUE(Desk().WaitUntil([] { return InkAcross(BandAt(kFirstStrokeY)); }, kStep))
      << "the pen drew nothing: " << InkIn(BandAt(kFirstStrokeY));
  for (const int y : {kSecondStrokeY, kStrokeY}) {
    SCOPED_TRACE("the stroke at " + std::to_string(y));
    Desk().ClickAt(kPanelCloseX, kPanelCloseY);
    ASSERT_TRUE(Desk().WaitForGone(panel, kStep)) << "the panel's close left it; at the close: "
                                                  << Desk().DescribeWindowsAt(kPanelCloseX, kPanelCloseY);
    panel = ChooseThePen();
    ASSERT_NE(panel, None) << "the pen chosen again opened no drawing panel";
    Desk().Screenshot("pen-again-after-the-panels-close");
    DrawAcross(y);
    EXPECT_TRUE(Desk().WaitUntil([&] { return InkAcross(BandAt(y)); }, kStep))
        << "the pen chosen again after the panel's close draws nothing: " << InkIn(BandAt(y)) << "; "
        << WhereTheShowIs() << "; at the stroke: " << Desk().DescribeWindowsAt(kStrokeFromX, y);
    EXPECT_TRUE(Road().office.ShowSlide() == slide && Road().office.ShowSlidesEntered() == entered)
        << "the stroke reached the show: " << WhereTheShowIs();
  }
  Desk().Screenshot("drawn-after-the-panels-close");
}

// Ink kept in the pointer mode stays over the show when the magic pen, opened over it, closes and gives the show
// back; the pen then draws beside it.
TEST_F(LessonShow, Step10_TheInkKeptUnderTheArrowStaysOverTheShowWhenTheMagicPenCloses) {
  ASSERT_NE(ShowWithTheBarsColumn(), None);
  const SWindowBox title = Desk().LongestRunOf(kTitleFill, kProjector);
  ASSERT_GT(title.width, 0) << "the slide's title does not show through the bar";
  ASSERT_NE(ChooseThePen(), None) << "the pen opened no drawing panel over the show";
  DrawAcross(kFirstStrokeY);
  ASSERT_TRUE(Desk().WaitUntil([] { return InkAcross(BandAt(kFirstStrokeY)); }, kStep))
      << "the pen drew nothing: " << InkIn(BandAt(kFirstStrokeY));
  Desk().ClickAt(kBarColumnMiddleX, BarRowY(kBarArrowRow));
  EXPECT_FALSE(Desk().WaitUntil([] { return !InkAcross(BandAt(kFirstStrokeY)); }, kAtOnce))
      << "the arrow took the ink out of sight: " << InkIn(BandAt(kFirstStrokeY));

  ASSERT_TRUE(OpenTheInteractiveTools(kTimerCell)) << "the interactive tools did not open";
  Desk().ClickAt(InteractCellAtX(kMagicPenCell), InteractCellAtY(kMagicPenCell));
  const Window magicPen = Desk().WaitForWindow("CMagicPen_Main", kWindow);
  ASSERT_NE(magicPen, None) << "the magic pen's tile opened no magic pen; " << WhereTheShowIs();
  // What lay under the box's first corner as she pressed there, for a failure to tell where her press went.
  const std::string underTheBox = Desk().DescribeWindowsAt(title.x + 20, title.y + 10);
  Drag(title.x + 20, title.y + 10, title.x + title.width / 3, title.y + 120);
  const Window zoom = Desk().WaitForWindow("MagicPen_View", kWindow);
  ASSERT_NE(zoom, None) << "the box dragged over the magic pen's screen opened no zoom view; under its first corner "
                        << underTheBox << "; now "
                        << Desk().DescribeWindowsAt(title.x + 20, title.y + 10) << "; " << WhereTheShowIs();
  // The zoom view's close, a 40-pixel button 10 in from the top of the view's right 60 columns
  // (Skins/MagicPen/MagicPen_View.xml).
  const SWindowBox zoomed = Desk().BoxOf(zoom);
  Desk().ClickAt(zoomed.x + zoomed.width - 30, zoomed.y + 30);
  ASSERT_TRUE(Desk().WaitForGone(magicPen, kStep) && Desk().WaitForGone(zoom, kStep))
      << "the zoom view's close left the magic pen; at the close: "
      << Desk().DescribeWindowsAt(zoomed.x + zoomed.width - 30, zoomed.y + 30);
  ASSERT_TRUE(Desk().WaitUntil([] { return Desk().WaitForWindow("MagicPen_Altha", milliseconds(0)) == None; }, kStep))
      << "the magic pen's dark backdrop stayed over the show after its close; at the ink: "
      << Desk().DescribeWindowsAt(kStrokeFromX + 100, kFirstStrokeY);
  EXPECT_FALSE(Desk().WaitUntil([] { return !InkAcross(BandAt(kFirstStrokeY)); }, kAtOnce))
      << "the magic pen's close took the ink kept under the arrow out of sight: " << InkIn(BandAt(kFirstStrokeY))
      << "; at the ink: " << Desk().DescribeWindowsAt(kStrokeFromX + 100, kFirstStrokeY);
  Desk().Screenshot("ink-after-the-magic-pen");

  ASSERT_NE(ChooseThePen(), None) << "the pen chosen after the magic pen opened no drawing panel";
  DrawAcross(kSecondStrokeY);
  EXPECT_TRUE(Desk().WaitUntil([] { return InkAcross(BandAt(kSecondStrokeY)); }, kStep))
      << "the pen chosen after the magic pen draws nothing: " << InkIn(BandAt(kSecondStrokeY));
  EXPECT_TRUE(InkAcross(BandAt(kFirstStrokeY))) << "the ink kept under the arrow went as the pen was chosen";
}

// With the pen chosen she steps the show from the keyboard, on and back: the show stays under the pen's panel, her
// stroke comes back with its slide, and the next stroke draws beside it instead of turning the slide.
TEST_F(LessonShow, Step11_ThePenKeepsTheShowUnderItsPanelAsTheKeysStepTheShowOnAndBack) {
  ASSERT_NE(ShowWithTheBarsColumn(), None);
  const int slide = Road().office.ShowSlide();
  const Window panel = ChooseThePen();
  ASSERT_NE(panel, None) << "the pen opened no drawing panel over the show";
  DrawAcross(kFirstStrokeY);
  ASSERT_TRUE(Desk().WaitUntil([] { return InkAcross(BandAt(kFirstStrokeY)); }, kStep))
      << "the pen drew nothing: " << InkIn(BandAt(kFirstStrokeY));

  ASSERT_TRUE(PressUntilTheShowEnters(XK_Right, slide + 1)) << "Right did not step the show: " << WhereTheShowIs();
  ASSERT_TRUE(PressUntilTheShowEnters(XK_Left, slide)) << "Left did not step the show back: " << WhereTheShowIs();
  const Window top = Desk().TopLevelOf(panel);
  EXPECT_TRUE(Desk().WaitUntil([&] {
    return Desk().TopLevelOf(Desk().WindowAt(kStrokeFromX, kStrokeY)) == top && Desk().HasKeyboard(panel);
  }, kStep)) << "the show came over the pen's panel as the keys stepped it: at the stroke "
             << Desk().DescribeWindowsAt(kStrokeFromX, kStrokeY) << ", the keyboard in " << Desk().DescribeFocus();
  EXPECT_TRUE(Desk().WaitUntil([] { return InkAcross(BandAt(kFirstStrokeY)); }, kStep))
      << "the slide's stroke did not come back with it: " << InkIn(BandAt(kFirstStrokeY));

  const int entered = Road().office.ShowSlidesEntered();
  DrawAcross(kSecondStrokeY);
  EXPECT_TRUE(Desk().WaitUntil([] { return InkAcross(BandAt(kSecondStrokeY)); }, kStep))
      << "the pen draws nothing after the keys stepped the show: " << InkIn(BandAt(kSecondStrokeY)) << "; at the "
      << "stroke: " << Desk().DescribeWindowsAt(kStrokeFromX, kSecondStrokeY);
  EXPECT_TRUE(InkAcross(BandAt(kFirstStrokeY))) << "the first stroke went: " << InkIn(BandAt(kFirstStrokeY));
  EXPECT_TRUE(Road().office.ShowSlide() == slide && Road().office.ShowSlidesEntered() == entered)
      << "the stroke reached the show: " << WhereTheShowIs();
  Desk().Screenshot("pen-after-the-keys-stepped-the-show");
}

// The magic pen chosen from the interactive tools freezes the screen as it was before the list opened: none of
// the list's own colours shows where the list lay, for the teacher to box and magnify.
TEST_F(LessonShow, Step12_TheMagicPensFrozenScreenHoldsNoListOfTheInteractiveTools) {
  ASSERT_NE(ShowWithTheBarsColumn(), None);
  const SWindowBox listRow{InteractCellX(0) - 24, kInteractCellY - 14, kInteractCellsARow * kInteractCellHeight, 48};
  const std::vector<uint32_t> before = Desk().ColoursIn(listRow);
  ASSERT_TRUE(OpenTheInteractiveTools(kTimerCell)) << "the interactive tools did not open";
  std::vector<uint32_t> listOnly;
  for (const uint32_t colour : Desk().ColoursIn(listRow)) {
    if (std::find(before.begin(), before.end(), colour) == before.end()) listOnly.push_back(colour);
  }
  ASSERT_FALSE(listOnly.empty()) << "the list shows nothing of its own";
  Desk().ClickAt(InteractCellAtX(kMagicPenCell), InteractCellAtY(kMagicPenCell));
  ASSERT_NE(Desk().WaitForWindow("CMagicPen_Main", kWindow), None) << "the magic pen's tile opened no magic pen";
  ASSERT_TRUE(Desk().WaitUntil([] { return Desk().LongestRunOf(kMagicPenHint, kProjector).width > 0; }, kStep))
      << "the magic pen's screen shows no hint";
  const auto listShows = [&] {
    for (const uint32_t colour : Desk().ColoursIn(listRow)) {
      if (std::find(listOnly.begin(), listOnly.end(), colour) != listOnly.end()) return true;
    }
    return false;
  };
  Desk().Screenshot("magic-pen-without-the-list");
  EXPECT_FALSE(Desk().WaitUntil(listShows, kAtOnce)) << "the magic pen's screen holds the interactive tools' list";
}

}  // namespace
}  // namespace orva::test::road
