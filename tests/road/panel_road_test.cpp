// The side panel's road: the teacher works the cloud's cards in the side panel
// of the real program, with the office as its host, on the road's world. She
// chooses her chapter's section, whose pictures (640x400 and 480x360) she
// inserts by a card's button and by a drag, looks at them large, and reads
// the download manager, tries the caption's insert menu and local
// preparation button and closes a courseware's page list, after which her keys
// are the slide's again, and finds a picture of her own by the panel's search;
// each step leaves its screenshots and checks what the office itself holds.
// ORVA_ROAD_LANGUAGE chooses the program's language (the settings' language
// index, 0 Chinese, 1 English).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <X11/keysym.h>

#include "tests/road/guide_screen.h"
#include "tests/road/road_world.h"
#include "tests/support/cloudsim/catalogue_files.h"

namespace orva::test::road {
namespace {

using std::chrono::seconds;

// Long enough for a page that is still sliding in to show where it comes to rest.
constexpr milliseconds kSettled{500};
// The side panel's retry button (Skins/RightBar/Explorer/ResourceExplorer.xml), 100 pixels wide.
constexpr uint32_t kRetryButton = 0x6B8F2F;
// A courseware card of the side panel shows its title on this band across its picture.
constexpr uint32_t kCoursewareCardBand = 0x18447D;
// The list bar at the frame's right (Skins/RightBar/RightBar.xml): 100 wide, its source headers 36 high, the cloud's
// first, open over its chapter row; once a chapter is chosen its category rows follow, 44 high, with the chapter's
// count in blue under each name: courseware first, then multimedia.
constexpr int kCloudRow = 44;
constexpr int kCloudMultimediaRow = 1;
// The side panel's page lies left of the list bar: probed this far left of it.
constexpr int kPanelProbeFromBar = 60;
// The multimedia page's first tab, the pictures, in the strip's selected green (Skins/RightBar/Explorer); the
// road's cloud serves its pictures in one grey.
constexpr uint32_t kSelectedAssetTab = 0x6B8F2F;
constexpr int kAssetTabMinWidth = 30;
constexpr uint32_t kCloudPicture = 0x808080;
// A picture card's tool bar over the foot of its picture, its insert button left, its preview button right.
constexpr int kCardToolbarHeight = 30;
constexpr int kCardPictureHeight = 150;
// The first section's pictures, in the catalogue's order (tests/support/cloudsim/catalogue_files.h).
constexpr cloudsim::SPictureSize kWidePicture = cloudsim::kCataloguePictureSizes[0];
constexpr cloudsim::SPictureSize kSquarerPicture = cloudsim::kCataloguePictureSizes[1];

// The first chapter-wide option of the guide's page, once the page has come to rest: marked (a chapter with
// sections) or not (a section, or a chapter without them).
std::optional<SWindowBox> SettledChapterOption(const SWindowBox& courses, bool marked) {
  SWindowBox found{};
  SWindowBox seen{};
  auto seenAt = std::chrono::steady_clock::now();
  const bool settled = g_road->desk->WaitUntil([&] {
    SWindowBox first{};
    for (const SGuideOption& option : GuideOptionsIn(courses, kGuideChapterMinWidth, kGuideColumnWidth)) {
      if (option.marked == marked && first.width == 0) first = option.box;
    }
    if (first.width == 0 || !SameBox(first, seen)) {
      seen = first;
      seenAt = std::chrono::steady_clock::now();
      return false;
    }
    found = first;
    return std::chrono::steady_clock::now() - seenAt >= kSettled;
  }, kWindow);
  if (!settled) return std::nullopt;
  return found;
}

// Long enough for a menu to come after a right click.
constexpr milliseconds kMenuAbsent{1500};

// The longest row of light pixels in the area: the button's white text has no stroke this long.
constexpr int kStruckLine = 20;
int LongestLightRun(const SWindowBox& area) {
  const std::vector<uint32_t> colours = g_road->desk->ColoursIn(area);
  const auto light = [](uint32_t c) { return ((c >> 16) & 0xFF) > 0x70 && ((c >> 8) & 0xFF) > 0x70 && (c & 0xFF) > 0x70; };
  int longest = 0;
  for (int y = 0; y < area.height; ++y) {
    int run = 0;
    for (int x = 0; x < area.width; ++x) {
      run = light(colours[static_cast<size_t>(y) * area.width + x]) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

class PanelRoad : public RoadWorld {
 protected:
  static void SetUpTestSuite() {
    RoadWorld::SetUpTestSuite();
    ChooseTheLanguageAndMapTheControls();
  }
  static SWindowBox Frame() { return Desk().BoxOf(Road().frame); }
  static SWindowBox ListBar() {
    const SWindowBox frame = Frame();
    return Desk().BoxOf(Desk().WindowAt(frame.x + frame.width - kListBarWidth / 2, frame.y + frame.height / 2));
  }
  // The side panel's page that shows an asset tab chosen, left of the list bar (the panel widens for the asset
  // pages): the panel's window, and the tab's run; empty when none shows.
  static SWindowBox ShownAssetPage(SWindowBox& tab) {
    const SWindowBox frame = Frame();
    const SWindowBox bar = ListBar();
    const SWindowBox left{frame.x + frame.width / 2, frame.y, bar.x - frame.x - frame.width / 2, frame.height};
    tab = Desk().LongestRunOf(kSelectedAssetTab, left);
    if (tab.width < kAssetTabMinWidth) return {};
    return Desk().BoxOf(Desk().WindowAt(tab.x, tab.y));
  }
  // Clicks the cloud's category row until its page shows: a click the bar takes while still settling is given again.
  static bool ClickTheCloudRowUntil(int row, const std::function<bool()>& shown) {
    const SWindowBox bar = ListBar();
    const int rowY = bar.y + kListBarRow + row * kCloudRow + kCloudRow / 2;
    return Desk().WaitUntil([&] {
      Desk().ClickAt(bar.x + kListBarWidth / 2, rowY);
      return Desk().WaitUntil(shown, seconds(3));
    }, kWindow);
  }
};

TEST_F(PanelRoad, Step01_TheLessonOpensAndThePanelsRetryListsTheCoursewareCards) {
  ASSERT_NO_FATAL_FAILURE(StartAnewWithTheLesson());
  SWindowBox frame{};
  SWindowBox retry{};
  ASSERT_TRUE(Desk().WaitUntil([&] {
    frame = Frame();
    retry = Desk().LongestRunOf(kRetryButton, frame);
    return retry.width >= 90;
  }, kWindow)) << "the side panel shows no retry";
  Desk().ClickAt(retry.x + retry.width / 2, retry.y);
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().LongestRunOf(kCoursewareCardBand, frame).width >= 150; }, kStep))
      << "the panel shows no courseware cards in its retry's place";
  Desk().Screenshot("courseware-cards");
  // An interactive courseware's card shows its kind's stand-in picture under its tool bar: the kind's mark lies
  // clear of the bar, so no light line runs through the button's text, as if it were struck through.
  const SWindowBox band = Desk().LongestRunOf(kCoursewareCardBand, frame);
  int top = band.y;
  int bottom = band.y;
  while (band.y - top < kCardToolbarHeight && Desk().ColourAt(band.x + 2, top - 1) == kCoursewareCardBand) --top;
  while (bottom - band.y < kCardToolbarHeight && Desk().ColourAt(band.x + 2, bottom + 1) == kCoursewareCardBand) ++bottom;
  const SWindowBox bar{band.x + 4, top, band.width - 8, bottom - top + 1};
  EXPECT_LT(LongestLightRun(bar), kStruckLine) << "a light line runs through the card's tool bar, rows " << top - frame.y
                                               << " to " << bottom - frame.y << " of the frame";
  // A card of the resource platform has no menu: only the cards of her own cloud drive offer renaming and deleting.
  Desk().RightClickAt(band.x + band.width / 2, top - kCardToolbarHeight / 2);
  EXPECT_EQ(Desk().WaitForWindow("ItemMenu", kMenuAbsent), None) << "a platform courseware's card opened a menu";
}

// The teacher chooses her chapter where the list bar offers it: the guide's first grade's subject, edition and book,
// the book's first chapter and its section; the cloud's rows then show the section's counts.
TEST_F(PanelRoad, Step02_TheListBarsChapterChoiceTakesTheFirstChaptersSection) {
  const SWindowBox bar = ListBar();
  ASSERT_LT(bar.width, 2 * kListBarWidth) << "no list bar at the frame's right";
  SWindowBox column{};
  ASSERT_NO_FATAL_FAILURE(OpenTheGuideFromTheListBar(bar, column));
  const SWindowBox courses{column.x, column.y + kGuideTopRows, column.width, kGuidePagesHeight};
  for (const char* level : {"subject", "edition", "book"}) {
    SWindowBox box{};
    ASSERT_NO_FATAL_FAILURE(AwaitTheNextGuideLevel(courses, level, box));
    Desk().ClickAt(box.x + box.width / 2, box.y + box.height / 2);
    ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().LongestRunOf(kGuideChosen, box).width >= box.width / 2; }, kStep))
        << "the " << level << " the teacher clicked was not chosen";
  }
  const std::optional<SWindowBox> chapter = SettledChapterOption(courses, true);
  ASSERT_TRUE(chapter) << "the guide lists no chapter with sections";
  Desk().ClickAt(chapter->x + chapter->width / 2, chapter->y + chapter->height / 2);
  // The chapter's sections slide in where its chapters were, none of them marked.
  ASSERT_TRUE(Desk().WaitUntil([&] {
    for (const SGuideOption& option : GuideOptionsIn(courses, kGuideChapterMinWidth, kGuideColumnWidth)) {
      if (option.marked) return false;
    }
    return true;
  }, kWindow)) << "the chapter's sections did not come";
  const std::optional<SWindowBox> section = SettledChapterOption(courses, false);
  ASSERT_TRUE(section) << "the chapter lists no section";
  Desk().ClickAt(section->x + section->width / 2, section->y + section->height / 2);
  ASSERT_NO_FATAL_FAILURE(CreateTheCourseFromTheGuide(column, "section"));
  const SWindowBox countLine{bar.x, bar.y + kListBarRow + kCloudMultimediaRow * kCloudRow + kCloudRow / 2,
                             kListBarWidth, kCloudRow / 2};
  EXPECT_TRUE(Desk().WaitUntil([&] { return ShowsTextOf(kChapterCount, countLine); }, kWindow))
      << "the cloud's multimedia row shows no count of the section";
  // The panel lists the section's coursewares anew: the searched one's first page, fetched for the list before,
  // comes from the cache this time and takes its card's loading layer away.
  const bool thumbnail = Desk().WaitUntil([&] {
    const SWindowBox panel = Desk().BoxOf(Desk().WindowAt(bar.x - kPanelProbeFromBar, Frame().y + Frame().height / 2));
    return panel.x + panel.width <= bar.x + 4 && Desk().LongestRunOf(kCloudPicture, panel).width >= 150;
  }, kWindow);
  Desk().Screenshot("section-rows");
  EXPECT_TRUE(thumbnail) << "no courseware card of the section shows its first page";
}

