// The players the lesson calls on, and the novice guide a new teacher meets
// first, through XTest and the window manager only, on the road's world: the
// guide's bubbles after the course guide and its "do not show again", a
// slide's video played in the show and stopped with it, a slide's 3D
// courseware whose player this computer lacks, the desktop's calculator
// started and ended from a phone, and the caption's close that ends the
// program with its video player. Each step leaves its screenshot.
// The guide's steps run on the projector's desk and again on one small
// monitor (road.cmake), its bubbles placed from the caption's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/stat.h>

#include <X11/keysym.h>
#include <json/json.h>

#include "platform/dui/control_map.h"
#include "tests/road/road_world.h"
#include "tests/support/phone_client/phone_user.h"
#include "tests/support/program_folder.h"
#include "tests/unowrap/own_office.h"
#include "unowrap/draw_page.h"
#include "unowrap/shape.h"
#include "unowrap/uno_document.h"
#include "unowrap/uno_documents.h"

namespace orva::test::road {
namespace {

// The caption's open button is its first command button, 50 wide from 70 (app/frame/main_frame_caption.cpp); the
// caption is 50 high.
constexpr int kOpenButtonLeft = 70;
constexpr int kOpenButtonWidth = 50;
constexpr int kCaptionHeight = 50;
// The guide's bubble below a caption button (Skins/NoviceGuide/BubbleBelow.xml, bin/Config/NoviceGuide/caption.txt):
// 4 rows below the caption, in the hints' orange, a 10-row tab on its top edge under the button's middle; its
// "do not show again" lies left in its foot, the last 28 of its rows above an inset of 10, inside one of 12.
constexpr uint32_t kBubbleOrange = 0xF5A623;
constexpr int kBubbleBelowCaption = 4;
constexpr int kBubbleTabHeight = 10;
constexpr int kNeverAgainFromLeft = 12 + 40;
constexpr int kNeverAgainFromBottom = 10 + 14;
// The bar's bubble (Skins/NoviceGuide/BubbleRight.xml, bin/Config/NoviceGuide/show_tools.txt) stands 4 right of the
// bar's 28-wide, 60-high handle (Skins/ScreenTool/Instrument.xml), at the handle's top, its tab's middle 19 rows
// below its own top.
constexpr int kBarHandleWidth = 28;
constexpr int kBarHandleHeight = 60;
constexpr int kBubbleRightOfHandle = 4;
constexpr int kBarTabMiddle = 19;
// How long a start that shows no bubble is watched, after the course guide went.
constexpr seconds kNoBubble{8};
// How long an open from the file manager takes to reach the office on a busy machine, once the program took it.
constexpr seconds kOpenTaken{10};

// The lesson's video, a single colour (tests/data/video), and the picture that stands for it on the slide in
// another, so that the colour on the screen is the video's.
const fs::path kGreenClip = ORVA_VIDEO_CLIPS "/green.mp4";
constexpr uint32_t kClipGreen = 0x20C040;
constexpr uint32_t kStandInGrey = 0x808080;
// A 3D courseware of her own for a slide, and the language table's notice for the program it needs, the VR course
// player, whose role names it.
constexpr const char* kCellCourseware = "动物细胞.3dcw";
constexpr int kNeedsProgramId = 123120;
constexpr int kVrCoursePlayerRole = 123124;

// A text of the program's Chinese language table, as the run folder ships it (UTF-8, "id=text" a line).
std::string LanguageText(int id) {
  std::ifstream table(RunFolder() / "language" / "zh_CN.lang");
  const std::string key = std::to_string(id) + "=";
  for (std::string line; std::getline(table, line);) {
    if (line.rfind(key, 0) == 0) return line.substr(key.size());
  }
  return "";
}

std::string NeedsProgramText(int role) {
  std::string text = LanguageText(kNeedsProgramId);
  const size_t slot = text.find("%s");
  return slot == std::string::npos ? text : text.replace(slot, 2, LanguageText(role));
}

// The phone's presentation commands (remote/processor/presentation_control.cpp): the calculator and its close.
constexpr uint32_t kPresentationMajor = 2;
constexpr uint32_t kPresentationMinor = 1;
constexpr uint32_t kCalculatorCommand = 14;
constexpr uint32_t kCloseCalculatorCommand = 19;
constexpr uint32_t kAnswerMinor = 8;
// The desktop's calculator, as the window manager names its window.
constexpr const char* kDesktopCalculator = "galculator";

// The caption's close button, whose right edge lies 13 pixels in from the frame's right edge, clicked 12 further in.
constexpr int kCloseButtonFromRight = 13 + 12;

// The video players of this world's program folder, whichever start of the program started them.
std::vector<pid_t> PlayersOf(const fs::path& home) {
  const std::string mark = "ORVASHOW_HOME=" + home.string();
  std::vector<pid_t> found;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    std::ifstream comm(entry.path() / "comm");
    std::string name;
    if (!std::getline(comm, name) || name != "RAZIZAderar") continue;
    std::ifstream environ(entry.path() / "environ", std::ios::binary);
    for (std::string variable; std::getline(environ, variable, '\0');) {
      if (variable == mark) found.push_back(std::atoi(entry.path().filename().c_str()));
    }
  }
  return found;
}

bool NearColour(uint32_t shown, uint32_t colour) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((shown >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF)) > 24) {
      return false;
    }
  }
  return true;
}

