// The teacher's road through the real program: Orvashow from the run folder on
// a display of its own under a real window manager, the office suite as its
// host, every input a teacher's mouse click or key press through XTest. The
// steps run in order on one running program, each leaving a screenshot in the
// output folder and checking what the program or the office itself reports;
// a step after one whose assertion stopped it is skipped, as the road is
// broken there. A later
// capability adds its step here, in the teacher's order.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <X11/keysym.h>
#include <cairo.h>

#include "tests/road/office_readback.h"
#include "tests/road/x_desk.h"
#include "tests/support/child_process.h"
#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/user_centre_module.h"
#include "tests/support/phone_client/phone_user.h"
#include "tests/support/program_folder.h"
#include "tests/unowrap/own_office.h"

// Last: the X headers define short macro names.
#include "tests/support/input_method_server.h"

namespace orva::test::road {
namespace {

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
// Caption button 9 (open) is the first command button, right of the logo, in the 50-pixel caption;
// the play button (19) follows the command buttons.
constexpr int kOpenButtonX = 95;
constexpr int kPlayButtonX = 473;
// The phone button (20) is the last command button, right of the play button.
constexpr int kPhoneButtonX = 523;
constexpr int kCaptionMiddle = 25;
// A message box with two answers has the second at the right of its bottom row (Skins/MessageBox).
constexpr int kSecondAnswerX = 392;
constexpr int kAnswerMiddleY = 255;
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
// Where the title's text lies in its box as the office draws slide 1 in the frame (from the box's top left).
constexpr SWindowBox kTitleTextInBox{40, 25, 0, 0};
// The side panel's retry button (Skins/RightBar/Explorer/ResourceExplorer.xml), 100 pixels wide.
constexpr uint32_t kRetryButton = 0x6B8F2F;
constexpr const char* kListNotArrived = "did not arrive or could not be read";
// The file dialog's chosen row, in the desktop theme's selection colour.
constexpr uint32_t kChosenFileRow = 0x3584E4;
// The picture a phone sends over the show: one colour no slide of the deck has.
constexpr uint32_t kSentPicture = 0x2E9E6B;
// The show's tool bar on the projector's 1080 rows (Skins/ScreenTool/Instrument.xml): the left column is 696 rows
// high in the middle of the monitor, 84 wide at its left edge, with its handle at the column's middle; in the
// column, eight rows of 73 above the two slide buttons (44 high, 8 apart) at its foot, inside insets of 4 and 8.
constexpr int kBarColumnTop = (1080 - 696) / 2;
constexpr int kBarHandleX = kProjector.x + 14;
constexpr int kBarHandleY = kBarColumnTop + 348;
constexpr int kBarColumnMiddleX = kProjector.x + 42;
constexpr int kBarNextSlideY = kBarColumnTop + 696 - 8 - 22;
constexpr int kBarExitRowY = kBarColumnTop + 8 + 7 * 73 + 36;
// The caption's account button (217) shows its head picture this far left of the frame's right edge.
constexpr int kHeadButtonFromRight = 245;
// The login pane (Skins/RightBar/LoginWindow.xml): its login button's fill, and where the middles of the name and
// password fields (40 high, above the 28-high check boxes, their error lines hidden) lie above that button's top,
// from its left edge.
constexpr uint32_t kLoginButton = 0x2B7BE4;
constexpr int kNameAboveLoginButton = 88;
constexpr int kPasswordAboveLoginButton = 48;
constexpr int kFieldFromLeft = 60;
constexpr int kPaneCloseRightOfLoginButton = 7;
constexpr int kPaneCloseAboveLoginButton = 154;
// The account name the teacher types in pinyin: "zhong", committed with Return as the method's first candidate,
// then "wen", whose second candidate Space takes before Return commits it.
constexpr const char* kChineseAccountName = "\xE4\xB8\xAD\xE6\x96\x87";  // 中文
// The question whether to end the show (Skins/MessageBox/MessagePPTStop.xml) covers a monitor with its 460x285 box
// in the middle; its first answer, yes, is the left of the two 96x36 buttons at the box's foot, from the middle.
constexpr int kStopYesFromMiddleX = 230 - 20 - 96 - 12 - 48;
constexpr int kStopYesFromMiddleY = 142 - 12 - 18;

struct SRoad {
  fs::path world;
  fs::path lessons;
  std::unique_ptr<CChildProcess> program;
  std::unique_ptr<CXDesk> desk;
  COfficeReadback office;
  Window frame = None;
  uint16_t phonePort = 0;
  std::optional<SWindowBox> qrBox;  // where the connection QR was shown
  std::unique_ptr<cloudsim::CloudServer> cloud;
  std::unique_ptr<CInputMethodServer> inputMethod;
  bool broken = false;
};

SRoad* g_road = nullptr;

// The run folder's parts under the world's program folder, which keeps its own settings.
void PlaceRunFolder(const fs::path& home) {
  for (const fs::directory_entry& entry : fs::directory_iterator(RunFolder())) {
    if (entry.path().filename() == "Setting") continue;
    fs::create_symlink(entry.path(), home / entry.path().filename());
  }
}

// The office suite is the host, as on a teacher's machine with it installed.
void ChooseOfficeHost(const fs::path& home) {
  std::string profile = "\xFF\xFE";
  for (char c : std::string("[config]\r\nPPTMode=1\r\n")) profile += std::string{c, '\0'};
  std::ofstream(home / "Setting" / "Config.ini", std::ios::binary | std::ios::trunc) << profile;
}

// A port nothing listens on now, so that the program's phone server does not
// meet another program's on the machine.
uint16_t FreePort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  socklen_t length = sizeof address;
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

// The program's phone server listens on `port`: a section added to the
// settings file in its own encoding (UTF-16LE after the mark the file begins with).
void ListenForPhonesOn(const fs::path& home, uint16_t port) {
  std::string section;
  for (char c : "[Phone]\r\nLanPort=" + std::to_string(port) + "\r\n") section += std::string{c, '\0'};
  std::ofstream(home / "Setting" / "Config.ini", std::ios::binary | std::ios::app) << section;
}

// The resource platform the side panel asks is a loopback port nothing listens on: the
// service is out of reach at once, as a classroom without the network finds it, without
// waiting on a name lookup that the machine may answer late or never. The user centre,
// where a teacher logs on, is the loopback cloud's.
void PointTheCloudHosts(const fs::path& home, const std::string& userCentre) {
  std::string section;
  for (char c : "[EduPlatformSetting]\r\nLCHost=127.0.0.1:" + std::to_string(FreePort()) + "\r\nUCHost=" + userCentre +
                    "\r\n") {
    section += std::string{c, '\0'};
  }
  std::ofstream(home / "Setting" / "Config.ini", std::ios::binary | std::ios::app) << section;
}

// The address a phone reads from the QR code in the picture; empty when no code reads.
std::string ReadQrAddress(const fs::path& picture) {
  const ChildResult read = RunChild("/usr/bin/zbarimg", {"--raw", "-q", picture.string()});
  const size_t address = read.output.rfind("http://");
  if (read.exitCode != 0 || address == std::string::npos) return "";
  return read.output.substr(address, read.output.find_first_of("\r\n", address) - address);
}

// The desktop's file dialog, started by the program as ever, opens where the teacher's file lies with that file
// chosen (zenity's own --filename, added after the program's arguments); the teacher confirms it. The file is the
// one the folder's "choice" names, so that each step chooses its own.
void PutTheFileDialogOnThePath(const fs::path& folder) {
  fs::create_directories(folder);
  std::ofstream(folder / "zenity") << "#!/bin/sh\nexec /usr/bin/zenity \"$@\" --filename=\"$(cat '"
                                   << (folder / "choice").string() << "')\"\n";
  fs::permissions(folder / "zenity", fs::perms::owner_all);
  setenv("PATH", (folder.string() + ":" + std::getenv("PATH")).c_str(), 1);
}

void ChooseInTheFileDialog(const fs::path& file) {
  std::ofstream(g_road->world / "dialog" / "choice", std::ios::trunc) << file.string();
}

fs::path TruncatedCopy(const fs::path& from, const fs::path& to) {
  fs::copy_file(from, to);
  fs::resize_file(to, fs::file_size(from) / 2);
  return to;
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

std::string LogText(const fs::path& home) {
  std::string text;
  if (!fs::exists(home / "log")) return text;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home / "log")) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return text;
}

class TeacherRoad : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    g_road = new SRoad;
    g_road->world = EnterFreshWorld();
    PlaceRunFolder(g_road->world / "home");
    ChooseOfficeHost(g_road->world / "home");
    g_road->phonePort = FreePort();
    ListenForPhonesOn(g_road->world / "home", g_road->phonePort);
    // The cloud's test authority, which the program trusts, is made with the server, before the program starts.
    g_road->cloud = std::make_unique<cloudsim::CloudServer>(cloudsim::Transport::kTls);
    g_road->cloud->AddModule<cloudsim::UserCentreModule>();
    PointTheCloudHosts(g_road->world / "home", g_road->cloud->Address());
    g_road->lessons = g_road->world / "lessons";
    fs::create_directories(g_road->lessons);
    fs::copy_file(kDecks / "lesson.pptx", g_road->lessons / "lesson.pptx");
    TruncatedCopy(kDecks / "lesson.odp", g_road->lessons / "cut.odp");
    g_road->desk = std::make_unique<CXDesk>(fs::path(ORVA_ROAD_SHOTS));
    PutTheFileDialogOnThePath(g_road->world / "dialog");
    // The desktop's input method runs before the program starts, as on a teacher's desktop.
    fs::create_directories(g_road->world / "input-method");
    g_road->inputMethod = std::make_unique<CInputMethodServer>(g_road->world / "input-method");
    setenv("XMODIFIERS", kInputMethodModifiers, 1);
  }
  static void TearDownTestSuite() {
    if (g_road->program && !g_road->program->Finished()) kill(g_road->program->Pid(), SIGKILL);
    g_road->program.reset();
    // A broken road keeps its world (the program's log, the office's profile) for the one who reads why.
    if (g_road->broken || ::testing::UnitTest::GetInstance()->failed_test_count() > 0) {
      std::printf("the road's world is kept: %s\n", g_road->world.c_str());
    } else {
      std::error_code ignored;
      fs::remove_all(g_road->world, ignored);
    }
    delete g_road;
    g_road = nullptr;
  }
  void SetUp() override {
    if (Road().broken) GTEST_SKIP() << "the road broke at an earlier step";
    ASSERT_TRUE(Road().desk->Opened()) << "no display";
  }
  void TearDown() override {
    if (HasFatalFailure()) Road().broken = true;
    if (!IsSkipped()) Desk().Screenshot(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }

  static SRoad& Road() { return *g_road; }
  static CXDesk& Desk() { return *g_road->desk; }
  static fs::path Home() { return g_road->world / "home"; }

  void ClickInFrame(int x, int y) {
    const SWindowBox box = Desk().BoxOf(Road().frame);
    Desk().ClickAt(box.x + x, box.y + y);
  }
  // The office's view inside the frame, where a teacher clicks to work on the slide.
  void ClickIntoTheSlide() {
    const SWindowBox frame = Desk().BoxOf(Road().frame);
    Desk().ClickAt(frame.x + frame.width / 3, frame.y + frame.height / 2);
  }
  // The program's file dialog, once it lists the chosen file's folder with the file chosen (the row in the
  // dialog's selection colour, right of its places), takes the teacher's Return.
  void ConfirmTheFileDialog() {
    const Window dialog = Desk().WaitForWindow("Zenity", kWindow);
    ASSERT_NE(dialog, None) << "no file dialog came";
    ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(dialog); }, kStep)) << "the dialog has no keyboard";
    const SWindowBox box = Desk().BoxOf(dialog);
    const SWindowBox files{box.x + box.width / 4, box.y, box.width * 3 / 4, box.height};
    const bool chosen = Desk().WaitUntil([&] { return Desk().LongestRunOf(kChosenFileRow, files).width > files.width / 2; }, kStep);
    Desk().Screenshot("file-dialog");
    ASSERT_TRUE(chosen) << "the dialog shows no file chosen";
    Desk().PressKey(XK_Return);
    ASSERT_TRUE(Desk().WaitForGone(dialog, kWindow)) << "the file dialog stayed";
  }
  // A new document of the office holds the deck's three slides.
  void ExpectTheDeckOpenedAgain(const std::wstring& before) {
    EXPECT_TRUE(Desk().WaitUntil([&] {
      const std::wstring now = Road().office.DocumentIdentity();
      return !now.empty() && now != before && Road().office.SlideCount() == 3;
    }, kOfficeAnswer)) << "the office did not open the three slides again";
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
  std::string WhereTheShowIs() {
    return "the office shows slide " + std::to_string(Road().office.ShowSlide()) + " (" +
           std::to_string(Road().office.ShowSlidesEntered()) + " entered), the keyboard is in " + Desk().DescribeFocus();
  }
};

