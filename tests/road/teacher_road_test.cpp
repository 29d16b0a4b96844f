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

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <set>
#include <string>
#include <vector>
#include <utility>

#include <X11/keysym.h>
#include <json/json.h>
#include <cairo.h>

#include "tests/road/office_readback.h"
#include "tests/road/guide_screen.h"
#include "tests/road/road_world.h"
#include "tests/road/x_desk.h"
#include "tests/support/child_process.h"
#include "tests/support/cloudsim/admin_module.h"
#include "tests/support/cloudsim/catalogue_files.h"
#include "tests/support/cloudsim/cloud_server.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/content_store.h"
#include "tests/support/cloudsim/courseware_service_module.h"
#include "tests/support/cloudsim/feedback_module.h"
#include "tests/support/cloudsim/lifecycle_assets_module.h"
#include "tests/support/cloudsim/module_config_module.h"
#include "tests/support/cloudsim/resource_lists_module.h"
#include "tests/support/cloudsim/search_module.h"
#include "tests/support/cloudsim/teacher_drive_module.h"
#include "tests/support/cloudsim/user_centre_module.h"
#include "tests/support/phone_client/phone_user.h"
#include "tests/support/program_folder.h"
#include "tests/support/raw_zip.h"
#include "tests/unowrap/own_office.h"

// Last: the X headers define short macro names.
#include "tests/support/input_method_server.h"

namespace orva::test::road {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// Long enough for a search page that is still loading to show it: its cards are laid out anew.
constexpr milliseconds kCardLook{500};
// How long a press of the play button may take to start the show before the teacher presses it again.
constexpr seconds kPlayAnswer{5};
// The tool bar puts itself back over the show every two seconds; a round may take longer on a loaded machine.
constexpr milliseconds kUpkeepPeriod{2000};
constexpr milliseconds kUpkeepRound{4000};
// The caption's download button, left of the window buttons, from the frame's right edge.
constexpr int kDownloadButtonFromRight = 145;
// The caption's logo opens the help menu; its rows are 36 high under a 6 pixel margin, the about entry the fifth.
constexpr int kLogoX = 35;
constexpr int kMenuEntryX = 60;
constexpr int MenuRowY(int row) { return 6 + row * 36 + 18; }
constexpr int kMenuAboutRow = 4;
constexpr int kMenuFeedbackRow = 2;
constexpr int kMenuLogRow = 1;
// The feedback form's rows from the page's top, in its centred 640-pixel column (Skins/Feedback): the first
// problem kind under the caption and the hint, and the send button below the form.
constexpr int kFeedbackFirstKindY = 40 + 8 + 24 + 16;
constexpr int kFeedbackSendY = 560;
// The help pages' close button, in from the page's top right corner.
constexpr int kPageCloseFromRight = 40;
constexpr int kPageCloseY = 20;
// The about page is a dialog (Skins/About/About.xml): a 460 x 260 box in the middle of the page, its close 40 wide at
// the right of its 40-high title row.
constexpr int kAboutBoxWidth = 460;
constexpr int kAboutBoxHeight = 260;
constexpr int kAboutCloseFromBoxRight = 20;
constexpr int kAboutCloseFromBoxTop = 20;
// A message box with two answers has the second at the right of its bottom row (Skins/MessageBox).
constexpr int kSecondAnswerX = 392;
constexpr int kAnswerMiddleY = 255;
// Where the title's text lies in its box as the office draws slide 1 in the frame (from the box's top left).
constexpr SWindowBox kTitleTextInBox{40, 25, 0, 0};
// The side panel's retry button (Skins/RightBar/Explorer/ResourceExplorer.xml), 100 pixels wide.
constexpr uint32_t kRetryButton = 0x6B8F2F;
constexpr const char* kListNotArrived = "did not arrive or could not be read";
// A dropped picture is centred under the release point, to the pixels that the slide point rounds to.
constexpr int kDropTolerance = 4;
// A courseware card of the side panel, 170 pixels wide, shows its title on this band across its picture.
constexpr uint32_t kCoursewareCardBand = 0x18447D;
// A card whose picture the cloud serves (the road's cloud serves its pictures in one grey) shows its tool bar, dark
// and translucent, over the foot of that picture in this colour; the band above is for the stand-in picture of a
// kind with no served picture (the interactive coursewares).
constexpr uint32_t kServedPictureCardBand = 0x464646;
// How far above the band the press stays on the card's picture (30 high above it).
constexpr int kOverThePicture = 15;
// The list bar (Skins/RightBar/RightBar.xml): 100 wide, its source headers 36 high (cloud, then its chapter choice,
// school, local), the local source's import row 32 and its category rows 44 (courseware, then videos).
constexpr int kListBarWidth = 100;
constexpr int kListBarRow = 36;
constexpr int kLocalHeaderRow = 3;
constexpr int kSourceHeaders = 3;
constexpr int kLocalImportRow = 32;
constexpr int kLocalRow = 44;
// An empty local category's import button (Skins/RightBar/ImportWindow.xml), 110 wide.
constexpr uint32_t kImportButton = 0x6B8F2F;
// The panel's menu of a local video: upload, delete and rename, 30 high each with a 9-high line between two
// (Skins/RightBar/Menu.xml).
constexpr int kLocalVideoMenuHeight = 3 * 30 + 2 * 9;
constexpr int kMenuDeleteMiddle = 30 + 9 + 15;
// The list bar (Skins/RightBar/RightBar.xml) at the frame's right: the sources' 36-high headers, the cloud's
// expanded with its choose-a-chapter row, so the local source's header is the fourth row. Expanded, the local
// source lists its import row and then its categories, the pictures third; the names the bar shows, from its top,
// are then the cloud's, the school's, the local source's, the import's, and the categories', where the closed
// local source leaves fewer.
constexpr int kListBarFromRight = 60;
constexpr int kLocalHeaderMiddle = 3 * 36 + 18;
constexpr int kLocalPicturesRow = 2;
constexpr size_t kNamesAboveTheLastCategory = 4 + 8;
// A card's tool bar over the foot of its picture; the local picture's width; the preview dialog's close button.
constexpr int kCardToolbarHeight = 30;
constexpr int kPanelColumnWidth = 240;
constexpr int kCardPictureHeight = 150;
constexpr int kLocalPictureWidth = 400;
constexpr int kPreviewCloseFromRight = 1 + 12 + 15;
constexpr int kPreviewCloseFromTop = 24;
// The school source's header follows the cloud's when the local source is open; opened, it lists its upload row
// (32 high) and then its categories (courseware, then questions, 44 high each; Skins/RightBar/RightBar.xml).
constexpr int kSchoolHeaderRow = 1;
constexpr int kSchoolUploadRow = 32;
constexpr const char* kQuestionList = "/v0.6/questions/actions/query";
// After a start the list bar shows the cloud's header open over its chapter row, then the school's, the local
// source's and her drive's headers. Her drive, opened, closes the cloud's, so that its header moves up a row and
// lists its upload row (32 high) and then its categories, the coursewares first (Skins/RightBar/RightBar.xml).
constexpr int kDriveHeaderRow = 4;
constexpr int kOpenedDriveHeaderRow = 3;
constexpr int kDriveUploadRow = 32;
// Where the user centre opens a session for a name and password.
constexpr const char* kSessionPath = "/v0.93/tokens";
constexpr const char* kSavedChapter = "/v0.1/getChapter";
// Her head picture's menu (Skins/UserRelogin/UserReLogin.xml): under its top inset of 16, her 72-high picture row and
// a line, three rows of 30 and then the sign-out row.
constexpr int kSignOutFromMenuTop = 16 + 72 + 1 + 3 * 30 + 15;
constexpr int kSignOutFromMenuLeft = 16 + 40;
// The side panel's see-more bar, 40 high at its foot (Skins/RightBar/Explorer/ResourceExplorer.xml), probed
// left of the list bar; the see-more window's page bar, 44 high at its foot, 278 wide for two pages with its
// last-page button 50 wide and 10 from its end, and its close 36 wide at the end of its 44-high caption, inside an
// inset of 8 (Skins/Preview/SeeMore.xml).
constexpr int kPanelProbeFromBar = 60;
constexpr int kSeeMoreBarHeight = 40;
constexpr int kTwoPageBarWidth = 278;
constexpr int kLastPageFromBarRight = 35;
constexpr int kPageBarRowHeight = 44;
constexpr int kSeeMoreCloseFromRight = 26;
constexpr int kSeeMoreCaptionMiddle = 22;
// A question's card whose preview picture does not come shows the kind's own blue picture across the card, above the
// band that carries its insert and preview buttons; the press goes into the picture's upper half.
constexpr uint32_t kQuestionCardPicture = 0x2B7BE4;
constexpr int kIntoTheQuestionPicture = 20;
// The first courseware cloudsim generates, served as the road's deck.
constexpr const char* kSearchedDeck = "/files/g0000001-0000-4000-8000-000000000000.pptx";
// The search page's button, green and 64 pixels wide, right of its keyword edit (Skins/RightBar/SearchWindow.xml);
// the list bar's search button is the first of its two 32-pixel rows at its foot, in its 100-pixel column at the
// frame's right edge (Skins/RightBar/RightBar.xml).
constexpr uint32_t kSearchPageButton = 0x6B8F2F;
constexpr int kSearchPageEditFromButton = 120;
// The edit's middle, 30 pixels high beside the button's top: its top rows lie under the frame's shadow strip.
constexpr int kSearchPageEditMiddle = 15;
constexpr int kListBarSearchFromBottom = 48;
constexpr int kListBarMiddleFromRight = 50;
// The road's cloud serves every page picture of a courseware in one grey. The item explorer, 226 wide
// beside the panel, lists a courseware's pages (their cards' pictures span its column but for 24 pixels a side), its
// close at the end of its 40-high top row, 34 wide inside an inset of 6
// (Skins/RightBar/Explorer/ItemExplorer.xml). The course preview over the frame (Skins/CoursePreview/CoursePreview.xml)
// has a 48-high title row, the page between its previous and next buttons (44 wide inside an inset of 12), and the
// strip of page thumbnails, 120 high, at its foot.
constexpr uint32_t kCoursewarePage = 0x808080;
constexpr int kItemExplorerWidth = 226;
constexpr int kPageCardsInset = 24;
constexpr int kItemExplorerCloseFromRight = 6 + 17;
constexpr int kItemExplorerCloseY = 20;
constexpr int kCoursePreviewTitleHeight = 48;
constexpr int kCoursePreviewButtonFromSide = 1 + 12 + 22;
// Over the road's maximised frame the preview lies 8 pixels in from its top left and 15 narrower.
constexpr int kOverMaximisedFrameInset = 8;
constexpr int kOverMaximisedFrameNarrower = 15;
// The strip's cells are 114 wide, the first with its middle 100 right of the preview's edge; the page shown has a
// frame of this colour round its cell (CoursePreview/CurrentPage_border.png).
constexpr int kStripCellWidth = 108;
constexpr int kStripFirstCellMiddle = 100;
constexpr uint32_t kCurrentPageFrame = 0xF5A623;
constexpr int kCoursePreviewStripHeight = 120;
// The file dialog's chosen row, in the desktop theme's selection colour.
constexpr uint32_t kChosenFileRow = 0x3584E4;
// The picture a phone sends over the show: one colour no slide of the deck has.
constexpr uint32_t kSentPicture = 0x2E9E6B;
// The timer's close button, the last in its 40-pixel title row, inside the row's inset of 8 (Skins/ScreenTool/Timer.xml).
constexpr int kTimerCloseFromRight = 8 + 14;
constexpr int kTimerTitleMiddle = 20;
constexpr uint32_t kTimerTitle = 0x2B7BE4;
// The caption's account button (217) shows its head picture this far left of the frame's right edge.
constexpr int kHeadButtonFromRight = 245;
// The side panel's close button is the last of its 40-high top row, 34 wide inside the row's right inset of 6
// (Skins/RightBar/Explorer/ResourceExplorer.xml).
constexpr int kPanelCloseFromRight = 6 + 17;
constexpr int kPanelTopMiddle = 20;
// The login pane (Skins/RightBar/LoginWindow.xml): its login button's fill, spanning the pane inside its insets of
// 32, and where the middles of the name and password fields (40 high, above the 28-high check boxes, their error
// lines hidden) lie above that button's top, from its left edge.
constexpr uint32_t kLoginButton = 0x2B7BE4;
constexpr int kLoginPaneInset = 32;
constexpr int kNameAboveLoginButton = 88;
constexpr int kPasswordAboveLoginButton = 48;
constexpr int kFieldFromLeft = 60;
// Below the panel's 40-high top row and the pane's top inset of 24, the two fields and the check boxes' row, while
// the pane shows no error line: a pane shown again after a refused login puts its error away as it comes.
constexpr int kLoginButtonBelowPanelTop = 40 + 24 + 40 + 40 + 28;
constexpr int kFieldHalfHeight = 18;
// The account name the teacher types in pinyin: "zhong", committed with Return as the method's first candidate,
// then "wen", whose second candidate Space takes before Return commits it.
constexpr const char* kChineseAccountName = "\xE4\xB8\xAD\xE6\x96\x87";  // 中文

// The calls the classroom plug-in recorded, in their order, each as its name and arguments.
std::vector<std::pair<std::string, Json::Value>> PlugInCalls(const fs::path& records) {
  std::vector<std::pair<std::string, Json::Value>> calls;
  std::ifstream lines(records / "kyrsdk.jsonl");
  for (std::string line; std::getline(lines, line);) {
    Json::Value call;
    std::istringstream text(line);
    if (Json::parseFromStream(Json::CharReaderBuilder(), text, &call, nullptr)) {
      calls.emplace_back(call["call"].asString(), call["args"]);
    }
  }
  return calls;
}

// The address a phone reads from the QR code in the picture; empty when no code reads.
std::string ReadQrAddress(const fs::path& picture) {
  const ChildResult read = RunChild("/usr/bin/zbarimg", {"--raw", "-q", picture.string()});
  const size_t address = read.output.rfind("http://");
  if (read.exitCode != 0 || address == std::string::npos) return "";
  return read.output.substr(address, read.output.find_first_of("\r\n", address) - address);
}

void ChooseInTheFileDialog(const fs::path& file) {
  std::ofstream(g_road->world / "dialog" / "choice", std::ios::trunc) << file.string();
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The program's list of the teacher's local files, as it keeps it.
std::string LocalFileList(const fs::path& home) {
  std::ifstream in(home / "Setting" / "LocalFile.dat", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where the login pane lies and its login button in it.
struct SLoginPane {
  Window panel = None;
  SWindowBox room{};
  SWindowBox button{};
  SWindowBox Field(int aboveButton) const {
    return SWindowBox{button.x, button.y - aboveButton - kFieldHalfHeight, button.width, 2 * kFieldHalfHeight};
  }
  SWindowBox NameField() const { return Field(kNameAboveLoginButton); }
  SWindowBox PasswordField() const { return Field(kPasswordAboveLoginButton); }
};

class TeacherRoad : public RoadWorld {
 protected:
  void SetUp() override {
    if (Road().broken) GTEST_SKIP() << "the road broke at an earlier step";
    ASSERT_TRUE(Road().desk->Opened()) << "no display";
  }
  void TearDown() override {
    if (HasFatalFailure()) Road().broken = true;
    // A step ends when the program has done what it did: the loading shade is gone from the frame.
    if (!IsSkipped() && Road().frame != None) WaitForTheShadeToGoFromTheSlide();
    if (!IsSkipped()) Desk().Screenshot(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  // The question that came takes the keyboard, and Return gives the box's first answer, yes.
  void SayYesWithReturn(const std::string& shot) {
    const Window question = Desk().WaitForWindow("MessageBox", kWindow);
    ASSERT_NE(question, None) << "no question came";
    ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(question); }, kStep)) << "the question has no keyboard";
    Desk().Screenshot(shot);
    Desk().PressKey(XK_Return);
    ASSERT_TRUE(Desk().WaitForGone(question, kStep)) << "the question stayed";
  }
  // The top row of the run of the button's colour found.
  int ButtonTop(const SWindowBox& run, const SWindowBox& room) {
    int top = run.y;
    while (top > room.y && Desk().ColourAt(run.x + 2, top - 1) == kLoginButton) --top;
    return top;
  }
  // The caption's account button slides the login pane in over the panel, widened for it, while the courseware
  // cards slide out; the teacher types once it has come to rest filling the panel in their place. A panel the
  // teacher had closed opens again first, and comes to its place under the caption.
  void OpenTheLoginPane(SLoginPane& pane) {
    ClickInFrame(Desk().BoxOf(Road().frame).width - kHeadButtonFromRight, kCaptionMiddle);
    const SWindowBox frame = Desk().BoxOf(Road().frame);
    const SWindowBox underCaption{frame.x, frame.y + kCaptionMiddle * 2, frame.width, frame.height - kCaptionMiddle * 2};
    SWindowBox& button = pane.button;
    SWindowBox& room = pane.room;
    ASSERT_TRUE(Desk().WaitUntil([&] {
      button = Desk().LongestRunOf(kLoginButton, underCaption);
      if (button.width == 0) return false;
      pane.panel = Desk().WindowAt(button.x, button.y);
      room = Desk().BoxOf(pane.panel);
      return button.x == room.x + kLoginPaneInset && button.width == room.width - 2 * kLoginPaneInset &&
             Desk().LongestRunOf(kCoursewareCardBand, room).width == 0 && room.y == underCaption.y &&
             ButtonTop(button, room) == room.y + kLoginButtonBelowPanelTop;
    }, kStep)) << "no login pane came to fill the panel under the caption in the courseware cards' place; its button is "
               << button.width << " wide in the panel's " << room.width << ", whose top is " << room.y - frame.y
               << " below the frame's";
    button.y = ButtonTop(button, room);
    Desk().Screenshot("login-pane");
  }
  // She opens the login pane, types her name and password and presses its login button.
  void SignInThroughTheLoginPane(SLoginPane& pane) {
    ASSERT_NO_FATAL_FAILURE(OpenTheLoginPane(pane));
    // She types each field's text once the program has taken her click into it (a changed name empties the
    // password, so the name goes first), and looks that it shows.
    for (const auto& [field, text] : {std::pair{pane.NameField(), kTeacherLogin}, std::pair{pane.PasswordField(), kTeacherPassword}}) {
      Desk().ClickAt(field.x + kFieldFromLeft, field.y + kFieldHalfHeight);
      ASSERT_TRUE(Desk().WaitUntilThePointerIsFree(kStep)) << "the program kept the pointer after the click";
      ASSERT_TRUE(Desk().WaitUntil([] { return Desk().HasKeyboard(Road().frame); }, kStep))
          << "the click into the field left the keyboard in " << Desk().DescribeFocus();
      const std::vector<uint32_t> before = Desk().ColoursIn(field);
      Desk().TypeText(text);
      ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().ColoursIn(field) != before; }, kStep))
          << "'" << text << "' does not show in its field";
    }
    Desk().ClickAt(pane.button.x + pane.button.width / 2, pane.button.y + 20);
  }
  // The office's save key asks, and Return saves the deck, which the office then counts as unchanged.
  // The save key saves at once: the teacher chose to save, and nothing asks her again.
  void SaveTheDeckWithTheSaveKey() {
    Desk().PressKey(XK_s, XK_Control_L);
    EXPECT_TRUE(Desk().WaitUntil([] { return !Road().office.Modified(); }, kOfficeAnswer)) << "the deck was not saved";
    EXPECT_EQ(Desk().WaitForWindow("MessageBox", milliseconds(0)), None) << "a question came after she chose to save";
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
    // The office may name the deck before the program has its answer, and in between the deck may go unnamed.
    EXPECT_TRUE(Desk().WaitUntil(TheLastOpenHasEnded, kOfficeAnswer)) << "the open's shade never went";
  }
  // Whether the resource platform was asked for coursewares with the word.
  static bool TheCloudWasAskedFor(const char* word) {
    for (const cloudsim::RecordedRequest& request : Road().cloud.RequestsTo(kCoursewareList)) {
      if (request.Query("words") == word) return true;
    }
    return false;
  }
  // The search page's courseware card once the page has settled: the page opens on its recommendation, whose
  // courseware cards look like the found ones, and a keyword search takes their place after a loading layer of its
  // own. So the card counts only once the keyword search has begun and the card then shows in the same place on
  // looks apart, the loading between them; a press before that may meet a card that goes away.
  bool WaitForTheFoundCard(const SWindowBox& page, SWindowBox& card, const char* word = kSearchedWord,
                           uint32_t look = kCoursewareCardBand) {
    // The keyword search has begun (its count went out): the recommended cards are being put away.
    const auto searchBegun = [word] { return TheCloudWasAskedFor(word); };
    if (!Desk().WaitUntil(searchBegun, kWindow)) return false;
    SWindowBox seen{};
    auto seenAt = std::chrono::steady_clock::now();
    return Desk().WaitUntil([&] {
      card = Desk().LongestRunOf(look, page);
      if (card.width < 150 || card.x != seen.x || card.y != seen.y || card.width != seen.width) {
        seen = card;
        seenAt = std::chrono::steady_clock::now();
        return false;
      }
      return std::chrono::steady_clock::now() - seenAt >= kCardLook;
    }, kStep);
  }
  // The list bar's search button opens the side panel's search page: where its own search button shows.
  void OpenTheSearchPage(SWindowBox& button) {
    const SWindowBox frame = Desk().BoxOf(Road().frame);
    Desk().ClickAt(frame.x + frame.width - kListBarMiddleFromRight, frame.y + frame.height - kListBarSearchFromBottom);
    ASSERT_TRUE(Desk().WaitUntil([&] {
      button = Desk().LongestRunOf(kSearchPageButton, frame);
      return button.width >= 60 && button.width <= 66;
    }, kStep)) << "the search page shows no search button";
  }
  // The list bar's search button opens the side panel's search page, where the teacher searches for the word in
  // place of the one its keyword edit may still hold; the page, once the cloud was asked for the word.
  void SearchTheCloudFor(const char* word, SWindowBox& page) {
    SWindowBox button{};
    ASSERT_NO_FATAL_FAILURE(OpenTheSearchPage(button));
    page = Desk().BoxOf(Desk().WindowAt(button.x, button.y));
    ASSERT_NO_FATAL_FAILURE(SearchWithTheEditBeside(button, word));
  }
  // A page still coming to its place may miss the click into its edit, and under load the first keys after the
  // click may come before the edit has taken it: she clicks and types again, clearing what an earlier try left.
  void SearchWithTheEditBeside(const SWindowBox& button, const char* word) {
    const auto asked = [word] { return TheCloudWasAskedFor(word); };
    const size_t clearing = std::string(kSearchedWord).size() + std::string(word).size() + 2;
    ASSERT_TRUE(Desk().WaitUntil([&] {
      Desk().ClickAt(button.x - kSearchPageEditFromButton, button.y + kSearchPageEditMiddle);
      if (!Desk().WaitUntil([&] { return Desk().HasKeyboard(Road().frame); }, kStep)) return false;
      for (size_t key = 0; key < clearing; ++key) Desk().PressKey(XK_BackSpace);
      Desk().TypeText(word);
      Desk().PressKey(XK_Return);
      return Desk().WaitUntil(asked, std::chrono::seconds(3));
    }, kWindow)) << "the resource platform was not asked for the word; the keyboard is in " << Desk().DescribeFocus();
  }
  // The bar's interactive tools open right of its column; the cell's tool shows where the show was.
  // A move of more than 10 pixels with the button held starts the drag, whose picture window then follows the
  // mouse to the release point.
  void DragCard(int fromX, int fromY, int toX, int toY, const char* shot) {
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
  // The slide's new picture, placed where the office's view draws the slide (both as the office tells them), has its
  // middle under the release point. The office may tell a new picture at the slide's corner before it has its place
  // (seen under load), so the place counts once it has come. She keeps it: the office's save key, with the keyboard in its view, asks,
  // and Return saves the deck, so what follows starts from a deck the office counts as unchanged.
  void ExpectTheDroppedPictureCentredAndKeepTheDeck(int slide, const SDrawnBox& drawn, int toX, int toY) {
    const SWindowBox officeWindow = Desk().BoxOf(drawn.window);
    std::optional<SPictureOnSlide> picture;
    // Where the screen shows the middle of a picture that starts at `start` and is `size` long, from `origin`.
    const auto middle = [&](int origin, int start, int size) {
      return origin + (start + size / 2) * static_cast<double>(drawn.width) / picture->slideWidth;
    };
    Desk().WaitUntil([&] {
      picture = Road().office.TopmostPicture(slide);
      return picture && picture->slideWidth > 0 &&
             std::abs(middle(officeWindow.x + drawn.x, picture->x, picture->width) - toX) <= kDropTolerance &&
             std::abs(middle(officeWindow.y + drawn.y, picture->y, picture->height) - toY) <= kDropTolerance;
    }, kOfficeAnswer);
    ASSERT_TRUE(picture) << "the office tells no picture on its slide";
    ASSERT_NEAR(drawn.width * picture->slideHeight, drawn.height * picture->slideWidth, picture->slideWidth)
        << "the office's view shows only part of the slide: " << drawn.width << " x " << drawn.height << " pixels";
    EXPECT_NEAR(middle(officeWindow.x + drawn.x, picture->x, picture->width), toX, kDropTolerance)
        << "the picture starts " << picture->x / 100.0 << " mm from the slide's left edge";
    EXPECT_NEAR(middle(officeWindow.y + drawn.y, picture->y, picture->height), toY, kDropTolerance)
        << "the picture starts " << picture->y / 100.0 << " mm from the slide's top edge";
    const Window view = Desk().WindowAt(toX, toY);
    ClickIntoTheSlide();
    ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(view); }, kStep))
        << "the office's view has no keyboard; it is in " << Desk().DescribeFocus();
    SaveTheDeckWithTheSaveKey();
  }
  // The middles of the names a column of rows shows (dark text on its light rows), from the top.
  static std::vector<int> NameRowsOf(const SWindowBox& column) {
    const SWindowBox text{column.x + 4, column.y, column.width - 24, column.height};
    const std::vector<uint32_t> colours = Desk().ColoursIn(text);
    const auto dark = [](uint32_t c) { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 450; };
    std::vector<int> middles;
    int top = -1, lastDark = -100;
    for (int y = 0; y < text.height; ++y) {
      bool any = false;
      for (int x = 0; x < text.width && !any; ++x) any = dark(colours[static_cast<size_t>(y) * text.width + x]);
      if (!any) continue;
      // A name's strokes may leave a pixel row or two clear.
      if (y - lastDark > 4) {
        if (top >= 0) middles.push_back(text.y + (top + lastDark) / 2);
        top = y;
      }
      lastDark = y;
    }
    if (top >= 0) middles.push_back(text.y + (top + lastDark) / 2);
    return middles;
  }
  // The local source's pictures in the side panel, left of the list bar: where their card's picture shows.
  void ShowTheLocalPictureCard(SWindowBox& card) {
    const SWindowBox frame = Desk().BoxOf(Road().frame);
    const Window bar = Desk().WindowAt(frame.x + frame.width - kListBarFromRight, frame.y + 3 * kCaptionMiddle);
    ASSERT_NE(bar, None) << "no list bar at the frame's right";
    const SWindowBox barBox = Desk().BoxOf(bar);
    ASSERT_LT(barBox.width, 2 * kListBarFromRight) << "no list bar at the frame's right: "
                                                    << Desk().DescribeWindowsAt(barBox.x, barBox.y);
    // The local videos' step may have left the local source open; its header is clicked only while it is closed,
    // since the open source's import row lies where the closed one's header is.
    const auto localSourceOpen = [&] { return NameRowsOf(barBox).size() >= kNamesAboveTheLastCategory; };
    // A window just put away over the frame (the course player) may still show over the bar for a moment, its names
    // not drawn again yet: read as closed then, the header's click would land on the open source's import row.
    constexpr seconds kBarRedrawn{3};
    if (!Desk().WaitUntil(localSourceOpen, kBarRedrawn)) {
      Desk().ClickAt(barBox.x + barBox.width / 2, barBox.y + kLocalHeaderMiddle);
    }
    ASSERT_TRUE(Desk().WaitUntil(localSourceOpen, kStep))
        << "the local source lists no categories; the bar shows " << NameRowsOf(barBox).size() << " names";
    Desk().Screenshot("local-source");
    const int picturesY =
        barBox.y + kSourceHeaders * kListBarRow + kLocalImportRow + kLocalPicturesRow * kLocalRow + kLocalRow / 2;
    // The panel comes to rest left of the bar with the picture's card; its X window may be made anew on the way.
    // A click the bar takes while still settling is given again.
    ASSERT_TRUE(Desk().WaitUntil([&] {
      Desk().ClickAt(barBox.x + barBox.width / 2, picturesY);
      return Desk().WaitUntil([&] {
        // In the panel's column only: the slide may show the same picture.
        card = Desk().LongestRunOf(kLocalPicture, SWindowBox{barBox.x - kPanelColumnWidth, frame.y, kPanelColumnWidth,
                                                             frame.height});
        return card.width >= 100;
      }, std::chrono::seconds(2));
    }, kWindow)) << "the side panel shows no card of the local picture; at the pictures' row: "
                 << Desk().DescribeWindowsAt(barBox.x + barBox.width / 2, picturesY);
  }
};