std::string ReadQrAddress(const fs::path& picture) {
  const ChildResult read = RunChild("/usr/bin/zbarimg", {"--raw", "-q", picture.string()});
  const size_t address = read.output.rfind("http://");
  if (read.exitCode != 0 || address == std::string::npos) return "";
  return read.output.substr(address, read.output.find_first_of("\r\n", address) - address);
}

std::wstring Wide(const fs::path& path) {
  const std::string text = path.string();
  return std::wstring(text.begin(), text.end());
}

// The guide's progress as the program keeps it (UTF-8 JSON after its mark).
Json::Value GuideStatus() {
  std::ifstream in(g_road->world / "home" / "Setting" / "status.txt", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Json::Value status;
  std::string errors;
  const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
  if (bytes.size() > 3) reader->parse(bytes.data() + 3, bytes.data() + bytes.size(), &status, &errors);
  return status;
}

class PlayersRoad : public RoadWorld {
 protected:
  // A new teacher's computer: the world of every road, whose teacher went through the guide, without that. Her
  // deck with a video is made before the road reads the program's office, by an office that has ended by then.
  static void SetUpTestSuite() {
    RoadWorld::SetUpTestSuite();
    fs::remove(Home() / "Setting" / "status.txt");
    // The map is a test's aid only in a folder of this user's closed to everyone else.
    const fs::path maps = g_road->world / "controls";
    fs::create_directories(maps);
    chmod(maps.c_str(), 0700);
    setenv(DuiLib::kControlMapVariable, maps.c_str(), 1);
    MakeTheLessons();
  }

  // The frame of a start, the course guide put away when it came.
  void StartAndPutTheCourseGuideAway() {
    ASSERT_NO_FATAL_FAILURE(StartTheProgram());
    if (Desk().WaitForWindow("GuideDialog", kWindow) == None) return;
    EXPECT_TRUE(Desk().WaitUntil([] { return Desk().WaitForWindow("CNoviceGuideUI", milliseconds(0)) == None; }, kStep))
        << "a bubble lies with the course guide";
    ASSERT_NO_FATAL_FAILURE(PutTheCourseGuideAway());
  }

  // The guide's bubble on the screen once it has settled where it stands, or None.
  static Window SettledBubble(SWindowBox& box) {
    Window bubble = None;
    SWindowBox before{-1, -1, 0, 0};
    Desk().WaitUntil([&] {
      bubble = Desk().WaitForWindow("CNoviceGuideUI", milliseconds(0));
      box = Desk().BoxOf(bubble);
      const bool settled = bubble != None && box.x == before.x && box.y == before.y && box.width > 0;
      before = box;
      return settled && Desk().LongestRunOf(kBubbleOrange, box).width > 0;
    }, kStep);
    return bubble;
  }

  // The decks the teacher shows: the lesson with a resource on its first slide, put there by the office as the
  // program puts one (a picture whose description names the resource it stands for), by an office of the road's
  // own: her video, and a 3D courseware.
  static void MakeTheLessons() {
    const fs::path standIn = g_road->lessons / "resource-stand-in.png";
    WriteOneColourPicture(standIn, kStandInGrey);
    UNO::IUNOApplication& office = *GetUNOApplication();
    ASSERT_TRUE(office.Initialize(true, Wide(g_road->world / "lessons-office").c_str())) << "no office to make decks";
    s_videoLesson = LessonWith(office, "video-lesson.pptx", standIn, L"[VIDEO]" + Wide(kGreenClip));
    s_3dLesson = LessonWith(office, "3d-lesson.pptx", standIn, L"[3DCW]" + Wide(g_road->lessons / kCellCourseware));
    office.Shutdown();
  }
  static fs::path LessonWith(UNO::IUNOApplication& office, const char* name, const fs::path& standIn,
                             const std::wstring& description) {
    const fs::path deck = g_road->lessons / name;
    fs::copy_file(kDecks / "lesson.pptx", deck, fs::copy_options::overwrite_existing);
    UNO::IUNOUIDocument* document = office.GetDocuments()->OpenDocumentEx(0, Wide(deck).c_str());
    EXPECT_NE(document, nullptr) << "the office did not open " << deck;
    if (document == nullptr) return deck;
    UNO::IDrawPage* slide = document->GetSlide(0);
    const UNO::Pair page = slide->GetSize();
    const UNO::Pair size{page.First / 2, page.Second / 2};
    const UNO::Pair position{page.First / 4, page.Second / 4};
    UNO::IShape* picture = slide->InsertPicture(Wide(standIn).c_str(), &size, &position);
    EXPECT_NE(picture, nullptr) << "the office took no picture";
    if (picture != nullptr) {
      picture->SetDescription(description.c_str());
      picture->Release();
    }
    slide->Release();
    document->Save();
    UNO::IUNODocument* closing = document;
    office.GetDocuments()->CloseDocument(closing);
    return deck;
  }

  // The deck opened from the file manager, and its show started with the bar over it. An open moments after a
  // show's end finds the program still busy with that end, which it says, and takes none: she opens it again.
  Window ShowTheLesson(const fs::path& deck) {
    const size_t opened = Occurrences(LogText(Home()), "OpenDoc: ");
    bool taken = false;
    for (int attempt = 0; attempt < kHandOverTries && !taken; ++attempt) {
      OpenFromTheFileManager(deck);
      taken = Desk().WaitUntil([&] { return Occurrences(LogText(Home()), "OpenDoc: ") > opened; }, kOpenTaken);
    }
    if (!taken) {
      ADD_FAILURE() << "the program did not say it opened " << deck;
      return None;
    }
    if (!Desk().WaitUntil(TheLastOpenHasEnded, kOfficeAnswer)) {
      ADD_FAILURE() << "the open's shade never went";
      return None;
    }
    return StartTheShowWithItsBar();
  }

  // The text the notice over the show's bar shows, from the control map it keeps while it shows; empty when none.
  static std::string NoticeOverTheBar() {
    for (const fs::directory_entry& entry : fs::directory_iterator(g_road->world / "controls")) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      Json::Value map;
      if (!Json::parseFromStream(Json::CharReaderBuilder(), in, &map, nullptr)) continue;
      if (map["class"].asString() != "ScreenToast") continue;
      for (const Json::Value& control : map["controls"]) {
        if (control["name"].asString() == "toastContent") return control["text"].asString();
      }
    }
    return "";
  }

  // A phone logged on with the code the program's QR window shows.
  static bool LogOnAPhone(phone::CPhoneUser& phone) {
    ClickTheCaptionsPhone();
    const Window qr = Desk().WaitForWindow("QRCodeDialog", kWindow);
    if (qr == None) return false;
    std::string address;
    Desk().WaitUntil([&] { return !(address = ReadQrAddress(Desk().Screenshot("phone-qr"))).empty(); }, kStep);
    const std::string code = phone::CodeFromAddress(address);
    return !code.empty() && phone.Connect(Road().phonePort) && phone.Logon(code) && phone.WaitForPacket(1, 1) &&
           Desk().WaitForGone(qr, kStep);
  }
  static inline fs::path s_videoLesson;
  static inline fs::path s_3dLesson;

  static void ClickTheCaptionsPhone() {
    const SWindowBox frame = Desk().BoxOf(Road().frame);
    Desk().ClickAt(frame.x + kPhoneButtonX, frame.y + kCaptionMiddle);
  }
};