TEST_F(TeacherRoad, Step01_StartMapsTheFrameWithItsTitle) {
  Road().program = std::make_unique<CChildProcess>(RunFolder() / "Orvashow", std::vector<std::string>{});
  // Start-up waits for the office before it shows the frame.
  Road().frame = Desk().WaitForWindow("Orvashow", kOfficeStart);
  ASSERT_NE(Road().frame, None) << "the frame was not mapped";
  ASSERT_TRUE(Desk().WaitUntil([] { return Road().office.Attach(Road().program->Pid()); }, kOfficeStart))
      << "the program started no office";
  // What the start-up's new document shows is read in the later steps: the office names no current
  // document of its own accord until one of its windows has been active, which may come late or never here.
}

// The title is the language table's program name.
TEST_F(TeacherRoad, Step01_TheFrameShowsTheProgramsTitle) {
  EXPECT_EQ(Desk().TitleOf(Road().frame), "Orvashow");
}

// The road has no resource service: the side panel says it cannot reach it, and its retry asks the service again.
TEST_F(TeacherRoad, Step01_TheSidePanelSaysTheResourceServiceIsOutOfReachAndItsRetryAsksAgain) {
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  SWindowBox retry{};
  ASSERT_TRUE(Desk().WaitUntil([&] {
    retry = Desk().LongestRunOf(kRetryButton, frame);
    return retry.width >= 90 && Occurrences(LogText(Home()), kListNotArrived) >= 1;
  }, kWindow)) << "the side panel shows no retry";
  const size_t asked = Occurrences(LogText(Home()), kListNotArrived);
  Desk().ClickAt(retry.x + retry.width / 2, retry.y);
  EXPECT_TRUE(Desk().WaitUntil([&] { return Occurrences(LogText(Home()), kListNotArrived) > asked; }, kWindow))
      << "the retry did not ask the resource service again";
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().LongestRunOf(kRetryButton, frame).width >= 90; }, kStep))
      << "the panel does not offer its retry again";
}