// The section's multimedia row opens its asset page with its pictures' tab and their cards.
TEST_F(PanelRoad, Step03_TheSectionsMultimediaRowShowsItsPictureCards) {
  SWindowBox tab{};
  SWindowBox picture{};
  SWindowBox seenPicture{};
  auto seenAt = std::chrono::steady_clock::now();
  ASSERT_TRUE(ClickTheCloudRowUntil(kCloudMultimediaRow, [&] {
    const SWindowBox page = ShownAssetPage(tab);
    picture = Desk().LongestRunOf(kCloudPicture, page);
    if (page.width == 0 || picture.width < 100 || picture.y <= tab.y || !SameBox(picture, seenPicture)) {
      seenPicture = picture;
      seenAt = std::chrono::steady_clock::now();
      return false;
    }
    return std::chrono::steady_clock::now() - seenAt >= kSettled;
  })) << "the multimedia row opened no page with the section's pictures";
  Desk().Screenshot("multimedia-page");
}

// The picture's box as the office's inserts size it: a picture's pixels at the program's 720 dots reach the office
// at 280, taken as points (1.333333 to the pixel) in the slide's millimetres; the slide here is larger, so nothing
// is fitted to it. In 1/100 mm.
int InsertedHundredths(int pixels) { return static_cast<int>(pixels * 280 / 720 / 1.333333f * 100); }