TEST_F(TeacherRoad, Step01_StartMapsTheFrameWithItsTitle) {
  ASSERT_NO_FATAL_FAILURE(StartTheProgram());
  // What the start-up's new document shows is read in the later steps: the office names no current
  // document of its own accord until one of its windows has been active, which may come late or never here.
}

// The title is the language table's program name.
TEST_F(TeacherRoad, Step01_TheFrameShowsTheProgramsTitle) {
  EXPECT_EQ(Desk().TitleOf(Road().frame), "Orvashow");
}

// No course is kept yet: the first start lays the course guide over the frame, with the cloud's grades read and the
// first one chosen; the teacher leaves the choice for later with the header's button, and the guide goes.
TEST_F(TeacherRoad, Step01g_TheFirstStartLaysTheCourseGuideOverTheFrameAndItsLaterButtonPutsItAway) {
  Window guide = Desk().WaitForWindow("GuideDialog", kWindow);
  ASSERT_NE(guide, None) << "no course guide came over the frame";
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  ASSERT_TRUE(Desk().WaitUntil([&] {
    // The guide's X window is made anew when it takes the see-through visual: look it up on every check.
    guide = Desk().WaitForWindow("GuideDialog", milliseconds(200));
    const SWindowBox box = Desk().BoxOf(guide);
    return std::abs(box.width - frame.width) <= 8 && Desk().LongestRunOf(kGuideChosen, box).width >= 60;
  }, kStep)) << "the guide shows no chosen grade over the frame";
  Desk().Screenshot("course-guide");
  ASSERT_NO_FATAL_FAILURE(PutTheCourseGuideAway());
}

// The start asks the update-assistant plug-in to hand the student-pad app to the tablets twice, at start-up and
// again as the frame makes its window; the plug-in starts the update library with its log and record store in the
// teacher's cache tree. With no result file and the switch off, neither check holds the program's own update back.
TEST_F(TeacherRoad, Step01k_TheStartAsksTheUpdateAssistantTwiceToHandThePadAppOut) {
  const auto decided = [&] { return Occurrences(LogText(Home()), "GetDownApk: m_UpdateApk:0,m_DownApk:0,nResult:0,"); };
  ASSERT_TRUE(Desk().WaitUntil([&] { return decided() >= 2; }, kStep)) << decided() << " decisions logged";
  EXPECT_EQ(decided(), 2u) << LogText(Home());
  bool storeMade = false;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(Home(), error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const fs::path& path = it->path();
    storeMade |= path.filename() == "db" && path.parent_path().filename() == "update_assistant" &&
                 path.parent_path().parent_path().filename() == "kyrapk";
  }
  EXPECT_TRUE(storeMade) << "no record store of the update library in the cache tree";
}

// The resource platform's first answer is a failure: the side panel says it cannot reach it, and its retry
// asks the service again, whose list now arrives and takes the retry's place.
TEST_F(TeacherRoad, Step01_TheSidePanelSaysTheResourceServiceIsOutOfReachAndItsRetryReachesIt) {
  // The frame may still be taking its maximised place when the step begins.
  SWindowBox frame{};
  SWindowBox retry{};
  ASSERT_TRUE(Desk().WaitUntil([&] {
    frame = Desk().BoxOf(Road().frame);
    retry = Desk().LongestRunOf(kRetryButton, frame);
    return retry.width >= 90 && Occurrences(LogText(Home()), kListNotArrived) >= 1;
  }, kWindow)) << "the side panel shows no retry";
  Desk().Screenshot("out-of-reach");
  const size_t asked = Road().cloud.RequestsTo(kCoursewareList).size();
  Desk().ClickAt(retry.x + retry.width / 2, retry.y);
  EXPECT_TRUE(Desk().WaitUntil([&] { return Road().cloud.RequestsTo(kCoursewareList).size() > asked; }, kWindow))
      << "the retry did not ask the resource service again";
  EXPECT_TRUE(Desk().WaitUntil([&] {
    return Desk().LongestRunOf(kCoursewareCardBand, frame).width >= 150 && Desk().LongestRunOf(kRetryButton, frame).width == 0;
  }, kStep)) << "the panel shows no courseware cards in its retry's place";
  EXPECT_EQ(Occurrences(LogText(Home()), kListNotArrived), 1u) << "the list the retry asked for did not arrive";
}

