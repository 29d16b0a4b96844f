// The teacher's road through the real program: Orvashow from the run folder on
// a display of its own under a real window manager, the office suite as its
// host, every input a teacher's mouse click or key press through XTest. The
// steps run in order on one running program, each leaving a screenshot in the
// output folder and checking what the program or the office itself reports;
// a step after one whose assertion stopped it is skipped, as the road is
// broken there. A later capability adds its step in the teacher's order.
//
// The road is one program; its steps stand in one file per stage of the
// lesson, linked in the road's order (road.cmake): its start, the deck, the
// show, the saved and signed-in deck, the bar's tools over the show, and the
// preparation of the next lesson. This header holds what they share: the
// screen's measures and the fixture that walks the program.
#pragma once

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
inline std::vector<std::pair<std::string, Json::Value>> PlugInCalls(const fs::path& records) {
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
inline std::string ReadQrAddress(const fs::path& picture) {
  const ChildResult read = RunChild("/usr/bin/zbarimg", {"--raw", "-q", picture.string()});
  const size_t address = read.output.rfind("http://");
  if (read.exitCode != 0 || address == std::string::npos) return "";
  return read.output.substr(address, read.output.find_first_of("\r\n", address) - address);
}

inline void ChooseInTheFileDialog(const fs::path& file) {
  std::ofstream(g_road->world / "dialog" / "choice", std::ios::trunc) << file.string();
}

inline std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The program's list of the teacher's local files, as it keeps it.
inline std::string LocalFileList(const fs::path& home) {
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

}  // namespace orva::test::road