// Before the lesson the teacher logs on with her account's Chinese name, typed through the desktop's input method
// into the login pane; the user centre hears the name as she typed it (it knows no such account, so the pane says so).
TEST_F(TeacherRoad, Step01_AnAccountNameTypedInChineseThroughTheInputMethodReachesTheUserCentre) {
  ASSERT_EQ(Road().inputMethod->Failure(), "");
  ClickInFrame(Desk().BoxOf(Road().frame).width - kHeadButtonFromRight, kCaptionMiddle);
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  const SWindowBox underCaption{frame.x, frame.y + kCaptionMiddle * 2, frame.width, frame.height - kCaptionMiddle * 2};
  SWindowBox button{};
  ASSERT_TRUE(Desk().WaitUntil([&] {
    return (button = Desk().LongestRunOf(kLoginButton, underCaption)).width > 200;
  }, kStep)) << "no login pane came";
  while (button.y > underCaption.y && Desk().ColourAt(button.x + 2, button.y - 1) == kLoginButton) --button.y;
  Desk().Screenshot("login-pane");
  Desk().ClickAt(button.x + kFieldFromLeft, button.y - kNameAboveLoginButton);
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(Road().frame); }, kStep))
      << "the click into the name field left the keyboard in " << Desk().DescribeFocus();
  Desk().PressKey(XK_space, XK_Shift_L);
  Desk().TypeText("zhong");
  Desk().PressKey(XK_Return);
  Desk().TypeText("wen");
  Desk().PressKey(XK_space);
  Desk().PressKey(XK_Return);
  Desk().PressKey(XK_space, XK_Shift_L);
  Desk().ClickAt(button.x + kFieldFromLeft, button.y - kPasswordAboveLoginButton);
  Desk().TypeText("pw");
  Desk().Screenshot("login-typed");
  Desk().ClickAt(button.x + button.width / 2, button.y + 20);
  std::string heard;
  const bool asked = Desk().WaitUntil([&] {
    for (const cloudsim::RecordedRequest& login : Road().cloud->RequestsTo("/v0.93/tokens")) {
      Json::Value body;
      if (Json::Reader().parse(login.body, body) && body["login_name"].isString()) heard = body["login_name"].asString();
    }
    return !heard.empty();
  }, kWindow);
  ASSERT_TRUE(asked) << "the user centre heard no login";
  EXPECT_EQ(heard, kChineseAccountName);
  // The pane's close button, right of the login button's column above the fields, puts the pane away again.
  Desk().ClickAt(button.x + button.width + kPaneCloseRightOfLoginButton, button.y - kPaneCloseAboveLoginButton);
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().LongestRunOf(kLoginButton, underCaption).width < 200; }, kStep))
      << "the login pane stayed";
}