// The teacher opens her local videos in the list bar and imports a video through the file dialog, and the panel
// lists it as a card; the card's right click opens the panel's menu at the pointer, whose delete takes the card
// out of the category again while the file stays where the teacher keeps it.
TEST_F(TeacherRoad, Step01e_AVideoImportedIntoTheLocalVideosBecomesACardWhoseMenuDeleteTakesItOut) {
  const fs::path video = Road().lessons / "cells.mp4";
  std::ofstream(video) << "frames";
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  // The list bar fills its column from the top; the cloud source is open on its chapter choice.
  const SWindowBox bar = Desk().BoxOf(Desk().WindowAt(frame.x + frame.width - kListBarWidth / 2, frame.y + frame.height / 2));
  const int barMiddleX = bar.x + kListBarWidth / 2;
  const SWindowBox localHeader{bar.x, bar.y + kLocalHeaderRow * kListBarRow, kListBarWidth, kListBarRow};
  const std::vector<uint32_t> closedHeader = Desk().ColoursIn(localHeader);
  Desk().ClickAt(barMiddleX, localHeader.y + kListBarRow / 2);
  const bool opened = Desk().WaitUntil([&] { return Desk().ColoursIn(localHeader) != closedHeader; }, kStep);
  Desk().Screenshot("local-source");
  ASSERT_TRUE(opened) << "the local source did not open";
  // Opened, the local source closes the cloud one: its rows follow its header, under its import row.
  const int videoRowY = bar.y + kSourceHeaders * kListBarRow + kLocalImportRow + kLocalRow + kLocalRow / 2;
  SWindowBox importButton{};
  const SWindowBox panelColumn{frame.x, frame.y, frame.width - kListBarWidth, frame.height};
  ASSERT_TRUE(Desk().WaitUntil([&] {
    Desk().ClickAt(barMiddleX, videoRowY);
    return Desk().WaitUntil([&] {
      importButton = Desk().LongestRunOf(kImportButton, panelColumn);
      return importButton.width >= 100;
    }, std::chrono::seconds(2));
  }, kStep)) << "the local videos show no import in the panel; the bar at " << bar.x << "," << bar.y << " " << bar.width
             << "x" << bar.height << " (" << Desk().DescribeWindowsAt(barMiddleX, videoRowY) << "), the frame at "
             << frame.x << "," << frame.y << " " << frame.width << "x" << frame.height;
  Desk().Screenshot("local-videos");
  const int buttonX = importButton.x + importButton.width / 2;
  const int buttonY = importButton.y;
  ChooseInTheFileDialog(video);
  Desk().ClickAt(buttonX, buttonY);
  ConfirmTheFileDialog();
  const auto catalogued = [] { return LocalFileList(Home()).find("cells.mp4") != std::string::npos; };
  ASSERT_TRUE(Desk().WaitUntil([&] {
    return catalogued() && Desk().LongestRunOf(kImportButton, panelColumn).width == 0;
  }, kStep)) << "the chosen video was not imported";
  Desk().Screenshot("local-video-imported");

  // The card fills the panel's first row where the import button was.
  Desk().RightClickAt(buttonX, buttonY);
  Window menu = None;
  SWindowBox box{};
  ASSERT_TRUE(Desk().WaitUntil([&] {
    menu = Desk().WaitForWindow("MenuUI", std::chrono::milliseconds(0));
    box = Desk().BoxOf(menu);
    return menu != None && Desk().Viewable(menu) && box.height == kLocalVideoMenuHeight;
  }, kStep)) << "the card's right click opened no menu of its three entries: a menu " << box.width << "x" << box.height
             << "; at the card " << Desk().DescribeWindowsAt(buttonX, buttonY);
  Desk().Screenshot("local-card-menu");
  EXPECT_EQ(box.x, buttonX) << "the menu does not open at the pointer";
  EXPECT_EQ(box.y, buttonY) << "the menu does not open at the pointer";
  Desk().ClickAt(box.x + box.width / 2, box.y + kMenuDeleteMiddle);
  EXPECT_TRUE(Desk().WaitUntil([&] { return !catalogued(); }, kStep)) << "the menu's delete left the video listed";
  EXPECT_TRUE(Desk().WaitUntil([&] { return !Desk().Viewable(menu); }, kStep)) << "the menu stayed after its choice";
  EXPECT_TRUE(fs::exists(video)) << "the teacher's file went with the card";
}

// Before the lesson the teacher logs on with her account's Chinese name, typed through the desktop's input method
// into the login pane; the user centre hears the name as she typed it (it knows no such account, so the pane says so).
TEST_F(TeacherRoad, Step01_AnAccountNameTypedInChineseThroughTheInputMethodReachesTheUserCentre) {
  ASSERT_EQ(Road().inputMethod->Failure(), "");
  SLoginPane pane;
  ASSERT_NO_FATAL_FAILURE(OpenTheLoginPane(pane));
  const SWindowBox& button = pane.button;
  const SWindowBox& room = pane.room;
  const Window panel = pane.panel;
  const SWindowBox nameField = pane.NameField();
  const SWindowBox passwordField = pane.PasswordField();
  const std::vector<uint32_t> nameTip = Desk().ColoursIn(nameField);
  const std::vector<uint32_t> passwordTip = Desk().ColoursIn(passwordField);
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
  // A field puts its tip away while it has the keyboard and shows it again when it loses it empty.
  std::vector<uint32_t> noPassword;
  ASSERT_TRUE(Desk().WaitUntil([&] { return (noPassword = Desk().ColoursIn(passwordField)) != passwordTip; }, kStep))
      << "the click into the password field left its tip";
  Desk().TypeText("pw");
  EXPECT_TRUE(Desk().WaitUntil([&] {
    return Desk().ColoursIn(passwordField) != noPassword && Desk().ColoursIn(nameField) != nameTip;
  }, kStep)) << "the fields do not show what the teacher typed";
  Desk().Screenshot("login-typed");
  Desk().ClickAt(button.x + button.width / 2, button.y + 20);
  std::string heard;
  const bool asked = Desk().WaitUntil([&] {
    for (const cloudsim::RecordedRequest& login : Road().cloud.RequestsTo("/v0.93/tokens")) {
      Json::Value body;
      if (Json::Reader().parse(login.body, body) && body["login_name"].isString()) heard = body["login_name"].asString();
    }
    return !heard.empty();
  }, kWindow);
  ASSERT_TRUE(asked) << "the user centre heard no login";
  EXPECT_EQ(heard, kChineseAccountName);
  // The panel's close button puts the pane away with the panel.
  Desk().ClickAt(room.x + room.width - kPanelCloseFromRight, room.y + kPanelTopMiddle);
  EXPECT_TRUE(Desk().WaitForGone(panel, kStep)) << "the login pane stayed";
}

// The teacher looks for a lesson on the resource platform: the list bar's search button opens the panel's search
// page, she types a word of the lesson's title and presses Enter, and the page shows the cloud's result cards.
TEST_F(TeacherRoad, Step01s_AKeywordTypedIntoTheSidePanelsSearchShowsTheCloudsResultCards) {
  SWindowBox button{};
  ASSERT_NO_FATAL_FAILURE(OpenTheSearchPage(button));
  const Window explorer = Desk().WindowAt(button.x, button.y);
  Desk().Screenshot("search-page");
  ASSERT_NO_FATAL_FAILURE(SearchWithTheEditBeside(button, kSearchedWord));
  SWindowBox card{};
  EXPECT_TRUE(WaitForTheFoundCard(Desk().BoxOf(explorer), card, kSearchedWord, kServedPictureCardBand))
      << "the search page settled on no result card";
}

// She takes the courseware she found into her lesson: its result card, dragged from the search page onto the
// slide, is downloaded and, since the office imports no slides of another deck, opened in the office as a deck of
// its own under the courseware's title, beside the download.
TEST_F(TeacherRoad, Step01t_TheFoundCoursewareDraggedOntoTheSlideOpensInTheOfficeUnderItsTitle) {
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  const SWindowBox button = Desk().LongestRunOf(kSearchPageButton, frame);
  ASSERT_GT(button.width, 0) << "the search page is not shown";
  const SWindowBox page = Desk().BoxOf(Desk().WindowAt(button.x, button.y));
  SWindowBox card{};
  ASSERT_TRUE(WaitForTheFoundCard(page, card, kSearchedWord, kServedPictureCardBand)) << "the search page settled on no result card";
  const std::wstring before = Road().office.DocumentIdentity();
  const size_t fetched = Road().cloud.RequestsTo(kSearchedDeck).size();
  // The press goes on the card's picture above its title band: the pointer over the card brings the card's open
  // button up over the band, and a press that meets the button opens instead of dragging.
  ASSERT_NO_FATAL_FAILURE(DragCard(card.x + card.width / 2, card.y - kOverThePicture, frame.x + frame.width / 3,
                                   frame.y + frame.height / 2, "courseware-dragged"));
  EXPECT_TRUE(Desk().WaitUntil([&] { return Road().cloud.RequestsTo(kSearchedDeck).size() > fetched; }, kStep))
      << "the courseware was not downloaded";
  EXPECT_TRUE(Desk().WaitUntil([&] {
    const std::wstring now = Road().office.DocumentIdentity();
    return !now.empty() && now != before && Road().office.SlideCount() == 3;
  }, kOfficeAnswer)) << "the office did not open the courseware's three slides";
  bool named = false;
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(g_road->world, fs::directory_options::skip_permission_denied)) {
    named = named || entry.path().filename() == std::string(kSearchedTitle) + ".pptx";
  }
  EXPECT_TRUE(named) << "no download took the courseware's title";
  ASSERT_TRUE(Desk().WaitUntil(TheLastOpenHasEnded, kOfficeAnswer)) << "the open never ended";
}

// Before she takes the found courseware into a lesson she looks through its pages: a click on its result card's
// picture lists the pages beside the panel, a page card's preview button shows that page large over the frame, its
// next button and its strip of thumbnails turn to other pages, whose pictures the cloud is asked for, and its close
// puts it away; she closes the pages' list again, leaving the search page as it was.
TEST_F(TeacherRoad, Step01u_TheFoundCoursewaresPagePreviewShowsItsPagesOverTheFrameAndItsCloseEndsIt) {
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  const SWindowBox button = Desk().LongestRunOf(kSearchPageButton, frame);
  ASSERT_GT(button.width, 0) << "the search page is not shown";
  const SWindowBox page = Desk().BoxOf(Desk().WindowAt(button.x, button.y));
  SWindowBox band{};
  ASSERT_TRUE(WaitForTheFoundCard(page, band, kSearchedWord, kServedPictureCardBand)) << "the search page settled on no result card";
  const int cardX = band.x + band.width / 2;
  // A click on its picture above the tool bar (the band's top row) lists its pages.
  const int cardY = band.y - kOverThePicture;
  Desk().ClickAt(cardX, cardY);
  // The pages' list opens beside the search page, a card a page, each page's picture in the cloud's grey across the
  // middle of the list's column; its first cards lie in the column's upper half (the list's foot is grey too).
  const SWindowBox column{page.x - kItemExplorerWidth + kPageCardsInset, frame.y, kItemExplorerWidth - 2 * kPageCardsInset,
                          frame.height / 2};
  SWindowBox first{};
  const bool shown = Desk().WaitUntil([&] {
    first = Desk().LongestRunOf(kCoursewarePage, column);
    return first.width == column.width;
  }, kWindow);
  Desk().Screenshot("courseware-pages");
  ASSERT_TRUE(shown) << "the card's click listed no page pictures; at the click " << Desk().DescribeWindowsAt(cardX, cardY);
  const Window pages = Desk().WindowAt(first.x, first.y);
  const SWindowBox listed = Desk().BoxOf(pages);
  // The topmost page card with its picture shows its tool bar over the foot of the picture, whose edge shows down to
  // the bar's top at the card's left side; its last button previews that page.
  ASSERT_EQ(listed.width, kItemExplorerWidth) << "the page pictures lie in no list of pages: "
                                               << Desk().DescribeWindowsAt(first.x, first.y);
  int barTop = first.y;
  while (barTop < first.y + kCardPictureHeight && Near(Desk().ColourAt(first.x + 2, barTop), kCoursewarePage)) ++barTop;
  const int previewX = first.x + first.width * 3 / 4;
  const int previewY = barTop + kCardToolbarHeight / 2;
  Desk().ClickAt(previewX, previewY);
  // The preview lies over the frame with the page's title, and its strip of the pages' thumbnails at its foot frames
  // the page shown.
  const Window preview = Desk().WaitForWindow("SuperEditStateWindow", kWindow);
  ASSERT_NE(preview, None) << "the preview button opened no course preview; at the button "
                           << Desk().DescribeWindowsAt(previewX, previewY);
  SWindowBox box{};
  SWindowBox strip{};
  SWindowBox current{};
  const bool framed = Desk().WaitUntil([&] {
    box = Desk().BoxOf(preview);
    strip = SWindowBox{box.x, box.y + box.height - kCoursePreviewStripHeight, box.width, kCoursePreviewStripHeight};
    current = Desk().LongestRunOf(kCurrentPageFrame, strip);
    return Desk().Viewable(preview) && current.width >= kStripCellWidth;
  }, kStep);
  Desk().Screenshot("course-preview");
  ASSERT_TRUE(framed) << "the course preview's strip frames no page: a run of " << current.width << " pixels";
  EXPECT_EQ(box.x, frame.x + kOverMaximisedFrameInset) << "the preview does not lie over the frame";
  EXPECT_EQ(box.y, frame.y + kOverMaximisedFrameInset) << "the preview does not lie over the frame";
  EXPECT_EQ(box.width, frame.width - kOverMaximisedFrameNarrower) << "the preview does not lie over the frame";
  EXPECT_TRUE(Desk().IsAbove(preview, Road().frame)) << "the preview is not over the frame";
  // Its next button turns to the next page: the strip's frame moves one cell to the right.
  const SWindowBox opened = current;
  const int nextX = box.x + box.width - kCoursePreviewButtonFromSide;
  const int nextY = box.y + kCoursePreviewTitleHeight + (box.height - kCoursePreviewTitleHeight - kCoursePreviewStripHeight) / 2;
  Desk().ClickAt(nextX, nextY);
  EXPECT_TRUE(Desk().WaitUntil([&] {
    current = Desk().LongestRunOf(kCurrentPageFrame, strip);
    return current.width >= kStripCellWidth && current.x > opened.x;
  }, kStep)) << "the next button left the strip's frame where it was; at the button " << Desk().DescribeWindowsAt(nextX, nextY);
  Desk().Screenshot("course-preview-next-page");
  // A click on the strip's first thumbnail turns to the first page.
  const int firstCellX = box.x + kStripFirstCellMiddle;
  Desk().ClickAt(firstCellX, strip.y + strip.height / 2);
  EXPECT_TRUE(Desk().WaitUntil([&] {
    current = Desk().LongestRunOf(kCurrentPageFrame, strip);
    return current.width >= kStripCellWidth && current.x < firstCellX && current.x + current.width > firstCellX;
  }, kStep)) << "the first thumbnail's click did not frame it; the frame is at " << current.x - box.x;
  Desk().ClickAt(box.x + box.width - kPreviewCloseFromRight, box.y + kPreviewCloseFromTop);
  EXPECT_TRUE(Desk().WaitForGone(preview, kStep)) << "the preview's close left it open";
  EXPECT_TRUE(Desk().WaitUntilThePointerIsFree(kStep)) << "the program kept the pointer after the preview's close";
  // She clicks the pages' close once the list lies in front where the preview was.
  const int closeX = listed.x + listed.width - kItemExplorerCloseFromRight;
  const int closeY = listed.y + kItemExplorerCloseY;
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().WindowAt(closeX, closeY) == pages; }, kStep))
      << "the pages' close is under another window: " << Desk().DescribeWindowsAt(closeX, closeY);
  Desk().ClickAt(closeX, closeY);
  EXPECT_TRUE(Desk().WaitForGone(pages, kStep))
      << "the pages' close left them beside the panel; at the close " << Desk().DescribeWindowsAt(closeX, closeY);
  EXPECT_GT(Desk().LongestRunOf(kSearchPageButton, frame).width, 0) << "the search page is no longer shown";
}

TEST_F(TeacherRoad, Step02_OpensTheOfficesDeckFromTheFileManager) {
  OpenFromTheFileManager(Road().lessons / "lesson.pptx");
  EXPECT_TRUE(Desk().WaitUntil([] { return Road().office.SlideCount() == 3; }, kOfficeAnswer))
      << "the office did not open the three slides";
  // The open's shade lies over the frame until the program has the office's answer: her next click would land on it.
  EXPECT_TRUE(Desk().WaitUntil(TheLastOpenHasEnded, kOfficeAnswer)) << "the open's shade never went";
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
  // The open's shade lies over the frame until the program has the office's answer: the teacher's next click
  // (the caption's download button) would land on it.
  EXPECT_TRUE(Desk().WaitUntil(TheLastOpenHasEnded, kOfficeAnswer)) << "the open's shade never went";
}

// The caption's download button shows the download manager docked at the frame's right, under its caption, and a
// second click puts it away.
TEST_F(TeacherRoad, Step02r_TheCaptionsDownloadButtonShowsTheDownloadManagerAndPutsItAway) {
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  const int buttonX = frame.x + frame.width - kDownloadButtonFromRight;
  Desk().ClickAt(buttonX, frame.y + kCaptionMiddle);
  const Window manager = Desk().WaitForWindow("CDownloadManagerUI", kWindow);
  ASSERT_NE(manager, None) << "no download manager came; the click was in "
                           << Desk().DescribeWindowsAt(buttonX, frame.y + kCaptionMiddle);
  const SWindowBox box = Desk().BoxOf(manager);
  EXPECT_GT(box.width, 0);
  EXPECT_LE(box.x + box.width, frame.x + frame.width + 17) << "the manager is not docked at the frame's right";
  EXPECT_GE(box.y, frame.y + kCaptionMiddle) << "the manager covers the caption";
  Desk().Screenshot("download-manager");
  Desk().ClickAt(buttonX, frame.y + kCaptionMiddle);
  EXPECT_TRUE(Desk().WaitForGone(manager, kStep)) << "the second click left the download manager on the screen";
}

// The teacher opens her local pictures from the list bar and drags her picture's card from the side panel onto the
// slide: the office's slide gains the picture, and she saves the deck with it.
TEST_F(TeacherRoad, Step02c_ALocalPictureDraggedFromTheSidePanelOntoTheSlideIsAddedToTheOfficesSlide) {
  SWindowBox card{};
  ASSERT_NO_FATAL_FAILURE(ShowTheLocalPictureCard(card));
  Desk().Screenshot("local-picture-card");
  const int slide = Road().office.EditedSlide();
  ASSERT_GT(slide, 0) << "the office edits no slide";
  const int before = Road().office.PictureCount(slide);
  const int fromX = card.x + card.width / 2;
  const int fromY = card.y;
  // She drops it on the slide below its title, which a later step finds in the slide pane by its unbroken band.
  const std::optional<SDrawnBox> drawn = Road().office.DrawnSlide();
  ASSERT_TRUE(drawn) << "the office tells no place of its slide";
  const SWindowBox officeWindow = Desk().BoxOf(drawn->window);
  const int toX = officeWindow.x + drawn->x + drawn->width / 2;
  const int toY = officeWindow.y + drawn->y + drawn->height * 7 / 10;
  ASSERT_NO_FATAL_FAILURE(DragCard(fromX, fromY, toX, toY, "local-picture-dragged"));
  ASSERT_TRUE(Desk().WaitUntil([&] { return Road().office.PictureCount(slide) > before; }, kOfficeAnswer))
      << "the office's slide " << slide << " gained no picture";
  ASSERT_NO_FATAL_FAILURE(ExpectTheDroppedPictureCentredAndKeepTheDeck(slide, *drawn, toX, toY));
}

