// The next lesson's preparation: the help menu, a slide added, the chapter's rows, pages and e-book
// from the cloud, the subject tools' browser, and the close through the window manager.
#include "tests/road/teacher_road.h"

namespace orva::test::road {
namespace {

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
  SWindowBox column{};
  ASSERT_NO_FATAL_FAILURE(OpenTheGuideFromTheListBar(bar, column));
  // The course lists: the first grade comes chosen with its subjects open; each choice opens the level below it.
  const SWindowBox courses{column.x, column.y + kGuideTopRows, column.width, kGuidePagesHeight};
  for (const char* level : {"subject", "edition", "book"}) {
    SWindowBox box{};
    ASSERT_NO_FATAL_FAILURE(AwaitTheNextGuideLevel(courses, level, box));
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
  // The guide says she is done and goes.
  ASSERT_NO_FATAL_FAILURE(CreateTheCourseFromTheGuide(column, "chapter"));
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