TEST_F(TeacherRoad, Step02_OpensTheOfficesDeckFromTheFileManager) {
  OpenFromTheFileManager(Road().lessons / "lesson.pptx");
  EXPECT_TRUE(Desk().WaitUntil([] { return Road().office.SlideCount() == 3; }, kOfficeAnswer))
      << "the office did not open the three slides";
}

TEST_F(TeacherRoad, Step02_OpensTheDeckAgainThroughTheCaptionsOpenButtonAndTheFileDialog) {
  const std::wstring opened = Road().office.DocumentIdentity();
  ChooseInTheFileDialog(Road().lessons / "lesson.pptx");
  ClickInFrame(kOpenButtonX, kCaptionMiddle);
  ConfirmTheFileDialog();
  ExpectTheDeckOpenedAgain(opened);
}

// The office's own open key, with the keyboard in its view, which the program takes over with its dialog. Its open
// puts a file in an office window of its own beside the program's deck; the deck itself, chosen again, is not
// loaded a second time (the office would then hold the file twice under one lock and save neither): the program
// says so in its log and the office keeps the deck the frame shows as its current one.
TEST_F(TeacherRoad, Step02_TheOfficesOpenKeyOnTheOpenDeckKeepsTheDeckOnceInTheFrame) {
  const std::wstring opened = Road().office.DocumentIdentity();
  ASSERT_FALSE(opened.empty()) << "the office names no current document";
  const fs::path deck = Road().lessons / "lesson.pptx";
  ChooseInTheFileDialog(deck);
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  const Window view = Desk().WindowAt(frame.x + frame.width / 3, frame.y + frame.height / 2);
  ClickIntoTheSlide();
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(view); }, kStep))
      << "the office's view has no keyboard; it is in " << Desk().DescribeFocus();
  Desk().PressKey(XK_o, XK_Control_L);
  ConfirmTheFileDialog();
  const std::string answered = "Open already open: " + deck.string();
  EXPECT_TRUE(Desk().WaitUntil([&] { return LogText(Home()).find(answered) != std::string::npos; }, kOfficeAnswer))
      << "the program's log does not say the deck is open already";
  EXPECT_EQ(Road().office.DocumentIdentity(), opened) << "the office holds the deck a second time";
  EXPECT_EQ(Road().office.SlideCount(), 3);
}