// Before she uses another picture she looks at it large: the card's preview button opens the preview dialog over
// the frame with the picture at its own size, and its close button puts it away.
TEST_F(TeacherRoad, Step02d_ALocalPicturesPreviewButtonOpensThePreviewDialogOverTheFrameAndItsCloseEndsIt) {
  SWindowBox card{};
  ASSERT_NO_FATAL_FAILURE(ShowTheLocalPictureCard(card));
  // The card's tool bar lies over the foot of its picture, whose edge shows down to the bar's top at the card's
  // left side; its second button previews.
  int barTop = card.y;
  for (int y = card.y - kCardPictureHeight; y < card.y + kCardPictureHeight; ++y) {
    if (Near(Desk().ColourAt(card.x + 2, y), kLocalPicture)) barTop = y + 1;
  }
  const int previewX = card.x + card.width * 3 / 4;
  const int previewY = barTop + kCardToolbarHeight / 2;
  ASSERT_FALSE(Near(Desk().ColourAt(previewX, previewY), kLocalPicture))
      << "the card shows no tool bar: its picture's run starts at " << card.x << "," << card.y << ", the bar at "
      << barTop;
  Desk().ClickAt(previewX, previewY);
  const Window dialog = Desk().WaitForWindow("PreviewDialog", kWindow);
  ASSERT_NE(dialog, None) << "the preview button opened no preview dialog; at the button "
                          << Desk().DescribeWindowsAt(previewX, previewY);
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  SWindowBox box{};
  SWindowBox picture{};
  const bool shown = Desk().WaitUntil([&] {
    box = Desk().BoxOf(dialog);
    picture = Desk().LongestRunOf(kLocalPicture, box);
    return Desk().Viewable(dialog) && picture.width == kLocalPictureWidth;
  }, kStep);
  Desk().Screenshot("preview-dialog");
  ASSERT_TRUE(shown) << "the dialog shows no picture at its own width: a run of " << picture.width << " pixels";
  EXPECT_EQ(box.x, frame.x + 3) << "the dialog does not lie over the frame";
  EXPECT_EQ(box.width, frame.width - 6) << "the dialog does not lie over the frame";
  EXPECT_TRUE(Desk().IsAbove(dialog, Road().frame)) << "the dialog is not over the frame";
  Desk().ClickAt(box.x + box.width - kPreviewCloseFromRight, box.y + kPreviewCloseFromTop);
  EXPECT_TRUE(Desk().WaitForGone(dialog, kStep)) << "the dialog's close left it open";
}

// She looks for an interactive lesson by another word and drags its card from the search page onto the slide: the
// courseware service packs it while she waits, and its main page opens in the course player over the frame, which
// she closes again. Nothing of it goes on the slide.
TEST_F(TeacherRoad, Step02e_AnInteractiveCoursewareFoundByTheSearchPlaysInTheCoursePlayerAndItsCloseEndsIt) {
  SWindowBox page{};
  ASSERT_NO_FATAL_FAILURE(SearchTheCloudFor(kPlayedWord, page));
  SWindowBox card{};
  ASSERT_TRUE(WaitForTheFoundCard(page, card, kPlayedWord)) << "the search page settled on no interactive courseware";
  Desk().Screenshot("interactive-courseware-found");
  const int slides = Road().office.SlideCount();
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  ASSERT_NO_FATAL_FAILURE(DragCard(card.x + card.width / 2, card.y, frame.x + frame.width / 3,
                                   frame.y + frame.height / 2, "interactive-courseware-dragged"));
  const Window player = Desk().WaitForWindow("CoursePlayUI", kWindow);
  const size_t asked =
      Road().cloud.RequestsTo(cloudsim::CoursewareServiceModule::DetailsPath(Road().playedCourseware)).size();
  ASSERT_NE(player, None) << "no course player came; the courseware service was asked " << asked << " times";
  EXPECT_EQ(asked, static_cast<size_t>(kPackingAnswers + 1)) << "the program did not wait out the packing and ask once more";
  bool unpacked = false;
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(Home(), fs::directory_options::skip_permission_denied)) {
    unpacked = unpacked || (entry.path().filename() == "main.xml" &&
                            entry.path().parent_path().filename() == Road().playedCourseware + "_default_webp");
  }
  EXPECT_TRUE(unpacked) << "the package was not unpacked beside its download";
  Desk().Screenshot("course-player");
  const SWindowBox box = Desk().BoxOf(player);
  EXPECT_TRUE(Desk().IsAbove(player, Road().frame)) << "the course player is not over the frame";
  Desk().ClickAt(box.x + box.width - kPlayerCloseFromRight, box.y + kCaptionMiddle);
  EXPECT_TRUE(Desk().WaitForGone(player, kStep)) << "the course player's close left it open";
  EXPECT_EQ(Road().office.SlideCount(), slides) << "the interactive courseware went onto the slides";
}

// She looks for a question by its own word and drags its card from the search page onto the slide: the platform's
// archive of the question is downloaded and unpacked, the local question server keeps a copy of it, and that copy goes
// into the deck on a slide of its own after hers, as the picture standing for the question's page. She takes the slide
// out again, keeps the deck as it was and goes back to her local pictures, where the panel was before her searches.
TEST_F(TeacherRoad, Step02f_AQuestionFoundByTheSearchDraggedOntoTheSlideGoesInFromItsArchive) {
  // The search page is still shown since her last search.
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  const SWindowBox button = Desk().LongestRunOf(kSearchPageButton, frame);
  ASSERT_GT(button.width, 0) << "the search page is not shown";
  const SWindowBox page = Desk().BoxOf(Desk().WindowAt(button.x, button.y));
  ASSERT_NO_FATAL_FAILURE(SearchWithTheEditBeside(button, kQuizWord));
  SWindowBox card{};
  ASSERT_TRUE(WaitForTheFoundCard(page, card, kQuizWord, kQuestionCardPicture)) << "the search page settled on no question";
  Desk().Screenshot("question-found");
  const int slide = Road().office.EditedSlide();
  ASSERT_GT(slide, 0) << "the office edits no slide";
  const int slides = Road().office.SlideCount();
  const int pictures = Road().office.PictureCount(slide);
  const std::optional<SDrawnBox> drawn = Road().office.DrawnSlide();
  ASSERT_TRUE(drawn) << "the office tells no place of its slide";
  const SWindowBox officeWindow = Desk().BoxOf(drawn->window);
  ASSERT_NO_FATAL_FAILURE(DragCard(card.x + card.width / 2, card.y + kIntoTheQuestionPicture,
                                   officeWindow.x + drawn->x + drawn->width / 2,
                                   officeWindow.y + drawn->y + drawn->height / 2, "question-dragged"));
  const std::string archive = "/v0.6/questions/" + Road().question + "/archiveinfo";
  // The picture names what it stands for once it lies on the slide: the office may tell it before its name.
  const std::wstring kMark = L"[CEF]";
  std::vector<std::wstring> standing;
  const bool inserted = Desk().WaitUntil([&] {
    if (Road().office.SlideCount() != slides + 1) return false;
    standing = Road().office.PictureDescriptions(slide + 1);
    return standing.size() == 1 && standing.front().rfind(kMark, 0) == 0;
  }, kOfficeAnswer);
  Desk().Screenshot("question-in-the-deck");
  ASSERT_TRUE(inserted) << "the deck has " << Road().office.SlideCount() << " slides, slide " << slide + 1 << " "
                        << standing.size() << " pictures ("
                        << (standing.empty() ? std::string() : fs::path(standing.front()).string())
                        << "); the archive was asked for "
                        << Road().cloud.RequestsTo(archive).size() << " times";
  EXPECT_FALSE(Road().cloud.RequestsTo(archive).empty()) << "the platform was not asked for the question's archive";
  const fs::path unpacked = Home() / "Cache" / "ZVCloud" / "Question" / (Road().question + ".pkg");
  EXPECT_TRUE(fs::is_regular_file(unpacked / "main.xml")) << "the archive was not unpacked into the cloud cache";
  // The picture names the server's copy of the package, which holds the question's page.
  const fs::path copy = fs::path(standing.front().substr(kMark.size()));
  EXPECT_EQ(copy.filename().empty() ? copy.parent_path().filename() : copy.filename(),
            fs::path(Road().question + ".pkg"))
      << "the slide names " << copy << ", not the question's package";
  EXPECT_TRUE(fs::is_regular_file(copy / "main.xml")) << "the slide's package " << copy << " holds no page";
  EXPECT_EQ(copy.parent_path(), Home() / "Package" / "nodejs" / "app" / "userdatas" / "edu" / "uvk" / "questions")
      << "the slide's package is no copy of the local question server's";
  // The placeholder the drop put on her slide went when the question came.
  EXPECT_EQ(Road().office.PictureCount(slide), pictures) << "the drop left a placeholder on slide " << slide;
  ASSERT_TRUE(Road().office.RemoveSlide(slide + 1)) << "the office did not take the question's slide out";
  ASSERT_TRUE(Desk().WaitUntil([&] { return Road().office.SlideCount() == slides; }, kOfficeAnswer));
  EXPECT_TRUE(Desk().WaitUntil([&] { return Road().office.EditedSlide() == slide; }, kStep))
      << "the office shows slide " << Road().office.EditedSlide() << ", not hers";
  const Window view = Desk().WindowAt(officeWindow.x + drawn->x + drawn->width / 2,
                                      officeWindow.y + drawn->y + drawn->height / 2);
  ClickIntoTheSlide();
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(view); }, kStep))
      << "the office's view has no keyboard; it is in " << Desk().DescribeFocus();
  ASSERT_NO_FATAL_FAILURE(SaveTheDeckWithTheSaveKey());
  // The save's notice lies over the screen a while after the office has saved: she waits until the list bar shows
  // at the frame's right again, as her next click goes there.
  const int barX = frame.x + frame.width - kListBarFromRight;
  const int barY = frame.y + 3 * kCaptionMiddle;
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().BoxOf(Desk().WindowAt(barX, barY)).width < 2 * kListBarFromRight; },
                               kOfficeAnswer))
      << "the save's notice stayed over the list bar: " << Desk().DescribeWindowsAt(barX, barY);
  SWindowBox picture{};
  ASSERT_NO_FATAL_FAILURE(ShowTheLocalPictureCard(picture));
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
  // From the first or the second of the three slides, whichever the click left. Under load the office may tell
  // the click's step a moment late, which would pass for the first key's: she starts once the show stands still.
  int shown = Road().office.ShowSlide();
  int entered = Road().office.ShowSlidesEntered();
  auto stillSince = std::chrono::steady_clock::now();
  Desk().WaitUntil([&] {
    const int nowShown = Road().office.ShowSlide();
    const int nowEntered = Road().office.ShowSlidesEntered();
    if (nowShown != shown || nowEntered != entered) {
      shown = nowShown;
      entered = nowEntered;
      stillSince = std::chrono::steady_clock::now();
      return false;
    }
    return std::chrono::steady_clock::now() - stillSince >= kCardLook;
  }, kStep);
  ASSERT_TRUE(shown == 1 || shown == 2) << "the office shows slide " << shown;
  ASSERT_TRUE(PressUntilTheShowEnters(XK_Right, shown + 1)) << "Right: " << WhereTheShowIs();
  ASSERT_TRUE(PressUntilTheShowEnters(XK_Left, shown)) << "Left: " << WhereTheShowIs();
  EXPECT_TRUE(PressUntilTheShowEnters(XK_space, shown + 1)) << "Space: " << WhereTheShowIs();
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
  WriteOneColourPicture(received / "road.png", kSentPicture);
  ASSERT_TRUE(fs::exists(received / "road.png"));
  ASSERT_TRUE(phone.Send(phone::Packet(2, 5, {1u, std::string("road.png")})));

  const Window dialog = Desk().WaitForWindow("ImageControlDialogUI", kWindow);
  ASSERT_NE(dialog, None) << "no picture window came";
  const SWindowBox shown = Desk().BoxOf(dialog);
  EXPECT_EQ(shown.x, kProjector.x) << "the picture opened on the teacher's monitor, not over the show";
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().LongestRunOf(kSentPicture, shown).width >= shown.width / 2; }, kStep))
      << "the picture does not show over the show; in its middle: "
      << Desk().DescribeWindowsAt(shown.x + shown.width / 2, shown.y + shown.height / 2) << "; the picture window at "
      << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height;
  Desk().Screenshot("picture-over-the-show");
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

// The show minimised the frame; when the frame is back, so is the add-slide bar over its slide area.
TEST_F(TeacherRoad, Step06b_TheAddSlideBarIsBackOverTheSlideWhenTheShowHasEnded) {
  const Window bar = Desk().WaitForWindow("AddSlide", kWindow);
  ASSERT_NE(bar, None) << "no add-slide bar";
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().Viewable(bar); }, kStep)) << "the bar stayed hidden after the show";
  Desk().Screenshot("show-ended-add-slide-bar");
}

// The classroom platform found at the start has the program load its plug-in from the program folder, with the
// host's callbacks and its language; the plug-in hears of every slide the show turned to, the last one the slide
// the show ended on, and the show's end stops its lesson.
TEST_F(TeacherRoad, Step06k_TheClassroomPlugInFoundAtTheStartHearsTheShowsSlidesAndItsEnd) {
  const fs::path records = Road().world / "records";
  const auto called = [](const auto& calls, const std::string& name) {
    return std::any_of(calls.begin(), calls.end(), [&](const auto& call) { return call.first == name; });
  };
  ASSERT_TRUE(Desk().WaitUntil([&] { return called(PlugInCalls(records), "KyrStop"); }, kStep))
      << "the show's end did not stop the plug-in's lesson";
  const auto calls = PlugInCalls(records);
  std::vector<std::string> loading;
  for (const auto& [name, arguments] : calls) {
    if (name == "KyrInit" || name == "KyrSetCallback" || name == "KyrSetInvokePavletMethodCallback") loading.push_back(name);
  }
  EXPECT_EQ(loading, (std::vector<std::string>{"KyrInit", "KyrSetCallback", "KyrSetInvokePavletMethodCallback"}))
      << "the plug-in was not loaded once with its callbacks";
  const auto language = std::find_if(calls.begin(), calls.end(), [](const auto& call) {
    return call.first == "KyrInvokeKyrMethod" && call.second[0].asString() == "set_language_code";
  });
  EXPECT_NE(language, calls.end()) << "the plug-in was not told the program's language";
  std::vector<int> slides;
  for (const auto& [name, arguments] : calls) {
    if (name != "KyrOnPageIndexChange") continue;
    EXPECT_EQ(arguments[1].asInt(), arguments[0].asInt() - 1) << "the slide and the one before it";
    slides.push_back(arguments[0].asInt());
  }
  // The show went through the second and third slides and back.
  EXPECT_NE(std::find(slides.begin(), slides.end(), 2), slides.end()) << slides.size() << " slide changes heard";
  EXPECT_NE(std::find(slides.begin(), slides.end(), 3), slides.end()) << slides.size() << " slide changes heard";
  EXPECT_FALSE(called(calls, "KyrUnInit")) << "the plug-in was ended while the program runs";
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
TEST_F(TeacherRoad, Step07_TheSaveKeySavesTheDeckWithoutAskingAgain) {
  Desk().PressKey(XK_s, XK_Control_L);
  ASSERT_TRUE(Desk().WaitUntil([] { return !Road().office.Modified(); }, kOfficeAnswer)) << "the deck was not saved";
  Desk().Screenshot("saved-with-the-save-key");
  EXPECT_EQ(Desk().WaitForWindow("MessageBox", milliseconds(0)), None) << "a question came after she chose to save";
  EXPECT_EQ(Road().office.SlideTitle(1), Wide(kChangedTitle));
}

// The deck opened again from the file manager is the saved one.
TEST_F(TeacherRoad, Step07_TheDeckOpenedAgainHasTheNewTitle) {
  const std::wstring saved = Road().office.DocumentIdentity();
  OpenFromTheFileManager(Road().lessons / "lesson.pptx");
  ExpectTheDeckOpenedAgain(saved);
  EXPECT_EQ(Road().office.SlideTitle(1), Wide(kChangedTitle));
}

// Signed in with her account through the login pane, the teacher closes the deck and says yes when the program asks
// whether to keep it in the cloud: the saved deck goes whole to the platform as a courseware of hers, and then the
// program ends, as the close asked. She starts it again and opens the deck for the rest of the lesson.
TEST_F(TeacherRoad, Step07u_TheTeacherSignsInAndHerLoginGoesOnToHerClassesRightsAndChapter) {
  // The deck opened again shows before the program has finished with its open, which then gives the frame the
  // keyboard: she waits for the open's mask to go, as that would take the keyboard from her login.
  ASSERT_TRUE(Desk().WaitUntil([] { return TheLastOpenHasEnded(); }, kOfficeAnswer)) << "the deck's open did not end";
  SLoginPane pane;
  ASSERT_NO_FATAL_FAILURE(SignInThroughTheLoginPane(pane));
  ASSERT_TRUE(Desk().WaitUntil([] { return !Road().userCentre->SessionOf(kTeacherLogin).second.empty(); }, kWindow))
      << "the user centre opened no session for the teacher";
  // The login ends with her class's lists and her library rights.
  const std::string lastAsked[] = {"/v06/classes/7/11/students", "/v06/groups/11", "/v06/devices/classes/11",
                                   "/v06/libraries/" + std::to_string(kTeacherId) + "/authorizations"};
  for (const std::string& path : lastAsked) {
    ASSERT_TRUE(Desk().WaitUntil([&] { return !Road().cloud.RequestsTo(path).empty(); }, kWindow))
        << "the login did not go on to " << path;
  }
  // Her rights answer lets the login go on to her saved chapter and end: the pane makes way for the cards.
  ASSERT_TRUE(Desk().WaitUntil([] {
    return !Road().cloud.RequestsTo(cloudsim::ModuleConfigModule::kRightsPath).empty() &&
           !Road().cloud.RequestsTo("/v0.1/getChapter").empty();
  }, kWindow)) << "the login did not ask her module rights and then her saved chapter";
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().LongestRunOf(kLoginButton, pane.room).width == 0; }, kWindow))
      << "the login pane still shows its button: the login did not finish";
  Desk().Screenshot("signed-in");
}