// The office's slide holds the picture in the box of its own shape, in place of the placeholder that stood for it
// while it came: one picture more than before.
void ExpectThePictureInItsOwnShape(int slide, int before, cloudsim::SPictureSize size) {
  const int width = InsertedHundredths(size.width);
  const int height = InsertedHundredths(size.height);
  std::optional<SPictureOnSlide> picture;
  const bool shaped = g_road->desk->WaitUntil([&] {
    picture = g_road->office.TopmostPicture(slide);
    return picture && g_road->office.PictureCount(slide) > before && std::abs(picture->width - width) <= 2 &&
           std::abs(picture->height - height) <= 2;
  }, kOfficeAnswer);
  ASSERT_TRUE(picture) << "the office tells no picture on its slide";
  EXPECT_TRUE(shaped) << "the slide's picture is " << picture->width << " x " << picture->height
                      << " (1/100 mm), not the " << size.width << " x " << size.height << " picture's " << width
                      << " x " << height;
  EXPECT_GT(picture->slideWidth, width);
  EXPECT_GT(picture->slideHeight, height);
  EXPECT_EQ(g_road->office.PictureCount(slide), before + 1) << "the placeholder stayed beside the picture";
}

// The first card of the multimedia page's pictures (the catalogue's first, 640x400): where its picture shows, and
// the top of the tool bar over its foot.
// The save's shade passes over the frame for a moment: the card counts once the page shows again.
void FindThePictureCard(SWindowBox& picture, int& barTop) {
  CXDesk& desk = *g_road->desk;
  SWindowBox tab{};
  const bool shown = desk.WaitUntil([&] {
    const SWindowBox frame = desk.BoxOf(g_road->frame);
    const SWindowBox bar = desk.BoxOf(desk.WindowAt(frame.x + frame.width - kListBarWidth / 2, frame.y + frame.height / 2));
    const SWindowBox left{frame.x + frame.width / 2, frame.y, bar.x - frame.x - frame.width / 2, frame.height};
    tab = desk.LongestRunOf(kSelectedAssetTab, left);
    if (tab.width < kAssetTabMinWidth) return false;
    picture = desk.LongestRunOf(kCloudPicture, desk.BoxOf(desk.WindowAt(tab.x, tab.y)));
    return picture.width >= 100;
  }, kStep);
  ASSERT_TRUE(shown) << "the multimedia page shows no picture; a tab run of " << tab.width;
  barTop = picture.y;
  while (barTop < picture.y + kCardPictureHeight && desk.ColourAt(picture.x + 2, barTop) == kCloudPicture) ++barTop;
}