// At her first start the course guide comes first; once it is away, the guide's first bubble stands below the
// caption's open button with its tab under the button, on whatever monitor she has.
TEST_F(PlayersRoad, Step01a_TheGuidesFirstBubblePointsAtTheCaptionsOpenOnceTheCourseGuideIsAway) {
  ASSERT_NO_FATAL_FAILURE(StartAndPutTheCourseGuideAway());
  SWindowBox bubble{};
  const Window shown = SettledBubble(bubble);
  Desk().Screenshot("novice-guide-open");
  ASSERT_NE(shown, None) << "no guide bubble after the course guide";
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  EXPECT_EQ(bubble.y, frame.y + kCaptionHeight + kBubbleBelowCaption) << "the bubble is not below the caption";
  // A frame wider than a small monitor stands out of its left edge, and the bubble with it: the row is looked at
  // where the screen has it.
  const int onScreen = std::max(bubble.x, 0);
  const SWindowBox tab = Desk().LongestRunOf(
      kBubbleOrange, SWindowBox{onScreen, bubble.y + kBubbleTabHeight / 2, bubble.x + bubble.width - onScreen, 1});
  ASSERT_GT(tab.width, 0) << "the bubble shows no tab";
  EXPECT_LT(tab.width, bubble.width / 4) << "the bubble's top row is no tab";
  // On the projector's desk the caption's buttons stand where the frame puts them; a frame wider than a small
  // monitor lays them out otherwise. Either way a click above the tab is a click on the open button: the file
  // dialog comes, and the guide goes on to its next bubble.
  const int tabMiddle = tab.x + tab.width / 2;
  if (frame.width >= kProjector.width) {
    EXPECT_GE(tabMiddle, frame.x + kOpenButtonLeft);
    EXPECT_LT(tabMiddle, frame.x + kOpenButtonLeft + kOpenButtonWidth)
        << "the tab at " << tabMiddle << " is not under the open button of the frame at " << frame.x;
  }
  Desk().ClickAt(tabMiddle, frame.y + kCaptionMiddle);
  const Window dialog = Desk().WaitForWindow("Zenity", kWindow);
  EXPECT_NE(dialog, None) << "the click above the tab opened no file dialog; there: "
                          << Desk().DescribeWindowsAt(tabMiddle, frame.y + kCaptionMiddle);
  if (dialog != None) {
    Desk().WaitUntil([&] { return Desk().HasKeyboard(dialog); }, kStep);
    Desk().PressKey(XK_Escape);
    EXPECT_TRUE(Desk().WaitForGone(dialog, kWindow)) << "the file dialog stayed";
  }
  SWindowBox next{};
  EXPECT_NE(SettledBubble(next), None) << "the guide did not go on after the open";
  EXPECT_GT(next.x, bubble.x) << "the next bubble is not right of the first, below the play button";
  Desk().Screenshot("novice-guide-play");

  // The bubble stands beside the frame and takes nothing from it: the lesson she opens from the file manager opens.
  const size_t opened = Occurrences(LogText(Home()), "OpenDoc: ");
  OpenFromTheFileManager(Road().lessons / "lesson.pptx");
  EXPECT_TRUE(Desk().WaitUntil([&] { return Occurrences(LogText(Home()), "OpenDoc: ") > opened; }, kOfficeAnswer))
      << "the frame refused the open while the bubble stood";
  EXPECT_TRUE(Desk().WaitUntil(TheLastOpenHasEnded, kOfficeAnswer)) << "the open's shade never went";
}