TEST_F(TeacherRoad, Step03_StartsTheShowFromTheCaption) {
  ClickInFrame(kPlayButtonX, kCaptionMiddle);
  ASSERT_TRUE(WaitForShowSlide(1)) << WhereTheShowIs();
  // The road listens to the show from its first answer on, which on a busy machine may come once the first slide
  // has entered already: then no word of that entrance comes, and its bound passes.
  Desk().WaitUntil([] { return Road().office.ShowSlidesEntered() > 0; }, kFirstEntrance);
}

// A click, like a key, steps the show only once the slide has entered: during its entrance it only ends it.
TEST_F(TeacherRoad, Step04_AClickStepsTheShow) {
  // On a loaded machine the office reports its first slide well before its show window is mapped on the
  // projector, and a click before it would land on the bare screen.
  ASSERT_NE(Desk().WaitForWindowCovering(kProjector, kOfficeAnswer), None) << "no show window on the projector";
  const int entered = Road().office.ShowSlidesEntered();
  Desk().ClickAt(kProjectorMiddleX, kProjectorMiddleY);
  EXPECT_TRUE(WaitForShowSlideEntered(2, entered)) << "a click: " << WhereTheShowIs() << "; the click was in "
                                                   << Desk().DescribeWindowsAt(kProjectorMiddleX, kProjectorMiddleY);
}

// A slide enters (its transition and the effects that start by themselves) before the show takes a step: the office
// takes a key pressed while the slide still enters as the end of that entrance, so that a Left pressed at once after
// Right was lost. The teacher's next key comes once the office's show says the slide entered.
TEST_F(TeacherRoad, Step04_RightLeftAndSpaceStepTheShow) {
  // The window manager gives the new show window the keyboard.
  const Window show = Desk().WaitForWindowCovering(kProjector, kOfficeAnswer);
  ASSERT_NE(show, None) << "no show window on the projector";
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(show); }, kStep)) << "the show has no keyboard";
  // From the first or the second of the three slides, whichever the click left.
  const int shown = Road().office.ShowSlide();
  ASSERT_TRUE(shown == 1 || shown == 2) << "the office shows slide " << shown;
  int entered = Road().office.ShowSlidesEntered();
  Desk().PressKey(XK_Right);
  ASSERT_TRUE(WaitForShowSlideEntered(shown + 1, entered)) << "Right: " << WhereTheShowIs();
  entered = Road().office.ShowSlidesEntered();
  Desk().PressKey(XK_Left);
  ASSERT_TRUE(WaitForShowSlideEntered(shown, entered)) << "Left: " << WhereTheShowIs();
  entered = Road().office.ShowSlidesEntered();
  Desk().PressKey(XK_space);
  EXPECT_TRUE(WaitForShowSlideEntered(shown + 1, entered)) << "Space: " << WhereTheShowIs();
}

// The teacher shows the connection code; a phone reads it off the screen,
// logs on with the code it carries, and steps the show from then on.
TEST_F(TeacherRoad, Step05_APhoneLogsOnWithTheShownQrCodeAndStepsTheShow) {
  ClickInFrame(kPhoneButtonX, kCaptionMiddle);
  const Window qr = Desk().WaitForWindow("QRCodeDialog", kWindow);
  ASSERT_NE(qr, None) << "no connection QR window came";
  const SWindowBox qrBox = Desk().BoxOf(qr);
  // The window is mapped before it is painted: the phone reads the screen until it shows a code.
  std::string address;
  Desk().WaitUntil([&] { return !(address = ReadQrAddress(Desk().Screenshot("phone-qr"))).empty(); }, kStep);
  const std::string code = phone::CodeFromAddress(address);
  ASSERT_FALSE(code.empty()) << "the screen shows no code a phone reads: '" << address << "'";

  phone::CPhoneUser phone({7, "Ann"});
  ASSERT_TRUE(phone.Connect(Road().phonePort)) << "the program's phone server takes no connection";
  ASSERT_TRUE(phone.Logon(code)) << "the phone could not send its logon";
  ASSERT_TRUE(phone.WaitForPacket(1, 1)) << "the program did not take the phone's logon";
  EXPECT_TRUE(Desk().WaitForGone(qr, kStep)) << "the QR window stayed after the logon";
  // The office's view under it draws nothing while its show runs, and this display
  // keeps no copy of what a window covered: the next step looks once the show is over.
  Road().qrBox = qrBox;

  // The phone goes to another slide by its number, a slide step: the office's show takes those here,
  // while the effect step of the phone's Next leaves it where it is on this display. The next slide,
  // or the one before when the keys of the step before left the show on its last.
  const int shown = Road().office.ShowSlide();
  const int target = shown < Road().office.SlideCount() ? shown + 1 : shown - 1;
  ASSERT_TRUE(phone.Send(phone::Packet(2, 1, {5u, uint32_t(target)})));
  phone::SReceived answer;
  ASSERT_TRUE(phone.WaitForPacket(2, 8, &answer)) << "the phone's command got no answer";
  EXPECT_TRUE(WaitForShowSlide(target)) << "the phone's step to slide " << target << ": the office shows slide "
                                        << Road().office.ShowSlide() << ", the phone was answered " << answer.Word(3)
                                        << "/" << answer.Word(4);
}