// Signed in, the panel has made way: the office's slide takes the place the panel had, and nothing there stays
// unpainted (it stayed black while the frame's new layout waited behind the login's listeners).
TEST_F(TeacherRoad, Step07ua_TheSignedInFramesSlideTakesThePlaceThePanelHad) {
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  constexpr int kLoginPanelWidth = 400;
  const SWindowBox place{frame.x + frame.width - kListBarWidth - kLoginPanelWidth, frame.y + frame.height / 2,
                         kLoginPanelWidth - kListBarWidth / 2, 1};
  constexpr uint32_t kUnpainted = 0x000000;
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().LongestRunOf(kUnpainted, place).width < place.width / 4; }, kStep))
      << "the place the panel had stays black: a run of " << Desk().LongestRunOf(kUnpainted, place).width << " px";
}

// Signed in, the teacher opens her school's questions in the list bar and asks the side panel for more: the
// see-more window comes over the frame with the cloud's first page of eighteen, its page bar goes to the last
// page, which the cloud is asked for, and its close puts the window away.
TEST_F(TeacherRoad, Step07v_TheSchoolQuestionsSeeMoreOpensAWindowWhosePageBarTurnsToTheLastPageAndWhoseCloseEndsIt) {
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  const SWindowBox bar = Desk().BoxOf(Desk().WindowAt(frame.x + frame.width - kListBarWidth / 2, frame.y + frame.height / 2));
  const int barMiddleX = bar.x + kListBarWidth / 2;
  // The local source is open since the pictures' step: the school's header is the second row.
  const SWindowBox schoolHeader{bar.x, bar.y + kSchoolHeaderRow * kListBarRow, kListBarWidth, kListBarRow};
  // Opened, the school source shows its upload row under its header, where the next header was.
  const SWindowBox belowHeader{bar.x, schoolHeader.y + kListBarRow, kListBarWidth, kSchoolUploadRow};
  const std::vector<uint32_t> closed = Desk().ColoursIn(belowHeader);
  // The frame's float shadow lies as a thin band across the header's middle: she clicks its lower part.
  const int headerClickY = schoolHeader.y + kListBarRow - kListBarRow / 4;
  Desk().ClickAt(barMiddleX, headerClickY);
  const bool opened = Desk().WaitUntil([&] { return Desk().ColoursIn(belowHeader) != closed; }, kStep);
  Desk().Screenshot("school-source");
  ASSERT_TRUE(opened) << "the school source did not open; the bar at " << bar.x << "," << bar.y << " " << bar.width
                      << "x" << bar.height << ", at its header: "
                      << Desk().DescribeWindowsAt(barMiddleX, headerClickY);
  const int questionsRowY = schoolHeader.y + kListBarRow + kSchoolUploadRow + kLocalRow + kLocalRow / 2;
  const auto pageAsked = [](const std::string& limit) {
    for (const cloudsim::RecordedRequest& request : Road().cloud.RequestsTo(kQuestionList)) {
      if (request.Query("limit") == limit) return true;
    }
    return false;
  };
  const size_t listed = Road().cloud.RequestsTo(kQuestionList).size();
  ASSERT_TRUE(Desk().WaitUntil([&] {
    Desk().ClickAt(barMiddleX, questionsRowY);
    return Desk().WaitUntil([&] { return Road().cloud.RequestsTo(kQuestionList).size() > listed; },
                            std::chrono::seconds(2));
  }, kStep)) << "the school's questions row asked the platform for no list; at the row: "
             << Desk().DescribeWindowsAt(barMiddleX, questionsRowY);
  Desk().Screenshot("school-questions");
  // The panel's see-more bar is the foot of the side panel, left of the list bar.
  const Window panel = Desk().WindowAt(bar.x - kPanelProbeFromBar, frame.y + frame.height / 2);
  const SWindowBox panelBox = Desk().BoxOf(panel);
  Window window = None;
  ASSERT_TRUE(Desk().WaitUntil([&] {
    Desk().ClickAt(panelBox.x + panelBox.width / 2, panelBox.y + panelBox.height - kSeeMoreBarHeight / 2);
    window = Desk().WaitForWindow("CSeeMoreDialogUI", std::chrono::seconds(2));
    return window != None;
  }, kStep)) << "the panel's see more opened no window; at its foot: "
             << Desk().DescribeWindowsAt(panelBox.x + panelBox.width / 2, panelBox.y + panelBox.height - 20);
  ASSERT_TRUE(Desk().WaitUntil([&] { return pageAsked("(0,18)"); }, kWindow)) << "the window asked for no first page";
  const SWindowBox box = Desk().BoxOf(window);
  EXPECT_EQ(box.x, frame.x) << "the window does not lie over the frame";
  EXPECT_EQ(box.width, frame.width) << "the window does not lie over the frame";
  Desk().Screenshot("see-more");
  // Two pages: the bar is 2 x 29 + 220 wide in the middle of the window's foot, its last-page button at its end.
  const int barLeft = box.x + (box.width - kTwoPageBarWidth) / 2;
  Desk().ClickAt(barLeft + kTwoPageBarWidth - kLastPageFromBarRight, box.y + box.height - kPageBarRowHeight / 2);
  EXPECT_TRUE(Desk().WaitUntil([&] { return pageAsked("(18,18)"); }, kWindow)) << "the last page was not asked for";
  Desk().Screenshot("see-more-last-page");
  Desk().ClickAt(box.x + box.width - kSeeMoreCloseFromRight, box.y + kSeeMoreCaptionMiddle);
  EXPECT_TRUE(Desk().WaitForGone(window, kStep)) << "the see-more window stayed after its close";
}

TEST_F(TeacherRoad, Step07w_ASignedInTeachersCloseKeepsTheDeckInTheCloud) {
  const fs::path deck = Road().lessons / "lesson.pptx";
  ClickIntoTheSlide();
  Desk().PressKey(XK_F4, XK_Alt_L);
  ASSERT_NO_FATAL_FAILURE(SayYesWithReturn("keep-in-the-cloud-question"));
  EXPECT_NE(Desk().WaitForWindow("CProgressSavingUI", kWindow), None) << "no saving mask came over the frame";
  Json::Value kept;
  ASSERT_TRUE(Desk().WaitUntil([&] {
    for (const Json::Value& courseware : Road().lifecycle->Documents("coursewares")) {
      if (courseware["title"].asString() == "lesson") kept = courseware;
    }
    return kept.isObject();
  }, kOfficeAnswer)) << "the platform holds no courseware of the deck";
  std::ifstream saved(deck, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  const Json::Value& source = kept["tech_info"]["source"];
  EXPECT_EQ(source["md5"].asString(), cloudsim::ContentStore::Md5Hex(bytes));
  const std::string location = source["location"].asString();
  const std::string placeholder = "${ref-path}";
  const auto stored = Road().store->ByPath(location.substr(location.rfind(placeholder, 0) == 0 ? placeholder.size() : 0));
  ASSERT_TRUE(stored.has_value()) << "the platform stores no file at " << location;
  EXPECT_TRUE(stored->bytes == bytes) << "the stored deck differs from the saved one";
  EXPECT_EQ(kept["coverages"][0]["target"].asString(), std::to_string(kTeacherId));

  ASSERT_TRUE(Desk().WaitUntil([] { return Road().program->Finished(); }, kOfficeAnswer))
      << "the program still runs after the close";
  EXPECT_EQ(Road().program->Result().exitCode, 0) << Road().program->Result().output;
  ASSERT_NO_FATAL_FAILURE(StartTheProgram());
  // Still no course kept: the guide comes over the frame again, and goes.
  if (Desk().WaitForWindow("GuideDialog", kWindow) != None) {
    ASSERT_NO_FATAL_FAILURE(PutTheCourseGuideAway());
  }
  OpenFromTheFileManager(deck);
  ASSERT_TRUE(Desk().WaitUntil([] { return Road().office.SlideCount() == 3 && TheLastOpenHasEnded(); }, kOfficeAnswer))
      << "the office did not open the three slides again";
  EXPECT_EQ(Road().office.SlideTitle(1), Wide(kChangedTitle));
}

// The program started again does not sign her in by itself: she signs in as before, opens her drive in the list bar
// and its coursewares, where the deck she kept in the cloud shows as a card; dragged onto the slide, it is
// downloaded from the platform's store and opened in the office as a deck of its own, the one she kept. She then
// goes on with the road's deck, opened again from the file manager.
TEST_F(TeacherRoad, Step07x_TheDeckKeptInTheCloudShowsInHerDriveAndDraggedOntoTheSlideOpensInTheOffice) {
  ASSERT_EQ(Road().lifecycle->Documents("coursewares").size(), 1u) << "the platform holds no kept deck";
  const std::string location = Road().lifecycle->Documents("coursewares").front()["tech_info"]["source"]["location"].asString();
  const std::string stored = location.substr(location.find('/'));
  const auto fetches = [&] {
    size_t count = 0;
    for (const cloudsim::RecordedRequest& request : Road().cloud.Requests()) {
      const bool named = request.path.size() >= stored.size() &&
                         request.path.compare(request.path.size() - stored.size(), stored.size(), stored) == 0;
      count += request.method == "GET" && (named || request.Query("path") == stored) ? 1 : 0;
    }
    return count;
  };
  const size_t logins = Road().cloud.RequestsTo(kSessionPath).size();
  const size_t chapters = Road().cloud.RequestsTo(kSavedChapter).size();
  SLoginPane pane;
  ASSERT_NO_FATAL_FAILURE(SignInThroughTheLoginPane(pane));
  ASSERT_TRUE(Desk().WaitUntil([&] { return Road().cloud.RequestsTo(kSessionPath).size() > logins; }, kWindow))
      << "the user centre was not asked for a new session";
  // The login ends with her saved chapter; the list bar then takes its signed-in rows (the chapter row goes).
  ASSERT_TRUE(Desk().WaitUntil([&] { return Road().cloud.RequestsTo(kSavedChapter).size() > chapters; }, kWindow))
      << "the login did not go on to her saved chapter";
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().LongestRunOf(kLoginButton, pane.room).width == 0; }, kWindow))
      << "the login pane still shows its button: the login did not finish";
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  const SWindowBox bar = Desk().BoxOf(Desk().WindowAt(frame.x + frame.width - kListBarWidth / 2, frame.y + frame.height / 2));
  const int barMiddleX = bar.x + kListBarWidth / 2;
  // The login's end lays the bar out anew: she clicks once its headers have settled.
  const SWindowBox headers{bar.x, bar.y, kListBarWidth, (kDriveHeaderRow + 1) * kListBarRow};
  std::vector<uint32_t> seen;
  auto seenAt = std::chrono::steady_clock::now();
  EXPECT_TRUE(Desk().WaitUntil([&] {
    const std::vector<uint32_t> now = Desk().ColoursIn(headers);
    if (now != seen) {
      seen = now;
      seenAt = std::chrono::steady_clock::now();
      return false;
    }
    return std::chrono::steady_clock::now() - seenAt >= kCardLook;
  }, kStep)) << "the list bar's headers did not settle";
  Desk().Screenshot("drive-signed-in-again");
  const int driveHeaderY = bar.y + kDriveHeaderRow * kListBarRow + kListBarRow - kListBarRow / 4;
  const SWindowBox belowHeader{bar.x, bar.y + (kOpenedDriveHeaderRow + 1) * kListBarRow, kListBarWidth, kDriveUploadRow};
  const std::vector<uint32_t> closed = Desk().ColoursIn(belowHeader);
  Desk().ClickAt(barMiddleX, driveHeaderY);
  const bool opened = Desk().WaitUntil([&] { return Desk().ColoursIn(belowHeader) != closed; }, kStep);
  Desk().Screenshot("drive-opened");
  ASSERT_TRUE(opened) << "the drive did not open; at its header: " << Desk().DescribeWindowsAt(barMiddleX, driveHeaderY);
  // The pages of her coursewares the panel asks for, not the list bar's counts of one entry.
  const auto drivePages = [] {
    size_t count = 0;
    for (const cloudsim::RecordedRequest& request : Road().cloud.RequestsTo(kCoursewareList)) {
      count += request.Query("coverage") == "User/" + std::to_string(kTeacherId) + "/" && request.Query("limit") != "(0,1)";
    }
    return count;
  };
  const size_t pages = drivePages();
  const int coursewareRowY = bar.y + (kOpenedDriveHeaderRow + 1) * kListBarRow + kDriveUploadRow + kLocalRow / 2;
  ASSERT_TRUE(Desk().WaitUntil([&] {
    Desk().ClickAt(barMiddleX, coursewareRowY);
    return Desk().WaitUntil([&] { return drivePages() > pages; }, std::chrono::seconds(2));
  }, kStep)) << "her drive's coursewares row asked the platform for nothing; at the row: "
             << Desk().DescribeWindowsAt(barMiddleX, coursewareRowY);
  const Window panel = Desk().WindowAt(bar.x - kPanelProbeFromBar, frame.y + frame.height / 2);
  const SWindowBox panelBox = Desk().BoxOf(panel);
  SWindowBox card{};
  const bool shown = Desk().WaitUntil([&] {
    card = Desk().LongestRunOf(kCoursewareCardBand, panelBox);
    return card.width >= 150;
  }, kStep);
  Desk().Screenshot("drive-coursewares");
  ASSERT_TRUE(shown) << "her drive shows no courseware card";
  const std::wstring before = Road().office.DocumentIdentity();
  const size_t fetched = fetches();
  ASSERT_NO_FATAL_FAILURE(DragCard(card.x + card.width / 2, card.y - kOverThePicture, frame.x + frame.width / 3,
                                   frame.y + frame.height / 2, "drive-courseware-dragged"));
  EXPECT_TRUE(Desk().WaitUntil([&] { return fetches() > fetched; }, kStep))
      << "the kept deck was not downloaded from " << stored;
  std::wstring kept;
  EXPECT_TRUE(Desk().WaitUntil([&] {
    kept = Road().office.DocumentIdentity();
    return !kept.empty() && kept != before && Road().office.SlideCount() == 3;
  }, kOfficeAnswer)) << "the office did not open the kept deck's three slides";
  EXPECT_EQ(Road().office.SlideTitle(1), Wide(kChangedTitle)) << "the office opened another deck than the kept one";
  ASSERT_TRUE(Desk().WaitUntil(TheLastOpenHasEnded, kOfficeAnswer)) << "the open never ended";
  Desk().Screenshot("drive-deck-opened");
  // The program turns an open within three seconds of the last away, as a double-click come twice: she
  // double-clicks the road's deck again then.
  bool back = false;
  for (int attempt = 0; attempt < kHandOverTries && !back; ++attempt) {
    OpenFromTheFileManager(Road().lessons / "lesson.pptx");
    back = Desk().WaitUntil([&] {
      const std::wstring now = Road().office.DocumentIdentity();
      return !now.empty() && now != kept && Road().office.SlideCount() == 3;
    }, kStep);
  }
  EXPECT_TRUE(back) << "the office did not open the road's deck again";
  EXPECT_TRUE(Desk().WaitUntil(TheLastOpenHasEnded, kOfficeAnswer)) << "the open's shade never went";
  EXPECT_EQ(Road().office.SlideTitle(1), Wide(kChangedTitle));
  // She signs out through her head picture's menu, whose last row is the sign-out, and opens the cloud's header
  // again: the program as the restart left it, signed out with the cloud open over its chapter row.
  // The menu closes when it loses the keyboard, and the office may still take the keyboard for the deck it has just
  // opened: a menu that went at once, she opens again.
  Window menu = None;
  Desk().WaitUntil([&] {
    ClickInFrame(frame.width - kHeadButtonFromRight, kCaptionMiddle);
    menu = Desk().WaitForWindow("UserReLogin", std::chrono::seconds(3));
    return menu != None;
  }, kWindow);
  ASSERT_NE(menu, None) << "her head picture opened no menu; at the click "
                        << Desk().DescribeWindowsAt(frame.x + frame.width - kHeadButtonFromRight, frame.y + kCaptionMiddle);
  const SWindowBox menuBox = Desk().BoxOf(menu);
  Desk().ClickAt(menuBox.x + kSignOutFromMenuLeft, menuBox.y + kSignOutFromMenuTop);
  ASSERT_TRUE(Desk().WaitForGone(menu, kStep)) << "the menu's sign-out left it";
  const SWindowBox chapterRow{bar.x, bar.y + kListBarRow, kListBarWidth, kListBarRow};
  const std::vector<uint32_t> cloudClosed = Desk().ColoursIn(chapterRow);
  ASSERT_TRUE(Desk().WaitUntil([&] {
    Desk().ClickAt(barMiddleX, bar.y + kListBarRow - kListBarRow / 4);
    return Desk().WaitUntil([&] { return Desk().ColoursIn(chapterRow) != cloudClosed; }, std::chrono::seconds(2));
  }, kStep)) << "the cloud's header did not open again";
  Desk().Screenshot("drive-signed-out");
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
  Window bar = StartTheShowWithItsBar();
  ASSERT_NE(bar, None);
  SWindowBox box{};
  EXPECT_TRUE(Desk().WaitUntil([&] {
    // Its X window may still be made anew (see StartTheShowWithItsBar).
    bar = Desk().WaitForWindow("CScreenInstrumentUI", std::chrono::milliseconds(0));
    box = Desk().BoxOf(bar);
    return box.x == kProjector.x && box.y == kProjector.y && box.width == kProjector.width &&
           box.height == kProjector.height;
  }, kStep)) << "the bar is at " << box.x << "," << box.y << " " << box.width << "x" << box.height;
  Desk().Screenshot("tool-bar-over-the-show");
  ASSERT_TRUE(OpenTheBarsLeftColumn()) << "the handle did not open the left column";
  Desk().Screenshot("tool-bar-left-column");
  Desk().ClickAt(kBarColumnMiddleX, kBarNextSlideY);
  EXPECT_TRUE(WaitForShowSlide(2)) << "the bar's next-slide button: the office shows slide " << Road().office.ShowSlide();
  EndTheShowFromTheBar(bar);
}