// The teacher inserts the 640x400 picture by its card's insert button: the office's slide shows it in its own
// shape, and she keeps the deck so.
TEST_F(PanelRoad, Step04_APictureInsertedByItsCardsButtonKeepsItsShapeOnTheSlide) {
  SWindowBox picture{};
  int barTop = 0;
  ASSERT_NO_FATAL_FAILURE(FindThePictureCard(picture, barTop));
  const int slide = Road().office.EditedSlide();
  ASSERT_GT(slide, 0) << "the office edits no slide";
  const int before = Road().office.PictureCount(slide);
  Desk().ClickAt(picture.x + picture.width / 4, barTop + kCardToolbarHeight / 2);
  ASSERT_NO_FATAL_FAILURE(ExpectThePictureInItsOwnShape(slide, before, kWidePicture));
  Desk().Screenshot("inserted-picture");
  ClickIntoTheSlide();
  Desk().PressKey(XK_s, XK_Control_L);
  EXPECT_TRUE(Desk().WaitUntil([] { return !Road().office.Modified(); }, kOfficeAnswer)) << "the deck was not saved";
  ASSERT_NO_FATAL_FAILURE(ExpectThePictureInItsOwnShape(slide, before, kWidePicture));
}

// She drags the 480x360 picture's card onto the slide: it lands in its own shape too.
TEST_F(PanelRoad, Step05_APictureDraggedOntoTheSlideKeepsItsShape) {
  SWindowBox first{};
  int barTop = 0;
  ASSERT_NO_FATAL_FAILURE(FindThePictureCard(first, barTop));
  // The second card stands right of the first, on the same row.
  const SWindowBox row{first.x + first.width + 4, first.y, Frame().x + Frame().width - first.x - first.width - 4, 1};
  const SWindowBox second = Desk().LongestRunOf(kCloudPicture, row);
  ASSERT_GE(second.width, 100) << "the page shows no second picture beside the first";
  const int slide = Road().office.EditedSlide();
  const int before = Road().office.PictureCount(slide);
  const std::optional<SDrawnBox> drawn = Road().office.DrawnSlide();
  ASSERT_TRUE(drawn) << "the office tells no place of its slide";
  const SWindowBox officeWindow = Desk().BoxOf(drawn->window);
  const int toX = officeWindow.x + drawn->x + drawn->width / 3;
  const int toY = officeWindow.y + drawn->y + drawn->height * 2 / 3;
  ASSERT_NO_FATAL_FAILURE(DragCard(second.x + second.width / 2, second.y + 10, toX, toY, "picture-dragged"));
  ASSERT_NO_FATAL_FAILURE(ExpectThePictureInItsOwnShape(slide, before, kSquarerPicture));
  Desk().Screenshot("dragged-picture");
}

// The caption's download button, left of the window buttons, from the frame's right edge; the download manager's
// downloading tab shows its start-all button (Skins/DownloadMgr/main.xml, 88 wide in the manager's red) while it
// lists a download; the downloaded tab, second in its 44-high header right of its 130-wide first, lists each finished
// download with its kind's icon, a picture's in the picture tint (art/download.cmake).
constexpr int kDownloadButtonFromRight = 145;
constexpr uint32_t kStartAllButton = 0xB74425;
constexpr int kDownloadedTabX = 12 + 130 + 16 + 55;
constexpr int kManagerHeaderMiddle = 22;
constexpr uint32_t kPictureIcon = 0x3D8FD1;
constexpr int kEntryIconWidth = 30;

// The pictures the teacher took into the deck are downloads that ended: the download manager lists nothing as still
// downloading, and both as downloaded.
TEST_F(PanelRoad, Step06_TheDownloadManagerListsTheInsertedPicturesAsDownloaded) {
  const SWindowBox frame = Frame();
  Desk().ClickAt(frame.x + frame.width - kDownloadButtonFromRight, frame.y + kCaptionMiddle);
  const Window manager = Desk().WaitForWindow("CDownloadManagerUI", kWindow);
  ASSERT_NE(manager, None) << "no download manager came";
  const SWindowBox box = Desk().BoxOf(manager);
  Desk().Screenshot("download-manager-downloading");
  EXPECT_LT(Desk().LongestRunOf(kStartAllButton, box).width, 80) << "the manager lists downloads as still running";
  Desk().ClickAt(box.x + kDownloadedTabX, box.y + kManagerHeaderMiddle);
  // Each entry's icon, one below the other: the column near the icons' left edge, clear of their marks, shows one run
  // of the tint an icon.
  const auto icons = [&] {
    const SWindowBox widest = Desk().LongestRunOf(kPictureIcon, box);
    if (widest.width < kEntryIconWidth) return 0;
    const std::vector<uint32_t> column = Desk().ColoursIn(SWindowBox{widest.x + 3, box.y, 1, box.height});
    int count = 0;
    int run = 0;
    for (uint32_t colour : column) {
      run = colour == kPictureIcon ? run + 1 : 0;
      if (run == kEntryIconWidth) ++count;
    }
    return count;
  };
  EXPECT_TRUE(Desk().WaitUntil([&] { return icons() == 2; }, kStep))
      << "the downloaded tab lists " << icons() << " pictures, not the two inserted";
  Desk().Screenshot("download-manager-downloaded");
  Desk().ClickAt(frame.x + frame.width - kDownloadButtonFromRight, frame.y + kCaptionMiddle);
  EXPECT_TRUE(Desk().WaitForGone(manager, kStep)) << "the second click left the download manager on the screen";
}