// During the show a phone sends the teacher a picture: it opens over the show, the phone is told when the
// teacher's Esc puts it away, and the show stays on.
TEST_F(TeacherRoad, Step05_APhonesPictureOpensOverTheShowAndEscapePutsItAway) {
  ClickInFrame(kPhoneButtonX, kCaptionMiddle);
  const Window qr = Desk().WaitForWindow("QRCodeDialog", kWindow);
  ASSERT_NE(qr, None) << "no connection QR window came";
  std::string address;
  Desk().WaitUntil([&] { return !(address = ReadQrAddress(Desk().Screenshot("picture-qr"))).empty(); }, kStep);
  const std::string code = phone::CodeFromAddress(address);
  ASSERT_FALSE(code.empty()) << "the screen shows no code a phone reads: '" << address << "'";
  phone::CPhoneUser phone({8, "Ben"});
  ASSERT_TRUE(phone.Connect(Road().phonePort)) << "the program's phone server takes no connection";
  ASSERT_TRUE(phone.Logon(code)) << "the phone could not send its logon";
  ASSERT_TRUE(phone.WaitForPacket(1, 1)) << "the program did not take the phone's logon";
  EXPECT_TRUE(Desk().WaitForGone(qr, kStep)) << "the QR window stayed after the logon";

  // The picture's file arrived in the received files before the phone names it.
  const fs::path received = Home() / "Cache" / "RecvFiles";
  fs::create_directories(received);
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 300);
  cairo_t* paint = cairo_create(picture);
  cairo_set_source_rgb(paint, ((kSentPicture >> 16) & 0xFF) / 255.0, ((kSentPicture >> 8) & 0xFF) / 255.0,
                       (kSentPicture & 0xFF) / 255.0);
  cairo_paint(paint);
  cairo_destroy(paint);
  ASSERT_EQ(cairo_surface_write_to_png(picture, (received / "road.png").c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(picture);
  ASSERT_TRUE(phone.Send(phone::Packet(2, 5, {1u, std::string("road.png")})));

  const Window dialog = Desk().WaitForWindow("ImageControlDialogUI", kWindow);
  ASSERT_NE(dialog, None) << "no picture window came";
  const SWindowBox shown = Desk().BoxOf(dialog);
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().LongestRunOf(kSentPicture, shown).width >= shown.width / 2; }, kStep))
      << "the picture does not show over the show";
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(dialog); }, kStep))
      << "the picture window has no keyboard; it is in " << Desk().DescribeFocus();
  Desk().PressKey(XK_Escape);
  EXPECT_TRUE(Desk().WaitForGone(dialog, kStep)) << "Esc left the picture on the screen";
  phone::SReceived closed;
  EXPECT_TRUE(phone.WaitForPacket(3, 18, &closed)) << "the phone was not told the picture went";
  EXPECT_EQ(closed.Word(3), 5u) << "the phone heard another change than the close";
  EXPECT_NE(Road().office.ShowSlide(), 0) << "the picture's Esc ended the show";
}

TEST_F(TeacherRoad, Step06_EscapeEndsTheShow) {
  // The keyboard is back with the show once the connection window has gone.
  const Window show = Desk().WaitForWindowCovering(kProjector, kStep);
  ASSERT_NE(show, None) << "no show window on the projector";
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(show); }, kStep))
      << "the show has no keyboard; it is in " << Desk().DescribeFocus();
  Desk().PressKey(XK_Escape);
  EXPECT_TRUE(WaitForShowSlide(0)) << "the office still shows slide " << Road().office.ShowSlide();
  // The show's own settings are no change of the deck the teacher only showed. The program
  // puts the first page back once it hears of the show's end, and the office counts the deck
  // changed for the moment between that setting and the program's undoing of it.
  EXPECT_TRUE(Desk().WaitUntil([&] { return !Road().office.Modified(); }, kStep))
      << "the office counts the shown deck as changed";
  // What lay under the connection QR is drawn again: the screen no longer shows the code.
  if (const std::optional<SWindowBox> qrBox = Road().qrBox) {
    EXPECT_TRUE(Desk().WaitUntil([&] { return ReadQrAddress(Desk().Screenshot("show-ended")).empty(); }, kStep))
        << "the code still shows where the QR window was, in "
        << Desk().DescribeWindowsAt(qrBox->x + qrBox->width / 2, qrBox->y + qrBox->height / 2);
  }
}