// Her "do not show again" puts the bubble away and the guide with it: the next start shows none.
TEST_F(PlayersRoad, Step01b_DoNotShowAgainHoldsAtTheNextStart) {
  SWindowBox box{};
  const Window bubble = SettledBubble(box);
  ASSERT_NE(bubble, None) << "no guide bubble to put away";
  Desk().ClickAt(box.x + kNeverAgainFromLeft, box.y + box.height - kNeverAgainFromBottom);
  EXPECT_TRUE(Desk().WaitForGone(bubble, kStep)) << "the bubble stayed; at the click: "
                                                 << Desk().DescribeWindowsAt(box.x + kNeverAgainFromLeft,
                                                                             box.y + box.height - kNeverAgainFromBottom);
  EXPECT_TRUE(Desk().WaitUntil([] { return GuideStatus()["gui_title"]["complete_status"].asBool(); }, kStep))
      << "the guide was not kept as finished";

  EndTheProgram();
  ASSERT_NO_FATAL_FAILURE(StartAndPutTheCourseGuideAway());
  const Window again = Desk().WaitForWindow("CNoviceGuideUI", kNoBubble);
  Desk().Screenshot("novice-guide-not-again");
  EXPECT_EQ(again, None) << "the guide came back after its \"do not show again\"";
}