// The picture preview, in the edit-state window over the frame (resource/preview): its page buttons 44 wide at its sides inside an inset
// of 12, its insert button in the preview's blue, its close at the end of its caption.
constexpr int kPreviewPageRightFromRight = 1 + 12 + 22;
constexpr uint32_t kPreviewInsertButton = 0x2D5FA8;
constexpr int kPreviewInsertMinWidth = 60;
constexpr int kPreviewCloseFromRight = 1 + 12 + 15;
constexpr int kPreviewCloseFromTop = 24;

// She looks at the first picture large through its card's preview button: the preview shows it at its own size; its
// next page shows the second picture, whose insert puts that picture on the slide in its own shape; its close puts
// the preview away and leaves the card's buttons as they were.
TEST_F(PanelRoad, Step07_ThePicturePreviewShowsThePicturesTurnsItsPagesAndInsertsThePageShown) {
  SWindowBox picture{};
  int barTop = 0;
  ASSERT_NO_FATAL_FAILURE(FindThePictureCard(picture, barTop));
  const int slide = Road().office.EditedSlide();
  const int before = Road().office.PictureCount(slide);
  const SWindowBox insertPlate{picture.x + 4, barTop + 3, 1, 1};
  const SWindowBox previewPlate{picture.x + picture.width - 5, barTop + 3, 1, 1};
  // A click the panel takes while the window before it still goes is given again.
  Window dialog = None;
  Desk().WaitUntil([&] {
    Desk().ClickAt(picture.x + picture.width * 3 / 4, barTop + kCardToolbarHeight / 2);
    dialog = Desk().WaitForWindow("SuperEditStateWindow", seconds(3));
    return dialog != None;
  }, kWindow);
  Desk().Screenshot("preview-asked");
  ASSERT_NE(dialog, None) << "the preview button opened no preview; at the button: "
                          << Desk().DescribeWindowsAt(picture.x + picture.width * 3 / 4, barTop + kCardToolbarHeight / 2);
  SWindowBox box{};
  const auto shownWidth = [&] {
    box = Desk().BoxOf(dialog);
    return Desk().LongestRunOf(kCloudPicture, box).width;
  };
  const bool first = Desk().WaitUntil([&] { return Desk().Viewable(dialog) && shownWidth() == kWidePicture.width; }, kStep);
  Desk().Screenshot("preview-first-picture");
  ASSERT_TRUE(first) << "the preview shows a picture run of " << shownWidth() << ", not the first picture at its width";
  Desk().ClickAt(box.x + box.width - kPreviewPageRightFromRight, box.y + box.height / 2);
  const bool second = Desk().WaitUntil([&] { return shownWidth() == kSquarerPicture.width; }, kStep);
  Desk().Screenshot("preview-second-picture");
  ASSERT_TRUE(second) << "the next page shows a picture run of " << shownWidth() << ", not the second picture";
  const SWindowBox insert = Desk().LongestRunOf(kPreviewInsertButton, box);
  ASSERT_GE(insert.width, kPreviewInsertMinWidth) << "the preview shows no insert button";
  Desk().ClickAt(insert.x + insert.width / 2, insert.y + 4);
  ASSERT_NO_FATAL_FAILURE(ExpectThePictureInItsOwnShape(slide, before, kSquarerPicture));
  Desk().ClickAt(box.x + box.width - kPreviewCloseFromRight, box.y + kPreviewCloseFromTop);
  EXPECT_TRUE(Desk().WaitForGone(dialog, kStep)) << "the preview's close left it open";
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().ColourAt(previewPlate.x, previewPlate.y) ==
                                            Desk().ColourAt(insertPlate.x, insertPlate.y); }, kStep))
      << "the card's preview button stays drawn as pressed after the preview";
  Desk().Screenshot("preview-closed");
}

// The caption's button of that id as the frame maps it, in the frame's pixels: its place follows the texts of the
// buttons before it, which differ by language.
std::optional<SMappedControl> CaptionButton(int id) {
  std::optional<SMappedControl> button;
  g_road->desk->WaitUntil([&] {
    for (const SMappedControl& control : MappedControlsOf("Orvashow")) {
      if (control.name == "caption_" + std::to_string(id)) button = control;
    }
    return button.has_value();
  }, kStep);
  return button;
}