// The teacher takes the bar's pen and draws across the show: the ink follows the pen while the button is held,
// stays on the see-through panel over the slide once it is let go, and the bar's clean takes it away again.
TEST_F(TeacherRoad, Step09b_ThePenOfTheBarDrawsOverTheShowAndItsCleanTakesTheInkAway) {
  const Window bar = StartTheShowWithItsBar();
  ASSERT_NE(bar, None);
  ASSERT_TRUE(OpenTheBarsLeftColumn()) << "the handle did not open the left column";
  const SWindowBox title = Desk().LongestRunOf(kTitleFill, kProjector);
  ASSERT_GT(title.width, 0) << "the slide's title does not show through the bar";
  Desk().ClickAt(kBarColumnMiddleX, BarRowY(kBarPenRow));
  const Window panel = Desk().WaitForWindow("CPanelWindowUI", kWindow);
  ASSERT_NE(panel, None) << "the pen opened no drawing panel over the show";
  // The panel takes the pen everywhere, so it is not quite clear: the title shows a shade darker.
  const int titleX = title.x + title.width / 2;
  EXPECT_TRUE(Desk().WaitUntil([&] { return Near(Desk().ColourAt(titleX, title.y), kTitleFill); }, kStep))
      << "the slide does not show through the drawing panel: its title shows " << std::hex
      << Desk().ColourAt(titleX, title.y) << ", under " << Desk().DescribeWindowsAt(titleX, title.y);
  Desk().Screenshot("pen-panel-over-the-show");

  Desk().PressAt(kStrokeFromX, kStrokeY);
  const Window overlay = Desk().WaitForWindow("CPanelCaseWnd", kWindow);
  for (int move = 1; move <= kStrokeMoves; ++move) {
    Desk().MoveTo(kStrokeFromX + (kStrokeToX - kStrokeFromX) * move / kStrokeMoves, kStrokeY);
  }
  const bool inkWhileDrawing = Desk().WaitUntil([&] { return InkAcrossTheStroke(); }, kStep);
  Desk().Screenshot("pen-stroke-while-drawing");
  Desk().Release();
  ASSERT_NE(overlay, None) << "no ink overlay came under the pen; at the stroke: "
                           << Desk().DescribeWindowsAt(kStrokeFromX, kStrokeY);
  EXPECT_TRUE(inkWhileDrawing) << "the ink does not follow the pen; the stroke's middle shows " << std::hex
                               << Desk().ColourAt((kStrokeFromX + kStrokeToX) / 2, kStrokeY);
  EXPECT_TRUE(Desk().WaitForGone(overlay, kStep)) << "the ink overlay stayed after the stroke";
  EXPECT_TRUE(Desk().WaitUntil([&] { return InkAcrossTheStroke(); }, kStep))
      << "the stroke did not stay over the show; its middle shows " << std::hex
      << Desk().ColourAt((kStrokeFromX + kStrokeToX) / 2, kStrokeY);
  Desk().Screenshot("pen-stroke-over-the-show");
  EXPECT_EQ(Road().office.ShowSlide(), 1) << "drawing stepped the show";

  Desk().ClickAt(kBarColumnMiddleX, BarRowY(kBarCleanInkRow));
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().LongestRunOf(kPenInk, kStrokeBand).width == 0; }, kStep))
      << "the bar's clean left the ink on the show";
  EndTheShowFromTheBar(bar);
  EXPECT_TRUE(Desk().WaitForGone(panel, kStep)) << "the drawing panel stayed after the show";
}

// From the bar's interactive tools the teacher opens the classroom timer over the show and closes it with its
// button, then opens the team picker, which says that no class roster is there (the road has no cloud), and the
// teacher's Return puts both away.
TEST_F(TeacherRoad, Step09c_TheTimerAndTheTeamPickerOpenFromTheBarOverTheShowAndClose) {
  const Window bar = StartTheShowWithItsBar();
  ASSERT_NE(bar, None);
  ASSERT_TRUE(OpenTheBarsLeftColumn()) << "the handle did not open the left column";
  ASSERT_TRUE(OpenTheInteractiveTools(kTimerCell)) << "the interactive tools did not open";
  Desk().Screenshot("interactive-tools");
  Desk().ClickAt(InteractCellX(kTimerCell), kInteractCellY);
  Window timer = Desk().WaitForWindow("TimerBox", kWindow);
  ASSERT_NE(timer, None) << "the timer's tile opened no timer; at the tile: "
                         << Desk().DescribeWindowsAt(InteractCellX(kTimerCell), kInteractCellY);
  // Its X window is made anew when it takes the see-through visual: the timer is the one whose title shows.
  Desk().WaitUntil([&] {
    timer = Desk().WaitForWindow("TimerBox", milliseconds(0));
    return timer != None && Desk().LongestRunOf(kTimerTitle, Desk().BoxOf(timer)).width > 0;
  }, kStep);
  ASSERT_NE(timer, None) << "the timer went again";
  const SWindowBox timerBox = Desk().BoxOf(timer);
  EXPECT_TRUE(timerBox.x >= kProjector.x && timerBox.x + timerBox.width <= kProjector.x + kProjector.width)
      << "the timer is not on the show's monitor but at " << timerBox.x << "," << timerBox.y;
  // The bar goes back on top of its band every two seconds (Step09s), over the timer too where they overlap.
  const Window atTimer = Desk().WindowAt(timerBox.x + timerBox.width / 2, timerBox.y + timerBox.height / 2);
  EXPECT_TRUE(atTimer == timer || atTimer == Desk().WaitForWindow("CScreenInstrumentUI", milliseconds(0)))
      << "the timer is not over the show: " << Desk().DescribeWindowsAt(timerBox.x + timerBox.width / 2,
                                                                          timerBox.y + timerBox.height / 2);
  Desk().Screenshot("timer-over-the-show");
  Desk().ClickAt(timerBox.x + timerBox.width - kTimerCloseFromRight, timerBox.y + kTimerTitleMiddle);
  EXPECT_TRUE(Desk().WaitForGone(timer, kStep)) << "the timer's close left it on the show";
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().LongestRunOf(kTimerTitle, timerBox).width == 0; }, kStep))
      << "the screen still shows the timer";

  ASSERT_TRUE(OpenTheInteractiveTools(kTeamPickerCell)) << "the interactive tools did not open again";
  Desk().ClickAt(InteractCellX(kTeamPickerCell), kInteractCellY);
  const Window picker = Desk().WaitForWindow("CRandomTeamUI", kWindow);
  ASSERT_NE(picker, None) << "the team picker's tile opened no picker; at the tile: "
                          << Desk().DescribeWindowsAt(InteractCellX(kTeamPickerCell), kInteractCellY);
  const Window noRoster = Desk().WaitForWindow("MessageBox", kWindow);
  ASSERT_NE(noRoster, None) << "the picker said nothing of the missing roster";
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(noRoster); }, kStep))
      << "the picker's message has no keyboard; it is in " << Desk().DescribeFocus();
  Desk().Screenshot("team-picker-without-a-roster");
  Desk().PressKey(XK_Return);
  EXPECT_TRUE(Desk().WaitForGone(noRoster, kStep)) << "the message stayed";
  EXPECT_TRUE(Desk().WaitForGone(picker, kStep)) << "the team picker stayed over the show";
  EXPECT_NE(Road().office.ShowSlide(), 0) << "the tools ended the show";
  EndTheShowFromTheBar(bar);
}

// The bar's subject tools list the catalogue; the compasses' tile needs the course player, which this computer
// does not have: the teacher is told so over the bar, in her language, and nothing starts, the show goes on.
TEST_F(TeacherRoad, Step09d_TheBarsSubjectToolsListTheCatalogueAndATilesToolNamesTheCoursePlayerItLacks) {
  const Window bar = StartTheShowWithItsBar();
  ASSERT_NE(bar, None);
  const SWindowBox icon = OpenTheSubjectToolsAndFindTheIcon(kCompassesIcon, "compasses");
  ASSERT_GT(icon.width, 0);
  Desk().Screenshot("subject-tools");
  const size_t toldBefore = Occurrences(LogText(Home()), kCoursePlayerMissing);
  Desk().ClickAt(icon.x + icon.width / 2, icon.y);
  EXPECT_NE(Desk().WaitForWindow("ScreenToast", kWindow), None) << "no notice came over the bar";
  EXPECT_TRUE(Desk().WaitUntil([&] { return Occurrences(LogText(Home()), kCoursePlayerMissing) > toldBefore; }, kStep))
      << "the missing course player was not named";
  Desk().Screenshot("subject-tool-needs-the-course-player");
  EXPECT_FALSE(fs::exists(Road().world / "records" / "Lessoria.jsonl")) << "something stood in for the course player";
  EXPECT_NE(Road().office.ShowSlide(), 0) << "the tool ended the show";
  EndTheShowFromTheBar(bar);
}

// Over the show, the subject tools' new-word tile opens the bar's new-word view with its search row.
TEST_F(TeacherRoad, Step09e_TheSubjectToolsNewWordTileOpensTheNewWordViewOverTheShow) {
  const Window bar = StartTheShowWithItsBar();
  ASSERT_NE(bar, None);
  const SWindowBox icon = OpenTheSubjectToolsAndFindTheIcon(kNewWordIcon, "new-word tile");
  ASSERT_GT(icon.width, 0);
  EXPECT_EQ(Desk().LongestRunOf(kNewWordSearchButton, kProjector).width, 0) << "the new-word view shows already";
  Desk().ClickAt(icon.x + icon.width / 2, icon.y);
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().LongestRunOf(kNewWordSearchButton, kProjector).width >= 30; }, kStep))
      << "the new-word tile did not open the new-word view with its search button";
  Desk().Screenshot("new-word-view");
  EXPECT_NE(Road().office.ShowSlide(), 0) << "the tile ended the show";
  EndTheShowFromTheBar(bar);
}

// The bar puts the windows over the show, then itself, back on top every two seconds. With the show window made
// the active one again, as when the show takes the keyboard back, the bar is over it within one round; across three
// rounds it is never under it for longer, and the show keeps the keyboard and its slide.
TEST_F(TeacherRoad, Step09s_TheToolBarStaysOverTheOfficesShowAcrossItsUpkeep) {
  // The play button does nothing until the office's view is back in the frame after the last show; the teacher
  // presses it again until the show starts.
  ASSERT_TRUE(Desk().WaitUntil([&] {
    ClickInFrame(kPlayButtonX, kCaptionMiddle);
    return Desk().WaitUntil([] { return Road().office.ShowSlide() == 1; }, kPlayAnswer);
  }, kOfficeAnswer)) << "the office shows slide " << Road().office.ShowSlide();
  const Window bar = Desk().WaitForWindow("CScreenInstrumentUI", kWindow);
  ASSERT_NE(bar, None) << "no tool bar came over the show";
  // The lowest window covering the projector: the show, with the bar over it.
  const Window show = Desk().WaitForWindowCovering(kProjector, kOfficeAnswer);
  ASSERT_NE(show, None) << "no show window on the projector";
  ASSERT_NE(Desk().TopLevelOf(show), Desk().TopLevelOf(bar)) << "the bar is the lowest window on the projector";
  // The bar's X window as it is now: the window layer may make it anew (for its see-through pixels).
  const auto barNow = [&] { return Desk().WaitForWindow("CScreenInstrumentUI", milliseconds(0)); };
  const auto barOverShow = [&] {
    const Window now = barNow();
    return now != None && Desk().IsAbove(now, show);
  };
  ASSERT_TRUE(Desk().WaitUntil(barOverShow, kStep)) << "the bar is not over the show";

  Desk().Activate(show);
  Desk().WaitUntil([&] { return !barOverShow(); }, kUpkeepRound);
  EXPECT_TRUE(Desk().WaitUntil(barOverShow, kUpkeepRound))
      << "the show made active stays over the bar; at the middle: "
      << Desk().DescribeWindowsAt(kProjectorMiddleX, kProjectorMiddleY);

  using Clock = std::chrono::steady_clock;
  const Clock::time_point watchedUntil = Clock::now() + 3 * kUpkeepPeriod + kUpkeepPeriod / 4;
  std::optional<Clock::time_point> coveredSince;
  bool coveredTooLong = false;
  Desk().WaitUntil([&] {
    const Clock::time_point now = Clock::now();
    if (barOverShow()) {
      coveredSince.reset();
    } else if (!coveredSince) {
      coveredSince = now;
    } else if (now - *coveredSince > kUpkeepRound) {
      coveredTooLong = true;
    }
    return coveredTooLong || now >= watchedUntil;
  }, kStep);
  EXPECT_FALSE(coveredTooLong) << "the show stayed over the bar; at the middle: "
                               << Desk().DescribeWindowsAt(kProjectorMiddleX, kProjectorMiddleY);
  Desk().Screenshot("tool-bar-after-its-upkeep");
  EXPECT_EQ(Road().office.ShowSlide(), 1) << "the upkeep moved the show";
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(show); }, kStep))
      << "the upkeep took the keyboard from the show; it is in " << Desk().DescribeFocus();
  Desk().PressKey(XK_Escape);
  EXPECT_TRUE(WaitForShowSlide(0)) << "the office still shows slide " << Road().office.ShowSlide();
  EXPECT_TRUE(Desk().WaitUntil([&] { return barNow() == None; }, kStep)) << "the bar stayed after the show";
}

// The caption's logo opens the help menu; its about entry lays the about page over the frame, and the page's
// close button takes it away again.
TEST_F(TeacherRoad, Step10u_TheLogosHelpMenuShowsTheAboutPageOverTheFrameAndItsCloseEndsIt) {
  ClickInFrame(kLogoX, kCaptionMiddle);
  const Window menu = Desk().WaitForWindow("AboutMenu", kWindow);
  ASSERT_NE(menu, None) << "no help menu came";
  const SWindowBox at = Desk().BoxOf(menu);
  Desk().Screenshot("help-menu");
  Desk().ClickAt(at.x + kMenuEntryX, at.y + MenuRowY(kMenuAboutRow));
  const Window about = Desk().WaitForWindow("AboutDialog", kWindow);
  ASSERT_NE(about, None) << "no about page came; the click was in "
                         << Desk().DescribeWindowsAt(at.x + kMenuEntryX, at.y + MenuRowY(kMenuAboutRow));
  EXPECT_TRUE(Desk().WaitForGone(menu, kStep)) << "the menu stayed beside its page";
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  const SWindowBox page = Desk().BoxOf(about);
  EXPECT_TRUE(page.width == frame.width - 6 && page.x >= frame.x) << "the page covers " << page.x << "," << page.y
                                                                   << " " << page.width << "x" << page.height;
  Desk().Screenshot("about-page");
  Desk().ClickAt(page.x + (page.width + kAboutBoxWidth) / 2 - kAboutCloseFromBoxRight,
                 page.y + (page.height - kAboutBoxHeight) / 2 + kAboutCloseFromBoxTop);
  EXPECT_TRUE(Desk().WaitForGone(about, kStep)) << "the close button left the about page";
}

// The teacher reports a problem: the help menu's feedback entry lays the form over the frame, she ticks the first
// kind, sends it, the service receives it and the page says so; its close button ends it.
TEST_F(TeacherRoad, Step10f_TheHelpMenusFeedbackFormReachesTheServiceAndItsCloseEndsIt) {
  ClickInFrame(kLogoX, kCaptionMiddle);
  const Window menu = Desk().WaitForWindow("AboutMenu", kWindow);
  ASSERT_NE(menu, None) << "no help menu came";
  const SWindowBox at = Desk().BoxOf(menu);
  Desk().ClickAt(at.x + kMenuEntryX, at.y + MenuRowY(kMenuFeedbackRow));
  const Window form = Desk().WaitForWindow("FeedbackDialog", kWindow);
  ASSERT_NE(form, None) << "no feedback form came; the click was in "
                        << Desk().DescribeWindowsAt(at.x + kMenuEntryX, at.y + MenuRowY(kMenuFeedbackRow));
  EXPECT_TRUE(Desk().WaitForGone(menu, kStep)) << "the menu stayed beside its form";
  const SWindowBox page = Desk().BoxOf(form);
  const int middle = page.x + page.width / 2;
  Desk().ClickAt(middle, page.y + kFeedbackFirstKindY);
  Desk().Screenshot("feedback-form");
  Desk().ClickAt(middle, page.y + kFeedbackSendY);
  EXPECT_TRUE(Desk().WaitUntil([] { return Road().feedback->Forms().size() == 1; }, kStep))
      << "the service received no form";
  if (Road().feedback->Forms().size() == 1) {
    EXPECT_EQ(Road().feedback->Forms().front()["prbType"], "A");
  }
  Desk().Screenshot("feedback-sent");
  Desk().ClickAt(page.x + page.width - kPageCloseFromRight, page.y + kPageCloseY);
  EXPECT_TRUE(Desk().WaitForGone(form, kStep)) << "the close button left the feedback form";
}