// The desktop's calculator, asked for by a phone, comes up on the teacher's screen; the phone's close ends it.
TEST_F(PlayersRoad, Step02_APhonesCalculatorShowsTheDesktopsCalculatorAndItsCloseEndsIt) {
  phone::CPhoneUser phone({7, "Ann"});
  ASSERT_TRUE(LogOnAPhone(phone)) << "the phone could not log on with the shown code";
  ASSERT_TRUE(phone.Send(phone::Packet(kPresentationMajor, kPresentationMinor, {kCalculatorCommand})));
  phone::SReceived answer;
  EXPECT_TRUE(phone.WaitForPacket(kPresentationMajor, kAnswerMinor, &answer)) << "the calculator got no answer";
  const Window calculator = Desk().WaitForWindow(kDesktopCalculator, kWindow);
  Desk().Screenshot("phone-calculator");
  ASSERT_NE(calculator, None) << "no desktop calculator came; the phone was answered " << answer.Word(3);
  ASSERT_TRUE(phone.Send(phone::Packet(kPresentationMajor, kPresentationMinor, {kCloseCalculatorCommand})));
  EXPECT_TRUE(Desk().WaitForGone(calculator, kStep)) << "the phone's close left the calculator";
  Desk().Screenshot("phone-calculator-closed");
}

// Her first show after the caption's guide: a bubble stands right of the bar's handle, on the projector, and her
// click on the handle opens the bar's column and puts the bubble away for good.
TEST_F(PlayersRoad, Step02b_TheGuidesBubbleOnTheShowsBarPointsAtItsHandleWhoseClickPutsItAway) {
  EndTheProgram();
  std::ofstream(Home() / "Setting" / "status.txt", std::ios::binary | std::ios::trunc)
      << "\xEF\xBB\xBF" << R"({"gui_title":{"current_step":3,"complete_status":true}})";
  ASSERT_NO_FATAL_FAILURE(StartAnewWithTheLesson());
  const Window bar = StartTheShowWithItsBar();
  ASSERT_NE(bar, None);
  SWindowBox box{};
  const Window bubble = SettledBubble(box);
  Desk().Screenshot("novice-guide-bar");
  ASSERT_NE(bubble, None) << "no guide bubble over the bar";
  EXPECT_EQ(box.x, kProjector.x + kBarHandleWidth + kBubbleRightOfHandle) << "the bubble is not right of the handle";
  EXPECT_LT(std::abs(box.y + kBarTabMiddle - kBarHandleY), kBarHandleHeight / 2)
      << "the bubble's tab at " << box.y + kBarTabMiddle << " is not beside the handle at " << kBarHandleY;
  const bool opened = OpenTheBarsLeftColumn();
  Desk().Screenshot("novice-guide-bar-handle");
  ASSERT_TRUE(opened) << "the handle did not open the left column";
  EXPECT_TRUE(Desk().WaitForGone(bubble, kStep)) << "the bubble stayed over the opened column";
  EXPECT_TRUE(Desk().WaitUntil([] { return GuideStatus()["CScreenInstrumentUI"]["complete_status"].asBool(); }, kStep))
      << "the bar's guide was not kept as finished";
  EndTheShowFromTheBar(bar);
}

