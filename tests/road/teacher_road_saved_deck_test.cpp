// The saved deck: a title typed and saved, the teacher signed in with her deck kept in the cloud, and a
// cut-short open refused.
#include "tests/road/teacher_road.h"

namespace orva::test::road {
namespace {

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

}  // namespace
}  // namespace orva::test::road