// The help menu's version log entry lays the log over the frame; its close button ends it.
TEST_F(TeacherRoad, Step10v_TheHelpMenusVersionLogLiesOverTheFrameAndItsCloseEndsIt) {
  ClickInFrame(kLogoX, kCaptionMiddle);
  const Window menu = Desk().WaitForWindow("AboutMenu", kWindow);
  ASSERT_NE(menu, None) << "no help menu came";
  const SWindowBox at = Desk().BoxOf(menu);
  Desk().ClickAt(at.x + kMenuEntryX, at.y + MenuRowY(kMenuLogRow));
  const Window log = Desk().WaitForWindow("UpdateLogDlg", kWindow);
  ASSERT_NE(log, None) << "no version log came; the click was in "
                       << Desk().DescribeWindowsAt(at.x + kMenuEntryX, at.y + MenuRowY(kMenuLogRow));
  EXPECT_TRUE(Desk().WaitForGone(menu, kStep)) << "the menu stayed beside its page";
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  const SWindowBox page = Desk().BoxOf(log);
  EXPECT_TRUE(page.width == frame.width - 6 && page.x >= frame.x) << "the log covers " << page.x << "," << page.y
                                                                  << " " << page.width << "x" << page.height;
  Desk().Screenshot("version-log");
  Desk().ClickAt(page.x + page.width - kPageCloseFromRight, page.y + kPageCloseY);
  EXPECT_TRUE(Desk().WaitForGone(log, kStep)) << "the close button left the version log";
}

TEST_F(TeacherRoad, Step10a_TheAddSlideBarOverTheSlideAddsASlideToTheOfficesDeck) {
  const Window bar = Desk().WaitForWindow("AddSlide", kWindow);
  ASSERT_NE(bar, None) << "no add-slide bar floats over the slide";
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().Viewable(bar) && Desk().BoxOf(bar).width == 162; }, kStep))
      << "the bar is " << (Desk().Viewable(bar) ? "shown" : "hidden") << " and " << Desk().BoxOf(bar).width
      << " wide at " << Desk().BoxOf(bar).x << "," << Desk().BoxOf(bar).y;
  const SWindowBox at = Desk().BoxOf(bar);
  Desk().Screenshot("add-slide-bar");
  const int before = Road().office.SlideCount();
  ASSERT_GT(before, 0) << "the office holds no deck";
  // The bar's first third is its add-slide button.
  Desk().ClickAt(at.x + at.width / 6, at.y + at.height / 2);
  ASSERT_TRUE(Desk().WaitUntil([&] { return Road().office.SlideCount() == before + 1; }, kOfficeAnswer))
      << "the deck has " << Road().office.SlideCount() << " slides after the click on the bar at " << at.x << ","
      << at.y << " " << at.width << "x" << at.height << "; the click was in "
      << Desk().DescribeWindowsAt(at.x + at.width / 6, at.y + at.height / 2);
  Desk().Screenshot("add-slide-added");
  // She keeps the deck as it is now, so that closing asks nothing.
  ClickIntoTheSlide();
  SaveTheDeckWithTheSaveKey();
}

// The cloud source's category rows under its header, 44 high, each with its name over the chapter's count in blue
// (Skins/RightBar/RightBar.xml): courseware first, then multimedia.
constexpr int kCloudRow = 44;
constexpr int kCloudCoursewareRow = 0;
constexpr int kCloudMultimediaRow = 1;
constexpr uint32_t kChapterCount = 0x3A7BD5;
// The road's cloud: the one teaching material of its catalogue, whose second chapter has no sections and one
// picture (tests/support/cloudsim/resource_lists_module.h). Its pictures are of one grey.
constexpr const char* kChosenChapter = cloudsim::ResourceListsModule::kChapterTwo;
constexpr const char* kAssetList = "/v0.6/assets/actions/query";
constexpr uint32_t kCloudPicture = 0x808080;
// The multimedia page's first tab, the pictures, is drawn in the strip's selected green (Skins/RightBar/Explorer).
constexpr uint32_t kSelectedAssetTab = 0x6B8F2F;
constexpr int kAssetTabMinWidth = 30;

// A list the platform was asked for the chosen chapter (of one category, or of any when empty), counts apart.
bool AskedForTheChapter(const char* category, bool listOnly) {
  const std::string relation = std::string("chapters/") + kChosenChapter + "/ASSOCIATE";
  for (const cloudsim::RecordedRequest& request : g_road->cloud.RequestsTo(kAssetList)) {
    if (request.Query("relation") != relation) continue;
    if (*category != '\0' && request.Query("category") != category) continue;
    if (!listOnly || request.Query("limit") != "(0,1)") return true;
  }
  return false;
}

// The side panel's page that shows an asset tab chosen, left of the list bar (the panel widens for the asset pages):
// the panel's window, and the tab's run; empty when none shows.
SWindowBox ShownAssetPage(const SWindowBox& frame, const SWindowBox& bar, SWindowBox& tab) {
  CXDesk& desk = *g_road->desk;
  const SWindowBox left{frame.x + frame.width / 2, frame.y, bar.x - frame.x - frame.width / 2, frame.height};
  tab = desk.LongestRunOf(kSelectedAssetTab, left);
  if (tab.width < kAssetTabMinWidth) return {};
  return desk.BoxOf(desk.WindowAt(tab.x, tab.y));
}

// Her lesson kept, the teacher chooses her chapter where the list bar offers it: its chapter choice
// opens the course guide over the frame; she walks its first grade's subject, edition and book to the book's
// chapters and creates her course with a chapter of it. The guide goes, and the cloud source lists its category rows,
// each with the chapter's count, which the resource platform was asked for that chapter.
TEST_F(TeacherRoad, Step10b_TheListBarsChapterChoiceOpensTheGuideWhereTheTeachersChapterFillsTheCloudsRows) {
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  const SWindowBox bar = Desk().BoxOf(Desk().WindowAt(frame.x + frame.width - kListBarWidth / 2, frame.y + frame.height / 2));
  ASSERT_LT(bar.width, 2 * kListBarWidth) << "no list bar at the frame's right";
  const int barMiddleX = bar.x + kListBarWidth / 2;
  // The cloud source shows its chapter choice under its header while it is open; she opens it first when it is not.
  const SWindowBox choiceRow{bar.x, bar.y + kListBarRow, kListBarWidth, kListBarRow};
  const auto choiceShown = [&] { return ShowsTextOf(kChapterCount, choiceRow); };
  if (!choiceShown()) Desk().ClickAt(barMiddleX, bar.y + kListBarRow / 2);
  ASSERT_TRUE(Desk().WaitUntil(choiceShown, kStep)) << "the cloud source shows no chapter choice";
  Desk().ClickAt(barMiddleX, choiceRow.y + kListBarRow / 2);
  SWindowBox column{};
  ASSERT_TRUE(Desk().WaitUntil([&] { return (column = GuideColumn()).width > 0; }, kWindow))
      << "the chapter choice opened no guide; at the choice: " << Desk().DescribeWindowsAt(barMiddleX, choiceRow.y + 18);
  // The course lists: the first grade comes chosen with its subjects open; each choice opens the level below it.
  const SWindowBox courses{column.x, column.y + kGuideTopRows, column.width, kGuidePagesHeight};
  for (const char* level : {"subject", "edition", "book"}) {
    std::optional<SGuideOption> option;
    ASSERT_TRUE(Desk().WaitUntil([&] {
      const int below = BelowTheLastChoice(courses);
      for (const SGuideOption& seen : GuideOptionsIn(courses, kGuideOptionMinWidth, kGuideChapterMinWidth - 1)) {
        if (seen.onPage && seen.open && !seen.marked && seen.box.y > below) {
          option = seen;
          return true;
        }
      }
      return false;
    }, kWindow)) << "the guide offers no " << level << " to choose";
    const SWindowBox box = option->box;
    Desk().Screenshot(std::string("guide-") + level);
    Desk().ClickAt(box.x + box.width / 2, box.y + box.height / 2);
    ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().LongestRunOf(kGuideChosen, box).width >= box.width / 2; }, kStep))
        << "the " << level << " the teacher clicked was not chosen";
  }
  // The book's chapters slide in; she takes the one without sections once the page has come to rest.
  SWindowBox chapter{};
  SWindowBox seen{};
  auto seenAt = std::chrono::steady_clock::now();
  ASSERT_TRUE(Desk().WaitUntil([&] {
    SWindowBox leaf{};
    for (const SGuideOption& option : GuideOptionsIn(courses, kGuideChapterMinWidth, kGuideColumnWidth)) {
      if (!option.marked && leaf.width == 0) leaf = option.box;
    }
    if (leaf.width == 0 || !SameBox(leaf, seen)) {
      seen = leaf;
      seenAt = std::chrono::steady_clock::now();
      return false;
    }
    chapter = leaf;
    return std::chrono::steady_clock::now() - seenAt >= kCardLook;
  }, kWindow)) << "the guide lists no chapter of the book";
  Desk().Screenshot("guide-chapters");
  Desk().ClickAt(chapter.x + chapter.width / 2, chapter.y + chapter.height / 2);
  const SWindowBox createRow{column.x + column.width / 2, column.y + kGuideCreateRowFromTop, column.width / 2, 36};
  SWindowBox create{};
  ASSERT_TRUE(Desk().WaitUntil([&] {
    create = Desk().LongestRunOf(kGuideChosen, createRow);
    return std::abs(create.width - kGuideCreateWidth) <= 4;
  }, kStep)) << "the chosen chapter did not open the create button";
  Desk().ClickAt(create.x + create.width / 2, create.y + 2);
  // The guide says she is done and goes.
  ASSERT_TRUE(Desk().WaitUntil([] { return GuideColumn().width == 0; }, kWindow)) << "the guide stayed after the create";
  EXPECT_TRUE(Desk().WaitUntil([] { return AskedForTheChapter("", false); }, kWindow)) << "the resource platform was not asked for the chapter";
  // The cloud's rows under its header: the courseware and the multimedia rows show the chapter's count in blue.
  for (int row : {kCloudCoursewareRow, kCloudMultimediaRow}) {
    const SWindowBox countLine{bar.x, bar.y + kListBarRow + row * kCloudRow + kCloudRow / 2, kListBarWidth, kCloudRow / 2};
    EXPECT_TRUE(Desk().WaitUntil([&] { return ShowsTextOf(kChapterCount, countLine); }, kWindow))
        << "the cloud's category row " << row << " shows no count of the chapter; the bar shows "
        << NameRowsOf(bar).size() << " names";
  }
  Desk().Screenshot("chapter-rows");
}

// Clicks the cloud's category row until its page shows: a click the bar takes while still settling is given again.
bool ClickTheCloudRowUntil(const SWindowBox& bar, int row, const std::function<bool()>& shown) {
  CXDesk& desk = *g_road->desk;
  const int rowY = bar.y + kListBarRow + row * kCloudRow + kCloudRow / 2;
  return desk.WaitUntil([&] {
    desk.ClickAt(bar.x + kListBarWidth / 2, rowY);
    return desk.WaitUntil(shown, seconds(3));
  }, kWindow);
}

// The chapter's multimedia row opens its asset page in the side panel: the pictures' tab chosen, and the chapter's
// picture as a tile of the page.
TEST_F(TeacherRoad, Step10c_TheChaptersMultimediaRowOpensItsAssetPageWithThePicturesTabAndItsPictureTile) {
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  const SWindowBox bar = Desk().BoxOf(Desk().WindowAt(frame.x + frame.width - kListBarWidth / 2, frame.y + frame.height / 2));
  const int rowY = bar.y + kListBarRow + kCloudMultimediaRow * kCloudRow + kCloudRow / 2;
  SWindowBox tab{};
  SWindowBox picture{};
  // The page slides in over the one before it and the panel widens for it: it counts once its tab and its picture
  // have stayed in place for a look.
  SWindowBox seenTab{};
  SWindowBox seenPicture{};
  auto seenAt = std::chrono::steady_clock::now();
  ASSERT_TRUE(ClickTheCloudRowUntil(bar, kCloudMultimediaRow, [&] {
    const SWindowBox page = ShownAssetPage(frame, bar, tab);
    picture = Desk().LongestRunOf(kCloudPicture, page);
    if (page.width == 0 || picture.width < 100 || picture.y <= tab.y || !SameBox(tab, seenTab) ||
        !SameBox(picture, seenPicture)) {
      seenTab = tab;
      seenPicture = picture;
      seenAt = std::chrono::steady_clock::now();
      return false;
    }
    return std::chrono::steady_clock::now() - seenAt >= kCardLook;
  })) << "the multimedia row opened no page with its pictures' tab and the chapter's picture; at the row: "
               << Desk().DescribeWindowsAt(bar.x + kListBarWidth / 2, rowY) << "; a tab run of " << tab.width
               << ", a picture run of " << picture.width;
  Desk().Screenshot("multimedia-page");
  EXPECT_TRUE(AskedForTheChapter("$RA0101", true)) << "the page did not ask the platform for the chapter's pictures";
}

// She takes the chapter's picture into her lesson: its tile, dragged from the multimedia page onto the slide, is
// fetched from the cloud and added to the office's slide under the release point; she keeps the deck.
TEST_F(TeacherRoad, Step10d_TheChaptersCloudPictureDraggedFromItsPageOntoTheSlideIsAddedToTheOfficesSlide) {
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  const SWindowBox bar = Desk().BoxOf(Desk().WindowAt(frame.x + frame.width - kListBarWidth / 2, frame.y + frame.height / 2));
  SWindowBox tab{};
  const SWindowBox card = Desk().LongestRunOf(kCloudPicture, ShownAssetPage(frame, bar, tab));
  ASSERT_GE(card.width, 100) << "the multimedia page shows no picture";
  const int slide = Road().office.EditedSlide();
  ASSERT_GT(slide, 0) << "the office edits no slide";
  const int before = Road().office.PictureCount(slide);
  const std::optional<SDrawnBox> drawn = Road().office.DrawnSlide();
  ASSERT_TRUE(drawn) << "the office tells no place of its slide";
  const SWindowBox officeWindow = Desk().BoxOf(drawn->window);
  const int toX = officeWindow.x + drawn->x + drawn->width / 2;
  const int toY = officeWindow.y + drawn->y + drawn->height / 2;
  ASSERT_NO_FATAL_FAILURE(DragCard(card.x + card.width / 2, card.y, toX, toY, "cloud-picture-dragged"));
  ASSERT_TRUE(Desk().WaitUntil([&] { return Road().office.PictureCount(slide) > before; }, kOfficeAnswer))
      << "the office's slide " << slide << " gained no picture";
  ASSERT_NO_FATAL_FAILURE(ExpectTheDroppedPictureCentredAndKeepTheDeck(slide, *drawn, toX, toY));
  // The office's view draws the cloud's picture itself where she let it go.
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().ColourAt(toX, toY) == kCloudPicture; }, kStep))
      << "the slide shows " << std::hex << Desk().ColourAt(toX, toY) << " where the picture was dropped";
  Desk().Screenshot("cloud-picture-on-the-slide");
}

// The cloud source's subject-tool row, the last of its category rows; its page in the side panel ends in a 40-high
// row with the see-more in green (Skins/RightBar/Explorer/ResourceExplorer.xml). The subject-tool browser over the
// frame: a 48-high head with its close last, 12 from the right, a 56-high row of subject options, then the page's
// cards on its grey, each 250x173 on a screen 1920 wide, 16 apart in three columns (Skins/Preview).
constexpr int kCloudSubjectToolRow = 8;
constexpr uint32_t kSeeMoreText = 0x6B8F2F;
constexpr int kSeeMoreRow = 40;
constexpr int kToolBrowserHead = 48 + 56;
constexpr int kToolBrowserCloseFromRight = 12 + 15;
constexpr int kToolBrowserCloseMiddle = 9 + 15;
constexpr uint32_t kToolBrowserPage = 0xF2F2F2;
constexpr int kToolCardWidth = 250;
constexpr int kToolCardHeight = 173;
constexpr int kToolCardGap = 16;
// A card shows its picture and title band inside its cell's inset, the page's grey around them
// (resource/card/item_components.cpp).
constexpr int kToolCardFrameInset = 2;

// The runs across the row of the area that are not the browser's page colour, at least `minWidth` wide.
std::vector<SWindowBox> CardRunsAt(const std::vector<uint32_t>& colours, const SWindowBox& area, int y, int minWidth) {
  std::vector<SWindowBox> runs;
  for (int x = 0; x < area.width;) {
    if (colours[static_cast<size_t>(y) * area.width + x] == kToolBrowserPage) {
      ++x;
      continue;
    }
    const int from = x;
    while (x < area.width && colours[static_cast<size_t>(y) * area.width + x] != kToolBrowserPage) ++x;
    if (x - from >= minWidth) runs.push_back(SWindowBox{area.x + from, area.y + y, x - from, 1});
  }
  return runs;
}