// The teacher goes to slide 1 in the office's slide pane (its thumbnail, the first of the deck's title colour at
// the frame's left), adds a word to its title in the office's view, and the office holds the new title: the
// clicks into the office's view give it the keyboard. All three titles have the same fill, so the office's
// own answer tells which slide its view shows.
TEST_F(TeacherRoad, Step07_AWordTypedIntoSlide1sTitleReachesTheOffice) {
  ASSERT_EQ(Road().office.SlideTitle(1), Wide(kFirstTitle)) << "slide 1 is not the deck's first";
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  const SWindowBox pane{frame.x, frame.y, frame.width / 10, frame.height};
  const SWindowBox thumbnail = Desk().LongestRunOf(kTitleFill, pane);
  ASSERT_GT(thumbnail.width, 0) << "no slide thumbnail in the office's slide pane";
  Desk().ClickAt(thumbnail.x + thumbnail.width / 2, thumbnail.y);
  SWindowBox title;
  ASSERT_TRUE(Desk().WaitUntil([&] {
    title = Desk().LongestRunOf(kTitleFill, frame);
    return title.width > 2 * thumbnail.width && Road().office.EditedSlide() == 1;
  }, kStep)) << "slide 1's title is not on the screen; the office's view shows slide " << Road().office.EditedSlide();
  // A click on the title's text (its first line, at the box's top left) edits it; End puts the cursor after it.
  const int textX = title.x + kTitleTextInBox.x;
  const int textY = title.y + kTitleTextInBox.y;
  Desk().ClickAt(textX, textY);
  const Window view = Desk().WindowAt(textX, textY);
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(view); }, kStep))
      << "the office's view has no keyboard; it is in " << Desk().DescribeFocus() << ", the click was in "
      << Desk().DescribeWindowsAt(textX, textY);
  Desk().PressKey(XK_End);
  Desk().TypeText(kAddedWord);
  Desk().PressKey(XK_Escape);
  ASSERT_TRUE(Desk().WaitUntil([] { return Road().office.SlideTitle(1) == Wide(kChangedTitle); }, kStep))
      << "the office holds another title; the keyboard is in " << Desk().DescribeFocus();
  EXPECT_TRUE(Road().office.Modified()) << "the office does not count the typed title as a change";
}

// The office's save key, which the program takes over: it asks whether to save the changes, and Return (yes,
// the box's first answer) saves the deck where it came from.
TEST_F(TeacherRoad, Step07_TheSaveKeyAsksAndReturnSavesTheDeck) {
  Desk().PressKey(XK_s, XK_Control_L);
  const Window question = Desk().WaitForWindow("MessageBox", kWindow);
  ASSERT_NE(question, None) << "no question came";
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(question); }, kStep)) << "the question has no keyboard";
  Desk().Screenshot("save-question");
  Desk().PressKey(XK_Return);
  ASSERT_TRUE(Desk().WaitForGone(question, kStep)) << "the question stayed";
  ASSERT_TRUE(Desk().WaitUntil([] { return !Road().office.Modified(); }, kOfficeAnswer)) << "the deck was not saved";
  EXPECT_EQ(Road().office.SlideTitle(1), Wide(kChangedTitle));
}

// The deck opened again from the file manager is the saved one.
TEST_F(TeacherRoad, Step07_TheDeckOpenedAgainHasTheNewTitle) {
  const std::wstring saved = Road().office.DocumentIdentity();
  OpenFromTheFileManager(Road().lessons / "lesson.pptx");
  ExpectTheDeckOpenedAgain(saved);
  EXPECT_EQ(Road().office.SlideTitle(1), Wide(kChangedTitle));
}

// After the save, with no show running, a second copy hands over a file cut short.
TEST_F(TeacherRoad, Step08_ACutShortOpenDocumentIsRefusedAndTheDeckStays) {
  const std::wstring deck = Road().office.DocumentIdentity();
  const fs::path cut = Road().lessons / "cut.odp";
  const std::string refusal = "Open refused: " + cut.string() + ": 123906";
  // The program turns a request within three seconds of the last open away, as a double-click come twice; the
  // road's steps since the deck's open may be quicker, and the teacher then double-clicks the file again.
  bool refused = false;
  for (int attempt = 0; attempt < kHandOverTries && !refused; ++attempt) {
    OpenFromTheFileManager(cut);
    refused = Desk().WaitUntil([&] { return LogText(Home()).find(refusal) != std::string::npos; }, kStep);
  }
  EXPECT_TRUE(refused) << "the program's log gives no reason for " << cut;
  EXPECT_EQ(Road().office.DocumentIdentity(), deck) << "the open deck went";
  EXPECT_EQ(Road().office.SlideCount(), 3);
}

// The box, the newest window, has the keyboard.
TEST_F(TeacherRoad, Step08_AMessageBoxSaysWhyAndReturnClosesIt) {
  const Window message = Desk().WaitForWindow("MessageBox", kWindow);
  ASSERT_NE(message, None) << "no message box said why";
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(message); }, kStep)) << "the box has no keyboard";
  Desk().PressKey(XK_Return);
  EXPECT_TRUE(Desk().WaitForGone(message, kStep)) << "the message box stayed";
  EXPECT_EQ(Road().office.SlideCount(), 3);
}