// The caption's insert button (its fifth command button); its menu's entries, 40 high with a line between two under
// the menu's top edge, most used first: with nothing inserted from it yet, the picture's is the last. The entry under
// the mouse is drawn in the caption's blue (Skins/InsertWindow).
constexpr int kInsertButton = 14;
constexpr int kMenuEntryPitch = 41;
constexpr int kMenuEntryHeight = 40;
constexpr int kPictureEntryRow = 2;
constexpr uint32_t kMenuEntryHover = 0x2B7BE4;
// Long enough for the menu to be drawn as the click left it.
constexpr milliseconds kMenuLook{400};

// The caption's insert button opens its menu: its box once it has come, with the pointer parked over the slide so
// that no entry shows as hovered.
SWindowBox OpenTheInsertMenu(Window& menu) {
  CXDesk& desk = *g_road->desk;
  const SWindowBox frame = desk.BoxOf(g_road->frame);
  const std::optional<SMappedControl> button = CaptionButton(kInsertButton);
  if (!button) return {};
  desk.ClickAt(frame.x + button->box.x + button->box.width / 2, frame.y + button->box.y + button->box.height / 2);
  menu = desk.WaitForWindow("InsertWindow", kWindow);
  if (menu == None) return {};
  desk.MoveTo(frame.x + frame.width / 3, frame.y + frame.height / 2);
  SWindowBox box{};
  std::vector<uint32_t> seen;
  desk.WaitUntil([&] {
    box = desk.BoxOf(menu);
    const std::vector<uint32_t> now = desk.ColoursIn(box);
    const bool settled = !now.empty() && now == seen;
    seen = now;
    return settled && desk.LongestRunOf(kMenuEntryHover, box).width == 0;
  }, kStep);
  return box;
}

// The teacher opens the caption's insert menu and picks its picture entry: the entry stays drawn in the hover blue
// under her pointer until the file dialog takes the keyboard, which she cancels; opened again, the menu lists its
// entries as it did, nothing having been inserted from it.
TEST_F(PanelRoad, Step08_TheInsertMenusPictureEntryStaysDrawnAsPickedAndItsOrderHoldsAcrossOpenings) {
  Window menu = None;
  const SWindowBox box = OpenTheInsertMenu(menu);
  ASSERT_NE(menu, None) << "the caption's insert button opened no menu";
  const std::vector<uint32_t> firstLook = Desk().ColoursIn(box);
  Desk().Screenshot("insert-menu");
  const SWindowBox pictureRow{box.x + 2, box.y + 1 + kPictureEntryRow * kMenuEntryPitch, box.width - 4, kMenuEntryHeight};
  Desk().MoveTo(pictureRow.x + pictureRow.width / 2, pictureRow.y + pictureRow.height / 2);
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().LongestRunOf(kMenuEntryHover, pictureRow).width > pictureRow.width / 2; },
                               kStep)) << "the picture entry under the pointer is not drawn in the hover blue";
  Desk().ClickAt(pictureRow.x + pictureRow.width / 2, pictureRow.y + pictureRow.height / 2);
  // The entry counts while the teacher sees it: on a small screen the file dialog opens over the menu.
  const int rowX = pictureRow.x + pictureRow.width / 2;
  const int rowY = pictureRow.y + pictureRow.height / 2;
  const auto menuShowsTheRow = [&] {
    return Desk().Viewable(menu) && Desk().TopLevelOf(Desk().WindowAt(rowX, rowY)) == Desk().TopLevelOf(menu);
  };
  bool blank = false;
  const auto lookedAt = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - lookedAt < kMenuLook && menuShowsTheRow()) {
    const bool drawn = Desk().LongestRunOf(kMenuEntryHover, pictureRow).width >= pictureRow.width / 2;
    blank = blank || (!drawn && menuShowsTheRow());
  }
  Desk().Screenshot("insert-menu-picked");
  EXPECT_FALSE(blank) << "the picked picture entry went blank while the menu was open";
  const Window dialog = Desk().WaitForWindow("Zenity", kWindow);
  ASSERT_NE(dialog, None) << "the picture entry asked for no file";
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(dialog); }, kStep)) << "the file dialog has no keyboard";
  Desk().PressKey(XK_Escape);
  ASSERT_TRUE(Desk().WaitForGone(dialog, kWindow)) << "the file dialog stayed";
  EXPECT_TRUE(Desk().WaitForGone(menu, kStep)) << "the menu stayed after the file dialog took the keyboard";
  Window again = None;
  const SWindowBox reopened = OpenTheInsertMenu(again);
  ASSERT_NE(again, None) << "the caption's insert button opened no menu the second time";
  EXPECT_TRUE(SameBox(reopened, box)) << "the menu opened elsewhere the second time";
  EXPECT_TRUE(Desk().ColoursIn(reopened) == firstLook) << "the menu lists its entries otherwise the second time";
  Desk().Screenshot("insert-menu-again");
  Desk().PressKey(XK_Escape);
  ClickIntoTheSlide();
  EXPECT_TRUE(Desk().WaitForGone(again, kStep)) << "the menu stayed after a click into the slide";
}