// The tops of the rows of cards the browser's page shows, from the top: the first pixel row of each band of rows
// where a card shows, with the first row's cards as runs.
std::vector<int> CardRowTops(const SWindowBox& area, std::vector<SWindowBox>& firstRow) {
  const std::vector<uint32_t> colours = g_road->desk->ColoursIn(area);
  std::vector<int> tops;
  bool inCards = false;
  for (int y = 0; y < area.height; ++y) {
    const std::vector<SWindowBox> runs = CardRunsAt(colours, area, y, kToolCardWidth / 2);
    if (!runs.empty() && !inCards) {
      tops.push_back(area.y + y);
      if (tops.size() == 1) firstRow = CardRunsAt(colours, area, std::min(y + 20, area.height - 1), kToolCardWidth / 2);
    }
    inCards = !runs.empty() || (inCards && !CardRunsAt(colours, area, y, 8).empty());
  }
  return tops;
}

// The cloud's subject-tool row opens its page in the side panel, whose see-more brings the subject-tool browser over
// the frame: the browser's window once viewable.
void OpenTheSubjectToolBrowser(const SWindowBox& frame, const SWindowBox& bar, Window& browser) {
  const int rowY = bar.y + kListBarRow + kCloudSubjectToolRow * kCloudRow + kCloudRow / 2;
  SWindowBox panel{};
  SWindowBox seeMore{};
  ASSERT_TRUE(ClickTheCloudRowUntil(bar, kCloudSubjectToolRow, [&] {
    panel = g_road->desk->BoxOf(g_road->desk->WindowAt(bar.x - 60, frame.y + frame.height / 2));
    if (panel.width < 200 || panel.x + panel.width > bar.x + 4) return false;
    seeMore = SWindowBox{panel.x, panel.y + panel.height - kSeeMoreRow - 4, panel.width, kSeeMoreRow};
    return ShowsTextOf(kSeeMoreText, seeMore);
  })) << "the subject-tool row opened no page with its see-more; at the row: "
               << g_road->desk->DescribeWindowsAt(bar.x + kListBarWidth / 2, rowY);
  g_road->desk->Screenshot("subject-tool-page");
  g_road->desk->ClickAt(seeMore.x + seeMore.width / 2, seeMore.y + seeMore.height / 2);
  ASSERT_TRUE(g_road->desk->WaitUntil([&] {
    browser = g_road->desk->WaitForWindow("NormalEditStateWindow", milliseconds(200));
    return browser != None && g_road->desk->Viewable(browser);
  }, kWindow)) << "the see-more brought no browser; at the see-more: "
               << g_road->desk->DescribeWindowsAt(seeMore.x + seeMore.width / 2, seeMore.y + seeMore.height / 2);
}

// The browser's close puts it away and leaves the frame with its list bar at its right.
void CloseTheSubjectToolBrowser(const SWindowBox& frame, Window browser) {
  const SWindowBox box = g_road->desk->BoxOf(browser);
  g_road->desk->ClickAt(box.x + box.width - kToolBrowserCloseFromRight, box.y + kToolBrowserCloseMiddle);
  EXPECT_TRUE(g_road->desk->WaitUntil([&] { return !g_road->desk->Viewable(browser); }, kStep))
      << "the browser stayed after its close";
  const Window bar = g_road->desk->WindowAt(frame.x + frame.width - kListBarWidth / 2, frame.y + frame.height / 2);
  EXPECT_LT(g_road->desk->BoxOf(bar).width, 2 * kListBarWidth) << "the list bar left the frame's right";
}

// With her chapter chosen, the teacher opens the cloud's subject-tool row and asks its page for more: the
// subject-tool browser comes over the frame with the catalogue's tools as cards at their own size, three to a row
// and 16 apart; its close puts it away and leaves the frame with its list bar.
TEST_F(TeacherRoad, Step10e_TheSubjectToolRowsSeeMoreLaysTheBrowserOverTheFrameWithItsCardsAtTheirSize) {
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  const SWindowBox bar = Desk().BoxOf(Desk().WindowAt(frame.x + frame.width - kListBarWidth / 2, frame.y + frame.height / 2));
  Window browser = None;
  ASSERT_NO_FATAL_FAILURE(OpenTheSubjectToolBrowser(frame, bar, browser));
  const SWindowBox box = Desk().BoxOf(browser);
  // Over the frame's presentation area, from its left edge under its title bar, left of the side panel's list bar.
  EXPECT_TRUE(std::abs(box.x - frame.x) <= 8 && box.y > frame.y && box.x + box.width <= bar.x &&
              box.width > frame.width / 2)
      << "the browser does not lie over the frame: " << box.x << "," << box.y << " " << box.width << "x" << box.height
      << " over " << frame.x << "," << frame.y << " " << frame.width << "x" << frame.height << ", the list bar at "
      << bar.x;
  // The page's cards once they have come: the first row's across, the row under it one card and a gap lower.
  const SWindowBox page{box.x, box.y + kToolBrowserHead, box.width, box.height - kToolBrowserHead - kSeeMoreRow};
  std::vector<SWindowBox> cards;
  std::vector<int> tops;
  EXPECT_TRUE(Desk().WaitUntil([&] {
    tops = CardRowTops(page, cards);
    return cards.size() >= 3 && tops.size() >= 2;
  }, kStep)) << "the browser shows " << cards.size() << " cards in its first row and " << tops.size() << " rows";
  Desk().Screenshot("subject-tool-browser");
  for (size_t i = 0; i < cards.size(); ++i) {
    EXPECT_EQ(cards[i].width, kToolCardWidth - 2 * kToolCardFrameInset) << "card " << i << " at " << cards[i].x;
    if (i > 0) {
      EXPECT_EQ(cards[i].x - cards[i - 1].x, kToolCardWidth + kToolCardGap) << "card " << i;
    }
  }
  if (tops.size() >= 2) {
    EXPECT_EQ(tops[1] - tops[0], kToolCardHeight + kToolCardGap) << "the second row of cards";
  }
  if (!cards.empty()) {
    // The columns stand in the middle of the page.
    const int left = cards.front().x - kToolCardFrameInset - page.x;
    const int right = page.x + page.width - (cards.back().x + cards.back().width + kToolCardFrameInset);
    EXPECT_LE(std::abs(left - right), 2) << "the cards stand " << left << " from the left and " << right << " from the right";
  }
  CloseTheSubjectToolBrowser(frame, browser);
}

// The entry's list window, 226 wide, left of the side panel's page (Skins/RightBar/Explorer/ItemExplorer.xml): the
// side panel's 40-high head with its close, over the list of cards on its grey.
constexpr int kListWindowWidth = 226;
constexpr int kListWindowHead = 2 * kPanelTopMiddle;
constexpr uint32_t kListWindowGrey = 0xF4F5F7;
constexpr int kListWindowCardWidth = 150;
constexpr int kListWindowEdge = 16;
constexpr const char* kCoursewareObjectList = "/v0.6/coursewareobjects/actions/query";

// The widest run across one row of the area that is not the list window's grey: a card where the list has one.
int WidestCardRun(const SWindowBox& area) {
  const std::vector<uint32_t> colours = g_road->desk->ColoursIn(area);
  int widest = 0;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width;) {
      const int from = x;
      while (x < area.width && colours[static_cast<size_t>(y) * area.width + x] != kListWindowGrey) ++x;
      widest = std::max(widest, x - from);
      ++x;
    }
  }
  return widest;
}

// The lists of the chosen chapter's new words the platform was asked for, counts apart.
size_t ChapterWordListsAsked() {
  size_t asked = 0;
  for (const cloudsim::RecordedRequest& request : g_road->cloud.RequestsTo(kCoursewareObjectList)) {
    asked += request.Query("category").find("$RT0303") != std::string::npos &&
             request.Query("relation").find(kChosenChapter) != std::string::npos && request.Query("limit") != "(0,1)";
  }
  return asked;
}

// On the browser's "all" page the new-word entry (生词卡, its picture red) opens the list of her chapter's new
// words: the program asks the platform for the chosen chapter's new words and the list window comes left of the side
// panel's page with the chapter's word as cards. Its close puts it away, the browser's close the browser; the deck
// stays as it was.
TEST_F(TeacherRoad, Step10f_TheSubjectToolBrowsersNewWordEntryListsTheChaptersNewWordsAndItsCloseEndsIt) {
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  const SWindowBox bar = Desk().BoxOf(Desk().WindowAt(frame.x + frame.width - kListBarWidth / 2, frame.y + frame.height / 2));
  const int slides = Road().office.SlideCount();
  Window browser = None;
  ASSERT_NO_FATAL_FAILURE(OpenTheSubjectToolBrowser(frame, bar, browser));
  const SWindowBox panel = Desk().BoxOf(Desk().WindowAt(bar.x - 60, frame.y + frame.height / 2));
  const SWindowBox box = Desk().BoxOf(browser);
  const SWindowBox page{box.x, box.y + kToolBrowserHead, box.width, box.height - kToolBrowserHead - kSeeMoreRow};
  SWindowBox entry{};
  EXPECT_TRUE(Desk().WaitUntil([&] {
    entry = Desk().LongestRunOf(kNewWordIcon, page);
    return entry.width >= kToolCardWidth / 2;
  }, kStep)) << "the browser's page shows no new-word entry; its longest red run is " << entry.width << " wide";
  if (entry.width >= kToolCardWidth / 2) {
    const int listX = panel.x - kListWindowWidth / 2;
    const int listY = panel.y + panel.height / 2;
    SWindowBox shown{};
    const auto listShown = [&] {
      shown = Desk().BoxOf(Desk().WindowAt(listX, listY));
      return shown.width == kListWindowWidth && std::abs(shown.x + shown.width - panel.x) <= 4;
    };
    EXPECT_FALSE(listShown()) << "a list window lies left of the page before the entry's click";
    const size_t asked = ChapterWordListsAsked();
    Desk().ClickAt(entry.x + entry.width / 2, entry.y);
    EXPECT_TRUE(Desk().WaitUntil(listShown, kWindow)) << "the entry's click brought no list window left of the page at " << panel.x << "; there: "
                 << Desk().DescribeWindowsAt(listX, listY) << " " << shown.x << "," << shown.y << " " << shown.width
                 << "x" << shown.height;
    EXPECT_GT(ChapterWordListsAsked(), asked) << "the entry did not ask the platform for the chosen chapter's new words";
    if (shown.width == kListWindowWidth) {
      // Inside its edges: the browser may lie over its left one and its bottom is drawn as a line.
      const SWindowBox cards{shown.x + kListWindowEdge, shown.y + kListWindowHead, shown.width - 2 * kListWindowEdge,
                             shown.height - kListWindowHead - kListWindowEdge};
      // The list's page slides in: the cards count once they have stayed where they are.
      int widest = 0;
      std::vector<uint32_t> seenCards;
      auto cardsSeenAt = std::chrono::steady_clock::now();
      EXPECT_TRUE(Desk().WaitUntil([&] {
        std::vector<uint32_t> now = Desk().ColoursIn(cards);
        if (now != seenCards) {
          seenCards = std::move(now);
          cardsSeenAt = std::chrono::steady_clock::now();
          return false;
        }
        widest = WidestCardRun(cards);
        return widest >= kListWindowCardWidth && std::chrono::steady_clock::now() - cardsSeenAt >= kCardLook;
      }, kStep)) << "the list window shows no card of the chapter's word at rest; its widest run is " << widest;
      Desk().Screenshot("new-word-list");
      const Window list = Desk().WindowAt(listX, listY);
      Desk().ClickAt(shown.x + shown.width - kPanelCloseFromRight, shown.y + kPanelTopMiddle);
      EXPECT_TRUE(Desk().WaitUntil([&] { return !Desk().Viewable(list); }, kStep))
          << "the list window stayed after its close";
    }
  }
  // The frame lays its panes out anew as the list window comes and goes and places the browser over them again:
  // its close is clicked once the browser has stayed put.
  SWindowBox seen = Desk().BoxOf(browser);
  auto seenAt = std::chrono::steady_clock::now();
  EXPECT_TRUE(Desk().WaitUntil([&] {
    const SWindowBox now = Desk().BoxOf(browser);
    if (!SameBox(now, seen)) {
      seen = now;
      seenAt = std::chrono::steady_clock::now();
      return false;
    }
    return std::chrono::steady_clock::now() - seenAt >= kCardLook;
  }, kStep)) << "the browser did not come to rest; last at " << seen.x << "," << seen.y;
  CloseTheSubjectToolBrowser(frame, browser);
  EXPECT_EQ(Road().office.SlideCount(), slides) << "the entry changed the deck";
}

// The chapter's courseware row opens the courseware page; its second tab lists the book's e-book with the
// chapter's first page as its picture. Dragged onto the slide, the e-book puts the chapter's pages into the deck as
// slides of their own after the one she is on; she keeps the deck.
TEST_F(TeacherRoad, Step10g_TheChaptersEBookDraggedFromTheCoursewarePageOntoTheSlidePutsTheChaptersPagesIntoTheDeck) {
  const SWindowBox frame = Desk().BoxOf(Road().frame);
  const SWindowBox bar = Desk().BoxOf(Desk().WindowAt(frame.x + frame.width - kListBarWidth / 2, frame.y + frame.height / 2));
  const int rowY = bar.y + kListBarRow + kCloudCoursewareRow * kCloudRow + kCloudRow / 2;
  // The courseware page comes with its first tab, the courseware, chosen; it counts once the tab has stayed put.
  SWindowBox tab{};
  SWindowBox seenTab{};
  auto seenAt = std::chrono::steady_clock::now();
  ASSERT_TRUE(ClickTheCloudRowUntil(bar, kCloudCoursewareRow, [&] {
    const SWindowBox page = ShownAssetPage(frame, bar, tab);
    if (page.width == 0 || !SameBox(tab, seenTab)) {
      seenTab = tab;
      seenAt = std::chrono::steady_clock::now();
      return false;
    }
    return std::chrono::steady_clock::now() - seenAt >= kCardLook;
  })) << "the courseware row opened no page with a tab chosen; at the row: "
               << Desk().DescribeWindowsAt(bar.x + kListBarWidth / 2, rowY);
  Desk().Screenshot("courseware-page");
  const SWindowBox coursewareTab = tab;
  // The e-books' tab stands right of the courseware's.
  SWindowBox cover{};
  SWindowBox seenCover{};
  ASSERT_TRUE(Desk().WaitUntil([&] {
    Desk().ClickAt(coursewareTab.x + coursewareTab.width + coursewareTab.width / 2, coursewareTab.y + 4);
    return Desk().WaitUntil([&] {
      const SWindowBox page = ShownAssetPage(frame, bar, tab);
      cover = Desk().LongestRunOf(kCloudPicture, page);
      if (page.width == 0 || tab.x <= coursewareTab.x || cover.width < 100 || cover.y <= tab.y ||
          !SameBox(cover, seenCover)) {
        seenCover = cover;
        seenAt = std::chrono::steady_clock::now();
        return false;
      }
      return std::chrono::steady_clock::now() - seenAt >= kCardLook;
    }, seconds(3));
  }, kWindow)) << "the e-books' tab shows no e-book with its picture; a tab run at " << tab.x << " (the courseware's at "
               << coursewareTab.x << "), a picture run of " << cover.width;
  Desk().Screenshot("ebook-tab");
  const std::vector<cloudsim::RecordedRequest> asked = Road().cloud.RequestsTo(kEBookQuery);
  EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](const cloudsim::RecordedRequest& request) {
    return request.Query("relation").find(cloudsim::ResourceListsModule::kBook) != std::string::npos;
  })) << "the page did not ask the platform for the e-books of the chapter's book";
  const int slide = Road().office.EditedSlide();
  ASSERT_GT(slide, 0) << "the office edits no slide";
  const int before = Road().office.SlideCount();
  // The pictures of each slide of the deck, as the office tells them.
  const auto picturesBySlide = [] {
    std::vector<int> pictures;
    for (int s = 1; s <= Road().office.SlideCount(); ++s) pictures.push_back(Road().office.PictureCount(s));
    return pictures;
  };
  const std::vector<int> picturesBefore = picturesBySlide();
  const std::optional<SDrawnBox> drawn = Road().office.DrawnSlide();
  ASSERT_TRUE(drawn) << "the office tells no place of its slide";
  const SWindowBox officeWindow = Desk().BoxOf(drawn->window);
  const int toX = officeWindow.x + drawn->x + drawn->width / 2;
  const int toY = officeWindow.y + drawn->y + drawn->height / 2;
  ASSERT_NO_FATAL_FAILURE(DragCard(cover.x + cover.width / 2, cover.y + 10, toX, toY, "ebook-dragged"));
  // The placeholder goes and each page comes on a slide of its own, one picture each; the slides she had keep theirs.
  std::vector<int> pictures;
  ASSERT_TRUE(Desk().WaitUntil([&] {
    pictures = picturesBySlide();
    if (static_cast<int>(pictures.size()) != before + kEBookPages) return false;
    std::vector<int> expected = picturesBefore;
    expected.insert(expected.begin() + slide, kEBookPages, 1);
    return pictures == expected;
  }, kOfficeAnswer)) << "after the e-book's drop on slide " << slide << " the deck has " << pictures.size()
                     << " slides, " << before << " before it; pictures by slide: " << ::testing::PrintToString(pictures)
                     << ", before: " << ::testing::PrintToString(picturesBefore);
  Desk().Screenshot("ebook-pages-in-the-deck");
  ClickIntoTheSlide();
  SaveTheDeckWithTheSaveKey();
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