// The teacher shows the deck again: the tool bar comes over the show on the projector, the slide showing through
// it, its left handle opens the left column, whose next-slide button steps the office's show and whose last row,
// once the teacher says yes to its question, ends the show with the bar.
TEST_F(TeacherRoad, Step09_TheToolBarComesOverTheShowStepsItAndEndsIt) {
  ClickInFrame(kPlayButtonX, kCaptionMiddle);
  ASSERT_TRUE(WaitForShowSlide(1)) << "the office shows slide " << Road().office.ShowSlide();
  ASSERT_NE(Desk().WaitForWindowCovering(kProjector, kOfficeAnswer), None) << "no show window on the projector";
  const Window bar = Desk().WaitForWindow("CScreenInstrumentUI", kWindow);
  ASSERT_NE(bar, None) << "no tool bar came over the show";
  const SWindowBox box = Desk().BoxOf(bar);
  EXPECT_TRUE(box.x == kProjector.x && box.y == kProjector.y && box.width == kProjector.width &&
              box.height == kProjector.height)
      << "the bar is at " << box.x << "," << box.y << " " << box.width << "x" << box.height;
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().LongestRunOf(kTitleFill, kProjector).width > 0; }, kStep))
      << "the slide's title does not show through the bar; at the middle: "
      << Desk().DescribeWindowsAt(kProjectorMiddleX, kProjectorMiddleY);
  Desk().Screenshot("tool-bar-over-the-show");
  const uint32_t underColumn = Desk().ColourAt(kBarColumnMiddleX, kBarNextSlideY);
  Desk().ClickAt(kBarHandleX, kBarHandleY);
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().ColourAt(kBarColumnMiddleX, kBarNextSlideY) != underColumn; }, kStep))
      << "the handle did not open the left column";
  Desk().Screenshot("tool-bar-left-column");
  Desk().ClickAt(kBarColumnMiddleX, kBarNextSlideY);
  EXPECT_TRUE(WaitForShowSlide(2)) << "the bar's next-slide button: the office shows slide " << Road().office.ShowSlide();
  // The exit asks whether to end the show, and the teacher says yes.
  Desk().ClickAt(kBarColumnMiddleX, kBarExitRowY);
  const Window question = Desk().WaitForWindow("MessagePPTStop", kWindow);
  ASSERT_NE(question, None) << "the bar's exit asked nothing";
  Desk().Screenshot("tool-bar-exit-question");
  const SWindowBox asked = Desk().BoxOf(question);
  Desk().ClickAt(asked.x + asked.width / 2 + kStopYesFromMiddleX, asked.y + asked.height / 2 + kStopYesFromMiddleY);
  EXPECT_TRUE(Desk().WaitForGone(question, kStep)) << "the question stayed";
  EXPECT_TRUE(WaitForShowSlide(0)) << "the bar's exit: the office still shows slide " << Road().office.ShowSlide();
  EXPECT_TRUE(Desk().WaitForGone(bar, kStep)) << "the bar stayed after the show";
}

TEST_F(TeacherRoad, Step10_ClosingThroughTheWindowManagerEndsCleanly) {
  ClickIntoTheSlide();
  // The window manager's own close key, as a teacher's Alt+F4.
  Desk().PressKey(XK_F4, XK_Alt_L);
  // The teacher only opened and showed the deck: nothing asks to save it. A question that comes all the same is
  // answered no, so that the close still goes ahead.
  Window question = None;
  ASSERT_TRUE(Desk().WaitUntil([&] {
    return Road().program->Finished() ||
           (question = Desk().WaitForWindow("MessageBox", std::chrono::milliseconds(0))) != None;
  }, kOfficeAnswer)) << "the program still runs";
  if (question != None) {
    ADD_FAILURE() << "closing the unchanged deck asked a question";
    Desk().Screenshot("save-question");
    const SWindowBox box = Desk().BoxOf(question);
    Desk().ClickAt(box.x + kSecondAnswerX, box.y + kAnswerMiddleY);
  }
  ASSERT_TRUE(Desk().WaitUntil([] { return Road().program->Finished(); }, kOfficeAnswer)) << "the program still runs";
  EXPECT_EQ(Road().program->Result().exitCode, 0) << Road().program->Result().output;
  EXPECT_TRUE(OfficePidsOf(Road().program->Pid()).empty()) << "its office still runs";
  EXPECT_EQ(Desk().WaitForWindow("Orvashow", std::chrono::milliseconds(0)), None) << "a window of it is still there";
  const std::string pid = std::to_string(Road().program->Pid());
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Road().world / "runtime")) {
    EXPECT_EQ(entry.path().filename().string().find(pid), std::string::npos) << "left behind: " << entry.path();
  }
}

}  // namespace
}  // namespace orva::test::road