// The caption's local preparation button (18), by the language index; the notice that the preparation pages are
// missing names their folder in every language.
constexpr const char* kLocalPrepareTexts[] = {"\xE6\x9C\xAC\xE5\x9C\xB0\xE5\xA4\x87\xE8\xAF\xBE", "Local prep"};  // 本地备课
constexpr int kLocalPrepareButton = 18;
constexpr const char* kPreparePagesFolder = "Package/nodejs/app";

// The caption's local preparation button says in the teacher's language that it prepares a lesson here, not that it
// saves to the cloud; the road's local question server has no preparation pages, so her click tells her so at once
// in a notice, and no empty window opens over a shade.
TEST_F(PanelRoad, Step09_TheCaptionsLocalPreparationButtonSaysWhatItDoesAndTellsWhyItsPagesCannotOpen) {
  const std::optional<SMappedControl> button = CaptionButton(kLocalPrepareButton);
  ASSERT_TRUE(button) << "the caption maps no local preparation button";
  EXPECT_EQ(button->text, kLocalPrepareTexts[RoadLanguageIndex()]);
  ClickInFrame(button->box.x + button->box.width / 2, button->box.y + button->box.height / 2);
  const Window toast = Desk().WaitForWindow("Toast", kStep);
  ASSERT_NE(toast, None) << "the click told the teacher nothing";
  // A notice of an earlier step may still be showing: the toast shows its texts one after the other.
  std::string notice;
  std::set<std::string> seen;
  EXPECT_TRUE(Desk().WaitUntil([&] {
    for (const SMappedControl& control : MappedControlsOf("Toast")) {
      seen.insert(control.text);
      if (control.text.find(kPreparePagesFolder) != std::string::npos) notice = control.text;
    }
    return !notice.empty();
  }, kWindow)) << "the notice says nothing of the missing preparation pages; it said: "
               << ::testing::PrintToString(seen);
  const SWindowBox shown = Desk().BoxOf(toast);
  // Shot once it has faded in: its dark plate shows at its left edge.
  Desk().WaitUntil([&] {
    const uint32_t c = Desk().ColourAt(shown.x + 4, shown.y + shown.height / 2);
    return ((c >> 16) & 0xFF) < 0x90 && ((c >> 8) & 0xFF) < 0x90 && (c & 0xFF) < 0x90;
  }, kStep);
  Desk().Screenshot("local-prepare-notice");
  const SWindowBox frame = Frame();
  EXPECT_TRUE(shown.x >= frame.x && shown.y >= frame.y && shown.x + shown.width <= frame.x + frame.width &&
              shown.y + shown.height <= frame.y + frame.height)
      << "the notice lies at " << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height
      << ", not over the frame";
  EXPECT_EQ(Desk().WaitForWindow("ShadeWindow", milliseconds(500)), None) << "a shade came over the frame";
}

// A courseware card's click lists its pages in the item explorer, 226 wide, left of the panel's page
// (Skins/RightBar/Explorer/ItemExplorer.xml); the cloud's courseware row is the list bar's first.
constexpr int kItemExplorerWidth = 226;
constexpr int kCoursewareRow = 0;
constexpr int kOverTheCardPicture = 10;

// The teacher looks through a courseware's pages beside the panel and closes their list: the keyboard is the
// slide's again, so her next page key turns the office's slide without a click into it first.
TEST_F(PanelRoad, Step10_ClosingACoursewaresPageListGivesTheKeyboardBackToTheSlide) {
  const auto cards = [] { return Desk().LongestRunOf(kCoursewareCardBand, Frame()).width >= 150; };
  ASSERT_TRUE(ClickTheCloudRowUntil(kCoursewareRow, cards)) << "the courseware row showed no courseware cards";
  // The section's plain courseware shows its first page's picture in the cloud's grey; a click on it lists its pages.
  const SWindowBox band = Desk().LongestRunOf(kCoursewareCardBand, Frame());
  const SWindowBox page = Desk().BoxOf(Desk().WindowAt(band.x, band.y));
  SWindowBox picture{};
  ASSERT_TRUE(Desk().WaitUntil([&] { return (picture = Desk().LongestRunOf(kCloudPicture, page)).width >= 150; }, kStep))
      << "no courseware card of the page shows its first page";
  Desk().ClickAt(picture.x + picture.width / 2, picture.y + kOverTheCardPicture);
  Window explorer = None;
  const bool listed = Desk().WaitUntil([&] {
    explorer = Desk().WindowAt(page.x - kItemExplorerWidth / 2, page.y + page.height / 2);
    return Desk().BoxOf(explorer).width == kItemExplorerWidth;
  }, kWindow);
  Desk().Screenshot("courseware-pages-listed");
  ASSERT_TRUE(listed) << "the card's click listed no pages beside the panel";
  std::optional<SMappedControl> close;
  ASSERT_TRUE(Desk().WaitUntil([&] {
    for (const SMappedControl& control : MappedControlsOf("AfxWnd")) {
      if (control.window == explorer && control.name == "close") close = control;
    }
    return close.has_value();
  }, kStep)) << "the page list maps no close button";
  const int slide = Road().office.EditedSlide();
  ASSERT_GT(slide, 0) << "the office edits no slide";
  const SWindowBox box = Desk().BoxOf(explorer);
  Desk().ClickAt(box.x + close->box.x + close->box.width / 2, box.y + close->box.y + close->box.height / 2);
  ASSERT_TRUE(Desk().WaitUntil([&] { return !Desk().Viewable(explorer); }, kStep)) << "the close left the page list";
  const std::optional<SDrawnBox> drawn = Road().office.DrawnSlide();
  ASSERT_TRUE(drawn) << "the office tells no place of its slide";
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(drawn->window); }, kStep))
      << "the office's window did not get the keyboard back";
  Desk().PressKey(XK_Next);
  const bool turned = Desk().WaitUntil([&] { return Road().office.EditedSlide() == slide + 1; }, kStep);
  Desk().Screenshot("courseware-pages-closed");
  EXPECT_TRUE(turned) << "the page key after the close did not reach the slide: the office edits slide "
                      << Road().office.EditedSlide();
  Desk().PressKey(XK_Prior);
}

