// The start: the frame and its title, the course guide, the side panel out of reach and back, a local
// video, a name typed through the input method, and the cloud's search.
#include "tests/road/teacher_road.h"

namespace orva::test::road {
namespace {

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

}  // namespace
}  // namespace orva::test::road
