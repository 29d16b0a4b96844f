// The deck: opened from the file manager and the caption, the download manager, and the side panel's
// pictures, coursewares and questions put on its slide.
#include "tests/road/teacher_road.h"

namespace orva::test::road {
namespace {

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

}  // namespace
}  // namespace orva::test::road