// The named control of a shown window of the program's, from the maps of every window of the class.
std::optional<SMappedControl> ShownControl(const std::string& windowClass, const std::string& name,
                                           const std::string& text = "", milliseconds bound = kStep) {
  std::optional<SMappedControl> found;
  g_road->desk->WaitUntil([&] {
    for (const SMappedControl& control : MappedControlsOf(windowClass)) {
      if (control.name == name && (text.empty() || control.text == text) && g_road->desk->Viewable(control.window)) {
        found = control;
      }
    }
    return found.has_value();
  }, bound);
  return found;
}
void ClickOnControl(const SMappedControl& control) {
  const SWindowBox window = g_road->desk->BoxOf(control.window);
  g_road->desk->ClickAt(window.x + control.box.x + control.box.width / 2,
                        window.y + control.box.y + control.box.height / 2);
}

// A word of the file name of the picture of her own that she keeps among the panel's local pictures (cell.png).
constexpr const char* kLocalFileWord = "cell";
// The folder of the panel's local pictures she keeps it in (road_world.cpp).
constexpr const char* kLocalPicturesFolder = "\xE6\x9C\xAC\xE5\x9C\xB0\xE5\x9B\xBE\xE7\x89\x87";  // 本地图片

// The teacher searches the side panel for a word of a picture of her own: the search page lists it among its
// results, under its folder's name and its own title, above what the cloud finds, and nothing there says that
// nothing was found.
TEST_F(PanelRoad, Step11_ASearchListsTheTeachersOwnFilesAmongItsResults) {
  const std::optional<SMappedControl> search = ShownControl("AfxWnd", "btnSearch");
  ASSERT_TRUE(search) << "the list bar maps no search button";
  ClickOnControl(*search);
  ASSERT_TRUE(ShownControl("AfxWnd", "searchEdit")) << "the search button opened no search page";
  // A page still sliding in may miss the click into its edit: she clicks where it is now and types again.
  ASSERT_TRUE(Desk().WaitUntil([&] {
    Desk().WaitUntil([] { return false; }, kSettled);
    const std::optional<SMappedControl> edit = ShownControl("AfxWnd", "searchEdit");
    if (!edit) return false;
    ClickOnControl(*edit);
    if (!Desk().WaitUntil([] { return Desk().HasKeyboard(Road().frame); }, kStep)) return false;
    for (size_t key = 0; key < std::string(kLocalFileWord).size() + 2; ++key) Desk().PressKey(XK_BackSpace);
    Desk().TypeText(kLocalFileWord);
    Desk().PressKey(XK_Return);
    return ShownControl("AfxWnd", "localSearchHeader", "", seconds(4)).has_value();
  }, kWindow)) << "the search shows no results of her own; the keyboard is in " << Desk().DescribeFocus();
  const std::optional<SMappedControl> folder = ShownControl("AfxWnd", "simpleTitle", kLocalPicturesFolder);
  const std::optional<SMappedControl> card = ShownControl("AfxWnd", "name", kLocalPictureTitle);
  // The cloud knows no "cell": what it would say of finding nothing, a tip or its hot words, comes after its answer.
  const std::optional<SMappedControl> nothingFound = ShownControl("AfxWnd", "NoResultTipLayout", "", seconds(2));
  const std::optional<SMappedControl> hotWords = ShownControl("AfxWnd", "searchfailwindow", "", seconds(2));
  Desk().Screenshot("search-local-results");
  EXPECT_TRUE(folder) << "the results name no folder of hers";
  EXPECT_TRUE(card) << "the results show no card of her picture";
  EXPECT_FALSE(nothingFound) << "the tip that nothing was found shows over her own files";
  EXPECT_FALSE(hotWords) << "the cloud's hot words show over her own files";
}

}  // namespace
}  // namespace orva::test::road