// A slide with her video: the show plays it where its picture stands, and the show's end from the bar stops it.
TEST_F(PlayersRoad, Step03_ASlidesVideoPlaysInTheShowAndStopsWithIt) {
  if (!TheProgramRuns()) {
    ASSERT_NO_FATAL_FAILURE(StartAndPutTheCourseGuideAway());
  }
  const Window bar = ShowTheLesson(s_videoLesson);
  Desk().Screenshot("slide-video-show");
  ASSERT_NE(bar, None);
  const bool played = Desk().WaitUntil([] {
    return NearColour(Desk().ColourAt(kProjectorMiddleX, kProjectorMiddleY), kClipGreen);
  }, kOfficeAnswer);
  Desk().Screenshot("slide-video-playing");
  EXPECT_TRUE(played) << "the show's middle shows " << std::hex << Desk().ColourAt(kProjectorMiddleX, kProjectorMiddleY)
                      << ", not the clip; there: " << Desk().DescribeWindowsAt(kProjectorMiddleX, kProjectorMiddleY);
  ASSERT_TRUE(OpenTheBarsLeftColumn()) << "the handle did not open the left column";
  ASSERT_NO_FATAL_FAILURE(EndTheShowFromTheBar(bar));
  EXPECT_TRUE(Desk().WaitUntil([] {
    return !NearColour(Desk().ColourAt(kProjectorMiddleX, kProjectorMiddleY), kClipGreen);
  }, kStep)) << "the clip plays on after the show; there: "
             << Desk().DescribeWindowsAt(kProjectorMiddleX, kProjectorMiddleY);
  Desk().Screenshot("slide-video-stopped");
}

// A slide with a 3D courseware: its player has no counterpart on this computer, so as the slide comes the teacher
// reads over the bar, in her language, which program it needs; nothing starts and the show goes on.
TEST_F(PlayersRoad, Step04_ASlidesThreeDCoursewareNamesTheProgramItNeedsOverTheShow) {
  if (!TheProgramRuns()) {
    ASSERT_NO_FATAL_FAILURE(StartAndPutTheCourseGuideAway());
  }
  const size_t toldBefore = Occurrences(LogText(Home()), kCoursePlayerMissing);
  const Window bar = ShowTheLesson(s_3dLesson);
  ASSERT_NE(bar, None);
  const Window notice = Desk().WaitForWindow("ScreenToast", kWindow);
  std::string told;
  Desk().WaitUntil([&] { return !(told = NoticeOverTheBar()).empty(); }, kStep);
  Desk().Screenshot("slide-3d-courseware-needs-its-player");
  ASSERT_NE(notice, None) << "no notice came over the show";
  EXPECT_EQ(told, NeedsProgramText(kVrCoursePlayerRole)) << "the notice does not name the program in her language";
  const SWindowBox box = Desk().BoxOf(notice);
  EXPECT_TRUE(box.width > 0 && box.x >= kProjector.x && box.x + box.width <= kProjector.x + kProjector.width)
      << "the notice lies off the show's monitor, at " << box.x;
  EXPECT_EQ(Desk().TopLevelOf(Desk().WindowAt(box.x + box.width / 2, box.y + box.height / 2)), Desk().TopLevelOf(notice))
      << "the notice is covered: " << Desk().DescribeWindowsAt(box.x + box.width / 2, box.y + box.height / 2);
  EXPECT_TRUE(Desk().WaitUntil([&] {
    const std::string log = LogText(Home());
    return Occurrences(log, kCoursePlayerMissing) > toldBefore &&
           log.find("Panolesso", log.rfind(kCoursePlayerMissing)) != std::string::npos;
  }, kStep)) << "the program did not log the player it looked for";
  EXPECT_EQ(Road().office.ShowSlide(), 1) << "the show did not go on";
  ASSERT_TRUE(OpenTheBarsLeftColumn()) << "the handle did not open the left column";
  EndTheShowFromTheBar(bar);
}

// Her close from the caption ends the program and the video player it played her videos in, even the one an
// earlier start left when it was ended from outside.
TEST_F(PlayersRoad, Step05_TheCaptionsCloseEndsTheProgramWithItsVideoPlayer) {
  ASSERT_TRUE(TheProgramRuns());
  std::vector<pid_t> players;
  Desk().WaitUntil([&] { return !(players = PlayersOf(Home())).empty(); }, kStep);
  ASSERT_FALSE(players.empty()) << "no video player runs for the program";
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  Desk().ClickAt(frame.x + frame.width - kCloseButtonFromRight, frame.y + kCaptionMiddle);
  ASSERT_TRUE(Desk().WaitUntil([] { return Road().program->Finished(); }, kOfficeAnswer))
      << "the caption's close did not end the program";
  Road().frame = None;
  const bool ended = Desk().WaitUntil([&] {
    return std::all_of(players.begin(), players.end(), [](pid_t player) { return kill(player, 0) != 0; });
  }, kStep);
  for (pid_t player : players) kill(player, SIGKILL);
  EXPECT_TRUE(ended) << "the video player outlived the program";
}

}  // namespace
}  // namespace orva::test::road
