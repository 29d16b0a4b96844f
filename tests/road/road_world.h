// The road's world: a fresh program folder with the run folder's parts linked
// in, the office as the host, the loopback cloud, the phone port, the desktop's
// file dialog and input method, and the display the teacher works on. A road
// program is one test suite on one such world: the suite makes it before its
// first step and keeps it for the one who reads why when a step failed. The
// fixture below holds what every road does on it: start the program, open the
// lesson, start a show with its tool bar, work the bar and end the show.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/road/office_readback.h"
#include "tests/road/x_desk.h"
#include "tests/support/child_process.h"
#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/program_folder.h"

namespace orva::test {
class CInputMethodServer;
}
namespace orva::test::cloudsim {
class ContentStore;
class FeedbackModule;
class LifecycleAssetsModule;
class UserCentreModule;
}  // namespace orva::test::cloudsim

namespace orva::test::road {

namespace fs = std::filesystem;
using std::chrono::seconds;

const fs::path kDecks = ORVA_DECKS_DIR;
// The office's first start with a fresh profile is slow on a loaded machine.
constexpr seconds kOfficeStart{150};
constexpr seconds kWindow{30};
constexpr seconds kOfficeAnswer{60};
constexpr seconds kStep{15};

// Far longer than a slide's entrance takes on a busy machine.
constexpr seconds kFirstEntrance{5};
constexpr int kHandOverTries = 3;
// What the program logs as it hands a play to the office, and how long a click on the play button takes to get
// there on a busy machine.
constexpr const char* kPlayTaken = "Play begin StartPlayImpress";
constexpr seconds kPlayTakenBound{5};
// What the program logs when a tool needs the course player, which this computer lacks.
constexpr const char* kCoursePlayerMissing = "Not installed, nothing started:";
// Caption button 9 (open) is the first command button, right of the logo, in the 50-pixel caption;
// the play button (19) follows the command buttons. The caption's left group lies 6 pixels further right while the
// frame is maximised: the play button spans 428-474 then and 422-468 in a frame of the same width that is not, so
// the teacher's click goes to the middle of what the two share.
constexpr int kOpenButtonX = 95;
constexpr int kPlayButtonX = 448;
// The phone button (20) is the last command button, right of the play button.
constexpr int kPhoneButtonX = 523;
constexpr int kCaptionMiddle = 25;

// The projector is the monitor right of the teacher's (tests/support/window_manager_display.sh).
constexpr SWindowBox kProjector{1920, 0, 1920, 1080};
constexpr int kProjectorMiddleX = kProjector.x + kProjector.width / 2;
constexpr int kProjectorMiddleY = kProjector.height / 2;
// Slide 1 of the lesson deck: its title box's fill and text, and what the teacher adds to the title (no letter
// twice in a row: the office takes a key pressed again at once for the key held down).
constexpr uint32_t kTitleFill = 0x729FCF;
constexpr const char* kFirstTitle = "Slide 1";
constexpr const char* kAddedWord = " revised";
constexpr const char* kChangedTitle = "Slide 1 revised";

// The courseware list the side panel asks the resource platform for at start-up.
constexpr const char* kCoursewareList = "/v0.6/coursewares/actions/query";
// A picture of the teacher's own among the side panel's local pictures, in one colour no slide of the deck has.
constexpr uint32_t kLocalPicture = 0x8E44AD;
constexpr const char* kLocalPictureTitle = "\xE7\xBB\x86\xE8\x83\x9E\xE5\x9B\xBE";  // 细胞图

// Questions of the road's cloud beyond its own one, for a see-more window of two pages of eighteen.
constexpr int kGeneratedQuestions = 20;

// A courseware of the road's cloud that the teacher finds by a word of its title.
constexpr const char* kSearchedWord = "roadsearch";
constexpr const char* kSearchedTitle = "roadsearch lesson";
// An interactive courseware of the road's cloud, found by another word, which the courseware service packs after
// answering twice that it is still packing; the course player (Skins/Lessoria/Lessoria.xml) shows its main page
// under a 50-pixel caption whose last button, 30 wide inside a right inset of 8, closes it.
constexpr const char* kPlayedWord = "roadplay";
constexpr const char* kPlayedTitle = "roadplay interactive lesson";
constexpr int kPackingAnswers = 2;
constexpr int kPlayerCloseFromRight = 8 + 15;
constexpr const char* kQuizWord = "roadquiz";
constexpr const char* kQuizTitle = "roadquiz question";

// A new word of the road's chosen chapter (its second), which the new-word entry lists for that chapter only.
constexpr const char* kChapterWord = "镜";
// The e-book the road's cloud lists for the chosen chapter's book only, kept on the content service as the e-book
// handlers read it: its catalog names the chapter with its two pages, whose page list points at their pictures.
constexpr const char* kEBookQuery = "/v0.6/ebooks/actions/query";
constexpr const char* kEBookIdentifier = "e2000000-0000-4000-8000-000000000001";
constexpr const char* kEBookFolder = "/edu_product/ebooks/e2000000-0000-4000-8000-000000000001";
constexpr int kEBookPages = 2;
// Every e-book list the panel asks of the book, however often, for the rest of the road.
constexpr int kEBookAnswers = 1000;

// The show's tool bar on the projector's 1080 rows (Skins/ScreenTool/Instrument.xml): the left column is 696 rows
// high in the middle of the monitor, 84 wide at its left edge, with its handle at the column's middle; in the
// column, eight rows of 73 above the two slide buttons (44 high, 8 apart) at its foot, inside insets of 4 and 8.
constexpr int kBarColumnTop = (1080 - 696) / 2;
constexpr int kBarHandleX = kProjector.x + 14;
constexpr int kBarHandleY = kBarColumnTop + 348;
constexpr int kBarColumnMiddleX = kProjector.x + 42;
constexpr int kBarNextSlideY = kBarColumnTop + 696 - 8 - 22;
// The middle of a row of the left column; the rows' tools in their order (classroom/toolbar/instrument_kinds.h,
// the new-word tool without a row of its own).
constexpr int BarRowY(int row) { return kBarColumnTop + 8 + row * 73 + 36; }
constexpr int kBarInteractRow = 1;
constexpr int kBarPenRow = 3;
constexpr int kBarCleanInkRow = 5;
constexpr int kBarExitRowY = BarRowY(7);
// The interactive tools' view opens right of the column at its row (Skins/ScreenTool/InteractToolView.xml): its
// 68-pixel cells, four a row, start 6 pixels right of the column below its 26-pixel head, a tool's picture in the
// upper middle of its cell; the timer is the first tool, the team picker the second
// (bin/Config/interacts/interacts.txt).
constexpr int kInteractCellY = BarRowY(kBarInteractRow) - 36 + 26 + 24;
constexpr int InteractCellX(int cell) { return kProjector.x + 84 + 6 + cell * 68 + 24; }
constexpr int kTimerCell = 0;
constexpr int kTeamPickerCell = 1;
// The subject tools open right of the column at the first row; with no subject chosen they list every subject of
// the shipped catalogue, the first (mathematics, with the compasses) open
// (Package/nodejs/app/player/configuration/tool.json); the compasses' icon is orange (art/subjecttools.cmake).
constexpr int kBarSubjectRow = 0;
constexpr uint32_t kCompassesIcon = 0xE0662B;
// The common tools, in every subject's section, hold the new-word entry, whose icon is red
// (bin/Config/subjects/entry.txt, art/subjecttools.cmake).
constexpr uint32_t kNewWordIcon = 0xC0392B;
// The new-word view's first row holds its blue search button (Skins/ScreenTool/NewWordCardView.xml).
constexpr uint32_t kNewWordSearchButton = 0x2B7BE4;
// The pen's colour as the screen shows it: the pen view's fifth, which the pen item starts with.
constexpr uint32_t kPenInk = 0xF94336;
// The teacher's stroke across the projector, right of the bar's column and its views and below the slide's title.
constexpr int kStrokeY = 760;
constexpr int kStrokeFromX = kProjector.x + 900;
constexpr int kStrokeToX = kProjector.x + 1500;
constexpr int kStrokeMoves = 12;
constexpr SWindowBox kStrokeBand{kStrokeFromX, kStrokeY - 4, kStrokeToX - kStrokeFromX, 9};

// The course guide's chosen option, and where its "later" button sits in its 890-wide column's header.
constexpr uint32_t kGuideChosen = 0xFA851B;
constexpr int kGuideColumnWidth = 890;
constexpr int kGuideColumnHeight = 680;
constexpr int kGuideLaterFromRight = 52;
constexpr int kGuideHeaderMiddle = 26;

// The account the user centre knows, which the teacher logs on with before she keeps her deck in the cloud; the
// installation's password salt, with which the program digests her password.
constexpr const char* kTeacherLogin = "teacher";
constexpr const char* kTeacherPassword = "lesson";
constexpr uint32_t kTeacherId = 42;
constexpr const char* kPasswordSalt = "road-salt";
constexpr const char* kRightsKey = "road-rights";
// The question whether to end the show (Skins/MessageBox/MessagePPTStop.xml) covers a monitor with its 460x285 box
// in the middle; its first answer, yes, is the left of the two 96x36 buttons at the box's foot, from the middle, and
// no the right one, at the same height.
constexpr int kStopYesFromMiddleX = 230 - 20 - 96 - 12 - 48;
constexpr int kStopYesFromMiddleY = 142 - 12 - 18;
constexpr int kStopNoFromMiddleX = 230 - 20 - 48;

struct SRoad {
  // The loopback cloud, up before the program starts and until the road ends.
  cloudsim::CloudServer cloud;
  cloudsim::UserCentreModule* userCentre = nullptr;
  cloudsim::LifecycleAssetsModule* lifecycle = nullptr;
  cloudsim::FeedbackModule* feedback = nullptr;
  std::shared_ptr<cloudsim::ContentStore> store;
  fs::path world;
  fs::path lessons;
  std::unique_ptr<CChildProcess> program;
  std::unique_ptr<CXDesk> desk;
  COfficeReadback office;
  Window frame = None;
  uint16_t phonePort = 0;
  std::optional<SWindowBox> qrBox;  // where the connection QR was shown
  std::unique_ptr<CInputMethodServer> inputMethod;
  std::string playedCourseware;  // the interactive courseware's identifier
  std::string question;          // the question found by its own word
  bool broken = false;
};

extern SRoad* g_road;

// The program's language on this road: the settings' language index ORVA_ROAD_LANGUAGE names, 0 Chinese, 1 English.
int RoadLanguageIndex();
// Before the program starts: it takes the road's language and keeps a map of its windows' controls for the road
// (platform/dui/control_map.h) in a folder of the world's closed to everyone else.
void ChooseTheLanguageAndMapTheControls();

// A named control of a shown window of the program, from the map it keeps for the road; its box in the window's pixels.
struct SMappedControl {
  std::string name;
  std::string text;
  SWindowBox box;
  Window window = None;  // the X window of the control's window
};
std::vector<SMappedControl> MappedControlsOf(const std::string& windowClass);

size_t Occurrences(const std::string& text, const std::string& part);
std::string LogText(const fs::path& home);
void WriteOneColourPicture(const fs::path& file, uint32_t colour);
bool TheLastOpenHasEnded();

class RoadWorld : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  static SRoad& Road() { return *g_road; }
  // Whether the program of the world is running (it may have died on a step's fault).
  static bool TheProgramRuns();
  // Ends the running program at once, with the office it started, as a fault that stops it would.
  static void EndTheProgram();
  // The program started anew with the lesson deck opened from the file manager, as a teacher begins a lesson:
  // a start without a kept course lays the course guide over the frame first, which she puts away.
  void StartAnewWithTheLesson();
  static CXDesk& Desk() { return *g_road->desk; }
  static fs::path Home() { return g_road->world / "home"; }
  // The loading shade lies over the whole frame while the host works, and takes a click there: a teacher waits for it
  // to go before clicking into the frame.
  void WaitForTheShadeToGo(int x, int y) {
    EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().DescribeWindowsAt(x, y).find("ShadeWindow") == std::string::npos; },
                                 kOfficeAnswer))
        << "the loading shade stayed over the frame";
  }
  void ClickInFrame(int x, int y) {
    const SWindowBox box = Desk().BoxOf(Road().frame);
    WaitForTheShadeToGo(box.x + x, box.y + y);
    Desk().ClickAt(box.x + x, box.y + y);
  }
  // A start without a kept course opens the course guide over the frame; its header's "later" puts it away. Its X
  // window is made anew when it takes the see-through visual, so it is looked up again until it has settled.
  void PutTheCourseGuideAway() {
    Window guide = None;
    SWindowBox box{};
    ASSERT_TRUE(Desk().WaitUntil([&] {
      guide = Desk().WaitForWindow("GuideDialog", milliseconds(200));
      box = Desk().BoxOf(guide);
      return guide != None && box.width > kGuideColumnWidth && Desk().Viewable(guide);
    }, kStep)) << "no course guide to put away";
    const int x = box.x + (box.width - kGuideColumnWidth) / 2 + kGuideColumnWidth - kGuideLaterFromRight;
    const int y = box.y + (box.height - kGuideColumnHeight) / 2 + kGuideHeaderMiddle;
    Desk().ClickAt(x, y);
    ASSERT_TRUE(Desk().WaitUntil([] { return Desk().WaitForWindow("GuideDialog", milliseconds(200)) == None; }, kStep))
        << "the guide's later button left it; the click was in " << Desk().DescribeWindowsAt(x, y);
  }
  // A move of more than 10 pixels with the button held starts the drag, whose picture window then follows the
  // mouse to the release point.
  static void DragCard(int fromX, int fromY, int toX, int toY, const char* shot) {
    Desk().PressAt(fromX, fromY);
    Desk().MoveTo(fromX - 30, fromY + 30);
    const Window dragged = Desk().WaitForWindow("DragDialog", kStep);
    if (dragged == None) Desk().Release();
    ASSERT_NE(dragged, None) << "the card started no drag";
    constexpr int kMoves = 8;
    for (int move = 1; move <= kMoves; ++move) {
      const int x = fromX + (toX - fromX) * move / kMoves;
      const int y = fromY + (toY - fromY) * move / kMoves;
      Desk().MoveTo(x, y);
      Desk().WaitUntil([&] {
        const SWindowBox box = Desk().BoxOf(dragged);
        return box.x <= x && x < box.x + box.width && box.y <= y + 1 && y - 1 < box.y + box.height;
      }, kStep);
    }
    Desk().Screenshot(shot);
    Desk().Release();
    EXPECT_TRUE(Desk().WaitForGone(dragged, kStep)) << "the drag's picture stayed after the release";
  }
  // The program from the run folder, its frame and the office it started; an office of a copy before it has ended.
  void StartTheProgram() {
    // The road's own connection names the office it reads: the program starts one of its own.
    unsetenv("ORVASHOW_OFFICE_PIPE");
    Road().program = std::make_unique<CChildProcess>(RunFolder() / "Orvashow", std::vector<std::string>{});
    // Start-up waits for the office before it shows the frame.
    Road().frame = Desk().WaitForWindow("Orvashow", kOfficeStart);
    ASSERT_NE(Road().frame, None) << "the frame was not mapped";
    ASSERT_TRUE(Desk().WaitUntil([] { return Road().office.AttachAnew(Road().program->Pid()); }, kOfficeStart))
        << "the program started no office";
  }
  // The office's view inside the frame, where a teacher clicks to work on the slide.
  void ClickIntoTheSlide() {
    const SWindowBox frame = Desk().BoxOf(Road().frame);
    Desk().ClickAt(frame.x + frame.width / 3, frame.y + frame.height / 2);
  }
  // The frame has taken an opened deck once its loading shade is gone from over the slide.
  void WaitForTheShadeToGoFromTheSlide() {
    const SWindowBox frame = Desk().BoxOf(Road().frame);
    WaitForTheShadeToGo(frame.x + frame.width / 3, frame.y + frame.height / 2);
  }
  // A double click in the file manager starts a second copy with the file, which hands it to the running one.
  void OpenFromTheFileManager(const fs::path& path) {
    CChildProcess second(RunFolder() / "Orvashow", {path.string()});
    ASSERT_TRUE(Desk().WaitUntil([&] { return second.Finished(); }, kWindow)) << "the second copy did not end";
    EXPECT_EQ(second.Result().exitCode, 0) << second.Result().output;
  }
  bool WaitForShowSlide(int slide) {
    return Desk().WaitUntil([&] { return Road().office.ShowSlide() == slide; }, kStep);
  }
  // The show on the slide, entered: a key or click while a slide still enters only ends its entrance.
  bool WaitForShowSlideEntered(int slide, int enteredBefore) {
    return Desk().WaitUntil([&] {
      return Road().office.ShowSlide() == slide && Road().office.ShowSlidesEntered() > enteredBefore;
    }, kStep);
  }
  // A key the office takes late is still the teacher's one step: pressed again, it stepped the show twice. So the
  // show is read back from the office for as long as any step may take, and the key is pressed again only when
  // nothing moved in all that time, the key proven lost; a lost key is told in the output, since the office's show
  // drops a step now and then, a cause not found on the program's side.
  bool PressUntilTheShowEnters(KeySym key, int slide) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      const int before = Road().office.ShowSlide();
      const int entered = Road().office.ShowSlidesEntered();
      Desk().PressKey(key);
      if (WaitForShowSlideEntered(slide, entered)) return true;
      if (Road().office.ShowSlide() != before || Road().office.ShowSlidesEntered() != entered) return false;
      std::cerr << "the office's show took no step for " << XKeysymToString(key) << " in " << kStep.count()
                << " s: the key is pressed again\n";
    }
    return false;
  }
  // A play moments after a show's end finds the program still counting that show as running, and it does
  // nothing, as with a double click come twice: the teacher clicks play again.
  bool PlayFromTheCaption() {
    const size_t before = Occurrences(LogText(Home()), kPlayTaken);
    for (int attempt = 0; attempt < kHandOverTries; ++attempt) {
      ClickInFrame(kPlayButtonX, kCaptionMiddle);
      if (Desk().WaitUntil([&] { return Occurrences(LogText(Home()), kPlayTaken) > before; }, kPlayTakenBound)) {
        return true;
      }
    }
    return false;
  }
  // The teacher shows the deck from the caption: the office's show on the projector with its first slide entered,
  // the tool bar over it with the slide showing through.
  Window StartTheShowWithItsBar() {
    const int entered = Road().office.ShowSlidesEntered();
    if (!PlayFromTheCaption()) {
      ADD_FAILURE() << "the play button started no show";
      return None;
    }
    if (!WaitForShowSlide(1)) {
      ADD_FAILURE() << "the show did not start on slide 1: " << WhereTheShowIs();
      return None;
    }
    // As at the first show: the road may start listening once slide 1 has entered already, and then hears no
    // word of that entrance, so its bound passes.
    Desk().WaitUntil([&] { return Road().office.ShowSlidesEntered() > entered; }, kFirstEntrance);
    if (Desk().WaitForWindowCovering(kProjector, kOfficeAnswer) == None) {
      ADD_FAILURE() << "no show window on the projector";
      return None;
    }
    // The bar comes up, then fits itself to the show's monitor; its X window is made anew on the way when it takes
    // the see-through visual, so the bar is looked up until the one on the screen fits.
    Window bar = None;
    Desk().WaitUntil([&] {
      bar = Desk().WaitForWindow("CScreenInstrumentUI", std::chrono::milliseconds(0));
      const SWindowBox box = Desk().BoxOf(bar);
      return bar != None && box.x == kProjector.x && box.y == kProjector.y && box.width == kProjector.width &&
             box.height == kProjector.height;
    }, kWindow);
    if (bar == None) {
      ADD_FAILURE() << "no tool bar came over the show";
      return None;
    }
    if (!Desk().WaitUntil([&] { return Desk().LongestRunOf(kTitleFill, kProjector).width > 0; }, kStep)) {
      ADD_FAILURE() << "the slide's title does not show through the bar; at the middle: "
                    << Desk().DescribeWindowsAt(kProjectorMiddleX, kProjectorMiddleY);
      return None;
    }
    return bar;
  }
  // The bar's subject tools, opened from its left column, show a tool's icon of that colour: its box, or an empty
  // one after the failure is reported.
  SWindowBox OpenTheSubjectToolsAndFindTheIcon(uint32_t colour, const char* tool) {
    if (!OpenTheBarsLeftColumn()) {
      ADD_FAILURE() << "the handle did not open the left column";
      return {};
    }
    Desk().ClickAt(kBarColumnMiddleX, BarRowY(kBarSubjectRow));
    SWindowBox icon{};
    if (!Desk().WaitUntil([&] {
          icon = Desk().LongestRunOf(colour, kProjector);
          return icon.width >= 20;
        }, kStep)) {
      ADD_FAILURE() << "the subject tools show no " << tool << "; right of the column: "
                    << Desk().DescribeWindowsAt(kBarColumnMiddleX + 120, BarRowY(kBarSubjectRow));
      return {};
    }
    return icon;
  }
  // The bar's left handle opens its left column: its first tool's picture shows.
  bool OpenTheBarsLeftColumn() {
    const SWindowBox column{kBarColumnMiddleX - 12, BarRowY(0) - 20, 24, 40};
    const std::vector<uint32_t> closed = Desk().ColoursIn(column);
    Desk().ClickAt(kBarHandleX, kBarHandleY);
    return Desk().WaitUntil([&] { return Desk().ColoursIn(column) != closed; }, kStep);
  }
  // The bar's exit asks whether to end the show, and the teacher says yes: the show ends with its bar.
  void EndTheShowFromTheBar(Window bar) {
    Desk().ClickAt(kBarColumnMiddleX, kBarExitRowY);
    const Window question = Desk().WaitForWindow("MessagePPTStop", kWindow);
    ASSERT_NE(question, None) << "the bar's exit asked nothing";
    Desk().Screenshot("tool-bar-exit-question");
    const SWindowBox asked = Desk().BoxOf(question);
    EXPECT_TRUE(asked.x == kProjector.x && asked.width == kProjector.width) << "the question covers " << asked.x << ","
                                                                              << asked.y << ", not the show's monitor";
    Desk().ClickAt(asked.x + asked.width / 2 + kStopYesFromMiddleX, asked.y + asked.height / 2 + kStopYesFromMiddleY);
    EXPECT_TRUE(Desk().WaitForGone(question, kStep)) << "the question stayed";
    EXPECT_TRUE(WaitForShowSlide(0)) << "the bar's exit: the office still shows slide " << Road().office.ShowSlide();
    EXPECT_TRUE(Desk().WaitForGone(bar, kStep)) << "the bar stayed after the show";
  }
  bool OpenTheInteractiveTools(int cell) {
    const SWindowBox tile{InteractCellX(cell) - 24, kInteractCellY - 14, 48, 48};
    const std::vector<uint32_t> underTile = Desk().ColoursIn(tile);
    Desk().ClickAt(kBarColumnMiddleX, BarRowY(kBarInteractRow));
    return Desk().WaitUntil([&] { return Desk().ColoursIn(tile) != underTile; }, kStep);
  }
  static bool Near(uint32_t shown, uint32_t colour) {
    for (int shift : {0, 8, 16}) {
      if (std::abs(static_cast<int>((shown >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF)) > 2) {
        return false;
      }
    }
    return true;
  }
  bool InkAcrossTheStroke() { return Desk().LongestRunOf(kPenInk, kStrokeBand).width > kStrokeBand.width * 3 / 4; }
  std::string WhereTheShowIs() {
    return "the office shows slide " + std::to_string(Road().office.ShowSlide()) + " (" +
           std::to_string(Road().office.ShowSlidesEntered()) + " entered), the keyboard is in " + Desk().DescribeFocus();
  }
};

}  // namespace orva::test::road
