// The course preview over the super edit-state window and its full-screen
// twin, on real page cards of a cloudsim courseware: each page's picture
// fetched through the cloud cache and fitted into the box, the strip of page
// thumbnails scrolled by groups, the pages stepped by buttons, keys and the
// strip, and the current page inserted into the in-memory host through its
// card's handler.
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/text/string_convert.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/win/messages.h"
#include "platform/win/temp_path.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"
#include "resource/card/components.h"
#include "resource/card/resource_styleable.h"
#include "resource/kinds/cloud_course_page_handlers.h"
#include "resource/preview/course/course_preview.h"
#include "resource/preview/full/course_full_preview_ui.h"
#include "resource/preview/full/image_full_preview_ui.h"
#include "tests/resource/preview/preview_host_fixture.h"
#include "tests/support/cloudsim/catalogue_files.h"
#include "tests/support/frame_png.h"

namespace orva::test {
namespace {

using Lists = cloudsim::ResourceListsModule;

// One page's picture, served below /pages/.
struct SPage {
  int width;
  int height;
  // Chooses the writer and the file name's extension in PageCards.
  bool gif = false;
  // Listed by a plain web address, which the cache's page pictures refuse.
  bool plainWeb = false;
};

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Stream buffer iterators take the bytes as they are, without skipping white space; the empty
  // braces are the end iterator.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A failed ASSERT leaves only this function: the caller goes on, with the test marked as failed.
void WriteGif(const std::filesystem::path& file, int width, int height) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(file.c_str(), false, &error);
  ASSERT_NE(gif, nullptr);
  GifColorType colours[2] = {{90, 90, 90}, {200, 200, 200}};
  ColorMapObject* map = GifMakeMapObject(2, colours);
  // Makes giflib write the GIF89a signature.
  EGifSetGifVersion(gif, true);
  ASSERT_EQ(EGifPutScreenDesc(gif, width, height, 1, 0, map), GIF_OK);
  ASSERT_EQ(EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr), GIF_OK);
  std::vector<GifPixelType> row(static_cast<size_t>(width), 1);
  for (int y = 0; y < height; ++y) ASSERT_EQ(EGifPutLine(gif, row.data(), width), GIF_OK);
  // The screen description took its own copy of the map, so this one is freed here.
  GifFreeMapObject(map);
  ASSERT_EQ(EGifCloseFile(gif, &error), GIF_OK);
}

void WritePng(const std::filesystem::path& file, int width, int height) {
  std::ofstream(file, std::ios::binary) << cloudsim::GreyPng(width, height);
}

// A page card's chain, as the item explorer lists a courseware's pages: insert and preview buttons.
ComponentPtr PageChain() {
  // Built from the inside out: the toolbar sits in the mask, the mask in the item, the item in the
  // cloud component. Each wrapper takes ownership of the chain so far, so only the outermost is
  // returned.
  ComponentPtr chain =
      std::make_unique<CMaskComponent>(std::make_unique<CToolbarComponent>(&Styleable(EStyleable::kPhoto), SToolbarFlags{}));
  chain = std::make_unique<CItemComponent>(std::move(chain), true);
  return std::make_unique<CCloudComponent>(std::move(chain), std::wstring(), false, false);
}

// Gives each test a temporary folder of its own, a three-slide courseware on the simulated cloud
// and helpers to open its pages. PageCards makes the cards, and OpenOn shows one and waits for its
// picture. The preview and its full-screen twin are single instances that outlive a test, so
// TearDown hides the window and detaches the handler before the base fixture goes.
class CoursePreviewTest : public PreviewHostTest {
 protected:
  void SetUp() override {
    PreviewHostTest::SetUp();
    // A fatal failure in the base SetUp returns here as usual, so it has to be asked for before
    // its server and folders are used.
    if (HasFatalFailure()) return;
    m_temp = Root() / "tmp";
    std::filesystem::create_directories(m_temp);
    setenv("TMPDIR", m_temp.c_str(), 1);
    std::filesystem::create_directories(Root() / "pages");
    // The courseware on the cloud: three slides, slide i holding i rectangles.
    PowerPoint::_Presentation source = Presentation(3);
    const std::filesystem::path made = Root() / "made.pptx";
    source.SaveAs(FromFsPath(made));
    source.Close();
    // Read back only after SaveAs and Close, so the served bytes are the finished file.
    std::ifstream in(made, std::ios::binary);
    m_lists.ServeCoursewareFile(Lists::kPresentationCourseware, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  void TearDown() override {
    FullWindow().HideWindow();
    Preview().DetachHandler();
    PreviewHostTest::TearDown();
    // The folder belongs to this test, so the variable must not carry over to the next one.
    unsetenv("TMPDIR");
  }
  static CCoursePreview& Preview() { return *CCoursePreview::GetInstance(); }
  static CCourseFullPreviewUI& Twin() { return *CCourseFullPreviewUI::GetInstance(); }

  // The presentation courseware's page cards as the item explorer lists
  // them, one per picture given, each picture served as that page's.
  std::vector<DuiLib::CControlUI*> PageCards(const std::vector<SPage>& pages) {
    // Clicks the courseware's own card to have its pages listed, then reuses the texts of that
    // listing for cards of the test's choosing. On a missing card or listing it returns an empty
    // vector, which a caller has to check for before indexing.
    CResourceItemExUI* courseware = nullptr;
    for (CResourceItemExUI* card : ShowCards(1, Lists::kChapterTwo)) {
      if (card->GetHandler()->GetIdentifier() == Utf8ToWide(Lists::kPresentationCourseware)) courseware = card;
    }
    EXPECT_NE(courseware, nullptr);
    if (courseware == nullptr) return {};
    // The handler is told which card it acts for before the click.
    courseware->GetHandler()->SetTrigger(courseware);
    courseware->GetHandler()->OnClick(L"");
    EXPECT_FALSE(explorer.fills.empty());
    if (explorer.fills.empty()) return {};
    // The courseware's own first page record gives the texts every page shares.
    CByteStream listed = CByteStream::Borrowed(explorer.fills.back().data(), static_cast<int>(explorer.fills.back().size()));
    // The record is read by position alone, so fields that are not needed must still be read to
    // reach the next one.
    listed.ReadInt();
    listed.ReadInt();
    listed.ReadInt();
    const std::wstring title = listed.ReadWString();
    const std::wstring identifier = listed.ReadWString();
    const std::wstring url = listed.ReadWString();
    const int access = listed.ReadInt();
    // This is the listed page's picture address; it is dropped because each card gets an address
    // of its own below.
    listed.ReadWString();
    const std::wstring md5 = listed.ReadWString();
    const int size = listed.ReadInt();
    std::vector<DuiLib::CControlUI*> cards;
    for (size_t i = 0; i < pages.size(); ++i) {
      const std::string name = "page" + std::to_string(i + 1) + (pages[i].gif ? ".gif" : ".png");
      pages[i].gif ? WriteGif(Root() / "pages" / name, pages[i].width, pages[i].height)
                   : WritePng(Root() / "pages" / name, pages[i].width, pages[i].height);
      // Must match the address written into the record below, or the page's picture will not be
      // found.
      m_store->Put("/pages/" + name, ReadBytes(Root() / "pages" / name));
      CByteStream record(1024);
      // Page numbers count from 1, while the cards and the preview's index count from 0.
      record.WriteInt(static_cast<int>(i) + 1);
      record.WriteWString(title);
      record.WriteWString(identifier);
      record.WriteWString(url);
      record.WriteInt(access);
      // The placeholder form is the one the cache accepts; the plain address is the one it
      // refuses.
      record.WriteWString(Utf8ToWide(pages[i].plainWeb ? m_server.Url("/pages/" + name) : "${ref-path}/pages/" + name));
      record.WriteWString(md5);
      record.WriteInt(size);
      // Links the page to its courseware's handler.
      record.WritePointer(courseware->GetHandler());
      // Back to the start, since ReadFrom reads from the current position.
      record.position = 0;
      auto* card = new CResourceItemExUI(PageChain());
      auto* handler = m_handlers.CreateHandler(L"CCloudCourseSubHandler");
      handler->ReadFrom(record);
      card->SetHandler(handler);
      // The list holds the card from here on; the returned pointers are only for looking, and must
      // not be used after RemoveAll.
      m_window.List()->Add(card);
      cards.push_back(card);
    }
    PaintWindow();
    return cards;
  }
  static std::vector<SPage> Pages(int count) { return std::vector<SPage>(static_cast<size_t>(count), SPage{320, 180}); }
  // Opens the preview on the page and waits for its picture.
  void OpenOn(const std::vector<DuiLib::CControlUI*>& cards, int index, bool insertShown = true) {
    // Open alone selects no page: the first LayOut gives the box its size, which starts the fetch.
    // The second places the picture that came. For a picture that never comes this fails, so the
    // test of refused addresses calls Open itself.
    Preview().Open(cards, index, insertShown);
    LayOut();
    ASSERT_TRUE(PumpUntil([] { return !Preview().PicturePath().empty(); })) << "the page's picture came";
    LayOut();
  }
  static DuiLib::CControlUI* Control(const wchar_t* name, DuiLib::WindowImplBase& window = Host()) {
    return window.GetPaintManager().FindControl(name);
  }
  static DuiLib::CContainerUI* StripOf(DuiLib::WindowImplBase& window) {
    return static_cast<DuiLib::CContainerUI*>(Control(L"previewScrollCtn", window));
  }
  static SIZE SizeOf(const RECT& rect) { return {rect.right - rect.left, rect.bottom - rect.top}; }
  RECT Box() { return Control(L"content")->GetPos(); }
  std::vector<std::filesystem::path> ScreenCopies() const {
    std::vector<std::filesystem::path> copies;
    wchar_t folder[520] = {};
    GetTempPath(520, folder);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder))) {
      // Searching backwards from position 0 can match only at the start, so this keeps just the
      // names that begin with the prefix.
      if (entry.path().filename().string().rfind("screen_", 0) == 0) copies.push_back(entry.path());
    }
    return copies;
  }
  // Whether the navigation controls are enabled, in the order given.
  static std::vector<bool> Enabled(std::initializer_list<const wchar_t*> names, DuiLib::WindowImplBase& window = Host()) {
    // One entry for each name, so a test can compare several controls with one expected vector.
    std::vector<bool> states;
    for (const wchar_t* name : names) states.push_back(Control(name, window)->IsEnabled());
    return states;
  }

  std::filesystem::path m_temp;
};

TEST_F(CoursePreviewTest, APageCardsPreviewButtonOpensThePagesAndTheFirstSizeSelectsTheCurrentOne) {
  const std::vector<DuiLib::CControlUI*> cards = PageCards(Pages(3));
  ASSERT_EQ(cards.size(), 3u);
  ClickThroughInput(FindCardControl(cards[1], L"btn2"));
  EXPECT_EQ(Host().GetContentTag(), CCoursePreview::kContentTag);
  EXPECT_TRUE(IsWindowVisible(Host().GetHWND()));
  // Checked before LayOut on purpose, as the layout is what starts the selection.
  EXPECT_TRUE(Preview().PicturePath().empty()) << "nothing is selected before the box has a size";
  LayOut();
  ASSERT_TRUE(PumpUntil([] { return !Preview().PicturePath().empty(); }));
  EXPECT_EQ(Preview().CurrentIndex(), 1);
  EXPECT_EQ(Preview().Pages().size(), 3u);
  const auto* title = static_cast<DuiLib::CLabelUI*>(Control(L"lb_image_name"));
  EXPECT_EQ(std::wstring(title->GetText().GetData()), dynamic_cast<CStyleItemUI*>(cards[1])->GetHandler()->GetTitle());
  EXPECT_EQ(SizeOf(Preview().PictureRect()).cx, 320) << "a page smaller than the box shows at its own size";
  EXPECT_TRUE(ScreenCopies().empty()) << "and is not copied";
  EXPECT_TRUE(Control(L"btn_insert")->IsVisible());
  // Destroys the cards while the preview still lists them; its entry must turn null and not point
  // at a card that is gone.
  m_window.List()->RemoveAll();
  EXPECT_EQ(Preview().Pages()[1], nullptr) << "a card that went is forgotten";
}

TEST_F(CoursePreviewTest, TheStripScrollsByGroupsOfFiveAndTheButtonsFollowThePage) {
  const std::vector<DuiLib::CControlUI*> cards = PageCards(Pages(7));
  OpenOn(cards, 0);
  DuiLib::CContainerUI* strip = StripOf(Host());
  ASSERT_EQ(strip->GetCount(), 7);
  // Seven cells less the five in view leave two of 121 pixels each, a range of 242.
  EXPECT_EQ(strip->GetScrollRange().cx, 2 * 121) << "two cells beyond the first group";
  EXPECT_EQ(Preview().Strip().LastGroup(), 1);
  EXPECT_EQ(Enabled({L"btn_pre", L"btn_next", L"scrollLeftBtn", L"scrollRigthBtn"}),
            (std::vector<bool>{false, true, false, true}));
  Click(L"scrollRigthBtn");
  EXPECT_EQ(Preview().Strip().Group(), 1);
  // The second group would start at 5 * 121 = 605, but the range ends at 242, so the strip stops
  // there.
  EXPECT_EQ(strip->GetScrollPos().cx, 2 * 121) << "as far as the range goes";
  EXPECT_EQ(Enabled({L"scrollLeftBtn", L"scrollRigthBtn"}), (std::vector<bool>{true, false}));
  EXPECT_EQ(Preview().CurrentIndex(), 0) << "scrolling the strip keeps the page";

  // A thumbnail's click: the card's own option, through the card.
  auto* lastCard = static_cast<DuiLib::CContainerUI*>(strip->GetItemAt(6))->GetItemAt(0);
  Host().GetPaintManager().SendNotify(FindCardControl(lastCard, L"item"), L"click");
  // The index moves before the picture arrives, so both are waited for; the index alone would be
  // too early.
  ASSERT_TRUE(PumpUntil([] { return Preview().CurrentIndex() == 6 && !Preview().PicturePath().empty(); }));
  EXPECT_EQ(Enabled({L"btn_pre", L"btn_next"}), (std::vector<bool>{true, false}));
  Click(L"btn_next");
  EXPECT_EQ(Preview().CurrentIndex(), 6) << "there is no eighth page";
  SendMessage(Host().GetHWND(), WM_KEYDOWN, VK_LEFT, 0);
  ASSERT_TRUE(PumpUntil([] { return Preview().CurrentIndex() == 5 && !Preview().PicturePath().empty(); }));
  // Page 5 is the first of the second group, 5 / 5 = 1, so stepping back from 6 does not scroll
  // the strip.
  EXPECT_EQ(Preview().Strip().Group(), 1);
  EXPECT_TRUE(PumpUntil([&] {
    LayOut();
    return !FindCardControl(lastCard, L"image")->GetBkImage().IsEmpty();
  })) << "the cells show their pages' thumbnails";
  // Does nothing if the folder exists; the captured window is kept there as a picture to look at.
  std::filesystem::create_directories(ORVA_TEST_OUTPUT_DIR);
  EXPECT_TRUE(SaveFramePng(orva::win::CaptureWindow(Host().GetHWND()),
                           std::filesystem::path(ORVA_TEST_OUTPUT_DIR) / "course-preview.png"));
}

// The teacher presses on a strip cell whose thumbnail is still loading, on its loading picture: the cell's page is
// shown, as for a loaded one.
TEST_F(CoursePreviewTest, APressOnAThumbnailStillLoadingTurnsToItsPage) {
  const std::vector<DuiLib::CControlUI*> cards = PageCards(Pages(3));
  OpenOn(cards, 0);
  auto* cell = static_cast<DuiLib::CContainerUI*>(StripOf(Host())->GetItemAt(2))->GetItemAt(0);
  // Shows the mask by hand, because the thumbnail may have loaded already; the LayOut after it
  // gives the loading picture a position.
  FindCardControl(cell, L"mask")->SetVisible(true);
  LayOut();
  const RECT at = FindCardControl(cell, L"loading")->GetPos();
  ASSERT_GT(at.right, at.left) << "the loading picture is laid out";
  // The middle of the loading picture, packed as the mouse messages carry it.
  const LPARAM point = MAKELPARAM((at.left + at.right) / 2, (at.top + at.bottom) / 2);
  // Sent as real mouse messages, not as a click notification to a named control, so that the
  // window itself has to find what lies under the point.
  SendMessage(Host().GetHWND(), WM_MOUSEMOVE, 0, point);
  SendMessage(Host().GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, point);
  SendMessage(Host().GetHWND(), WM_LBUTTONUP, 0, point);
  EXPECT_TRUE(PumpUntil([] { return Preview().CurrentIndex() == 2; })) << "the press reached no cell";
}

// The cache refuses the page picture's address and no report ever comes: the page ends as a failed one, in the
// preview and in its full-screen twin, and the strip's cells end their loading too.
TEST_F(CoursePreviewTest, APagePictureTheCacheRefusesEndsTheLoadingLikeAFailedOne) {
  const std::vector<DuiLib::CControlUI*> cards = PageCards({{320, 180, false, true}, {320, 180, false, true}});
  Preview().Open(cards, 0, true);
  LayOut();
  // Tells whether a window still shows its loading layer. The picture's path cannot be waited for
  // here, as it stays empty on a refused page.
  const auto loading = [](DuiLib::WindowImplBase& window) { return Control(L"loading_lay", window)->IsVisible(); };
  EXPECT_TRUE(PumpUntil([&] { return !loading(Host()); })) << "the preview still says loading";
  EXPECT_TRUE(Preview().PicturePath().empty());

  Click(L"btn_fullpreview");
  LayOut(FullWindow());
  ASSERT_TRUE(Twin().IsOnShow());
  Click(L"next_action", FullWindow());
  ASSERT_EQ(Preview().CurrentIndex(), 1);
  // One step in the twin changes the page in both windows, and each has to end its own loading.
  EXPECT_TRUE(PumpUntil([&] { return !loading(FullWindow()) && !loading(Host()); }))
      << "the twin or the preview still says loading on the next page";
  SendMessage(FullWindow().GetHWND(), WM_KEYDOWN, VK_ESCAPE, 0);
  ServePendingMessages();

  DuiLib::CContainerUI* strip = StripOf(Host());
  ASSERT_EQ(strip->GetCount(), 2);
  EXPECT_TRUE(PumpUntil([strip] {
    // One cell still masked keeps the pump waiting, so this passes only when all of them are done.
    for (int i = 0; i < strip->GetCount(); ++i) {
      auto* cell = static_cast<DuiLib::CContainerUI*>(strip->GetItemAt(i))->GetItemAt(0);
      if (FindCardControl(cell, L"mask")->IsVisible()) return false;
    }
    return true;
  })) << "a strip cell still says loading";
}

TEST_F(CoursePreviewTest, AGifKeepsItsFileAtTheBoxHeightAndALargeStillIsCopiedOnceAndReused) {
  // The first page is a plain one, the second a tall GIF that needs shrinking, the third a still
  // larger than the box.
  const std::vector<DuiLib::CControlUI*> cards = PageCards({{320, 180}, {300, 1600, true}, {2400, 1800}});
  OpenOn(cards, 1);
  const RECT box = Box();
  const SIZE gif = SizeOf(Preview().PictureRect());
  // Guards the sizes below: were the box taller than half the GIF, they would not test what is
  // meant.
  ASSERT_GT(1600, 2 * (box.bottom - box.top) - 1) << "twice the box, or more";
  EXPECT_EQ(gif.cy, box.bottom - box.top);
  // The width shrinks by the same ratio and loses its fraction: a box 500 high gives 300 * 500 /
  // 1600 = 93.
  EXPECT_EQ(gif.cx, static_cast<int>(300.0 * (box.bottom - box.top) / 1600));
  EXPECT_TRUE(ScreenCopies().empty()) << "a GIF shows from its own file";

  Click(L"btn_next");
  ASSERT_TRUE(PumpUntil([] { return Preview().CurrentIndex() == 2 && !Preview().PicturePath().empty(); }));
  LayOut();
  ASSERT_EQ(ScreenCopies().size(), 1u);
  const std::filesystem::path copy = ScreenCopies().front();
  // Compared at the end: a copy made again under the same name would still count as one file, but
  // with a newer time.
  const auto written = std::filesystem::last_write_time(copy);
  // Leaves the large page and returns, which asks for its copy a second time.
  Click(L"btn_pre");
  ASSERT_TRUE(PumpUntil([] { return Preview().CurrentIndex() == 1 && !Preview().PicturePath().empty(); }));
  Click(L"btn_next");
  ASSERT_TRUE(PumpUntil([] { return Preview().CurrentIndex() == 2 && !Preview().PicturePath().empty(); }));
  LayOut();
  EXPECT_EQ(ScreenCopies().size(), 1u) << "the copy is reused";
  EXPECT_EQ(std::filesystem::last_write_time(copy), written);
}

TEST_F(CoursePreviewTest, ANewPageCancelsTheFetchOfTheOneBeforeIt) {
  const std::vector<DuiLib::CControlUI*> cards = PageCards(Pages(3));
  OpenOn(cards, 0);
  m_server.ScriptWhen(
      "GET", "/v0.1/download",
      [](const cloudsim::RecordedRequest& request) {
        // Matches only the request for the page's picture; the strip's thumbnail of the same page
        // asks for another size and is answered normally.
        return request.Query("path") == "/pages/page2.png" && request.Query("size") == "1200";
      },
      cloudsim::Reply::Bytes(cloudsim::GreyPng(300, 200) + std::string(600 * 1024, '\0')).Slow(std::chrono::milliseconds(3)));
  Click(L"btn_next");
  // The path is emptied as soon as the page turns, so the old picture is not taken for the new
  // one.
  EXPECT_TRUE(Preview().PicturePath().empty()) << "page 2 is on its way";
  // Moves on while the slow answer for page 2 is still under way.
  Click(L"btn_next");
  ASSERT_TRUE(PumpUntil([] { return Preview().CurrentIndex() == 2 && !Preview().PicturePath().empty(); }));
  const std::wstring third = Preview().PicturePath();
  ServePendingMessages();
  // Leaves time for a late report of page 2 to arrive; the pumps on both sides would deliver it,
  // and it would replace the third page's picture.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ServePendingMessages();
  EXPECT_EQ(Preview().PicturePath(), third) << "the cancelled page never came to show";
  EXPECT_NE(LastToast(), DuiLib::CLanguage::GetText(123038).GetData());
}

TEST_F(CoursePreviewTest, InsertPutsTheCurrentPagesSlideOnTheHostAndSaysSo) {
  Presentation(1);
  const std::vector<DuiLib::CControlUI*> cards = PageCards(Pages(3));
  OpenOn(cards, 1);
  Click(L"btn_insert");
  // Checked straight after the click, before messages are pumped and the insert can finish.
  EXPECT_FALSE(Control(L"btn_insert")->IsEnabled()) << "while the insert runs";
  ASSERT_TRUE(InsertsDone(2)) << "the placeholder, then the slide";
  EXPECT_EQ(InsertCodes(), (std::vector<int>{1100, 1105}));
  // The toast can follow the insert reports, so it is waited for separately.
  ASSERT_TRUE(PumpUntil([] { return LastToast() == DuiLib::CLanguage::GetText(123025).GetData(); }));
  ASSERT_EQ(ActiveSlideCount(), 2);
  // Slide i of the courseware holds i rectangles, so two shapes show that the page at index 1
  // brought slide 2 and not another.
  EXPECT_EQ(ActiveSlide(2).GetShapes().GetCount(), 2) << "the courseware's second slide";
  EXPECT_TRUE(Control(L"btn_insert")->IsEnabled());
}

TEST_F(CoursePreviewTest, WithTheOfficeSuiteAsHostThereIsNoInsert) {
  const std::vector<DuiLib::CControlUI*> cards = PageCards(Pages(2));
  // The last argument hides the insert button. The twin is given no such argument, so the choice
  // must reach it from the preview.
  OpenOn(cards, 0, false);
  EXPECT_FALSE(Control(L"btn_insert")->IsVisible());
  EXPECT_FALSE(Control(L"btn_insert")->IsEnabled());
  Click(L"btn_fullpreview");
  LayOut(FullWindow());
  EXPECT_FALSE(Control(L"btn_insert", FullWindow())->IsVisible());
}

TEST_F(CoursePreviewTest, FullScreenShowsTheSamePagesSevenAGroupAndHandsPagingBack) {
  const std::vector<DuiLib::CControlUI*> cards = PageCards(Pages(8));
  OpenOn(cards, 7);
  Click(L"btn_fullpreview");
  LayOut(FullWindow());
  EXPECT_EQ(FullWindow().GetContentTag(), CCourseFullPreviewUI::kContentTag);
  EXPECT_TRUE(Twin().IsOnShow());
  EXPECT_EQ(Twin().ImagePath(), Preview().PicturePath());
  DuiLib::CContainerUI* strip = StripOf(FullWindow());
  ASSERT_EQ(strip->GetCount(), 8);
  // Page 7 in groups of seven is 7 / 7 = 1, and 7 cells of 121 pixels make the offset of 847.
  EXPECT_EQ(Twin().Strip().Group(), 1);
  EXPECT_EQ(Twin().Strip().GroupOffset(), 847);
  EXPECT_EQ(Enabled({L"pre_action", L"next_action", L"scrollLeftBtn", L"scrollRigthBtn"}, FullWindow()),
            (std::vector<bool>{true, false, true, false}));
  const SIZE area = SizeOf(FullWindow().GetPaintManager().GetRoot()->GetPos());
  const RECT picture = Twin().PictureRect();
  EXPECT_EQ(SizeOf(picture).cx, 320) << "never enlarged";
  // The space left over is split in two: in an area 1920 wide the picture would start at 800.
  EXPECT_EQ(picture.left, (area.cx - 320) / 2) << "centred";

  SendMessage(FullWindow().GetHWND(), WM_KEYDOWN, VK_LEFT, 0);
  // Three things have to happen in turn: the index moves, the picture comes, and its path reaches
  // the twin. Comparing the two paths waits for the last of them.
  ASSERT_TRUE(PumpUntil([] { return Preview().CurrentIndex() == 6 && Twin().ImagePath() == Preview().PicturePath(); }))
      << "the course preview pages and hands the page over";
  // Page 6 is the last of the first group, so the strip scrolls back on its own.
  EXPECT_EQ(Twin().Strip().Group(), 0);
  EXPECT_EQ(Enabled({L"pre_action", L"next_action"}, FullWindow()), (std::vector<bool>{true, true}));
  Click(L"thumbnail_pickup", FullWindow());
  EXPECT_FALSE(Twin().StripOpen());
  Click(L"thumbnail_expand", FullWindow());
  EXPECT_TRUE(Twin().StripOpen());

  SendMessage(FullWindow().GetHWND(), WM_KEYDOWN, VK_ESCAPE, 0);
  ServePendingMessages();
  EXPECT_FALSE(IsWindowVisible(FullWindow().GetHWND()));
  EXPECT_TRUE(IsWindowVisible(Host().GetHWND())) << "the course preview stays";
  // Escape only hid the window, so the course view is still its content and is on show at once.
  Click(L"btn_fullpreview");
  EXPECT_TRUE(Twin().IsOnShow()) << "the same content again";

  // The image view takes the window over; the course view opened again builds anew and hears the keys again.
  CImageFullPreviewUI::GetInstance()->Show();
  EXPECT_EQ(FullWindow().GetContentTag(), CImageFullPreviewUI::kContentTag);
  // Both full-screen views share one window, so showing the other one drops this view's content.
  EXPECT_FALSE(Twin().HasContent());
  Click(L"btn_fullpreview");
  LayOut(FullWindow());
  EXPECT_EQ(FullWindow().GetContentTag(), CCourseFullPreviewUI::kContentTag);
  // The strip was built anew for all eight pages, as the old one went with the content.
  ASSERT_EQ(StripOf(FullWindow())->GetCount(), 8);
  // The preview is still on page 6, so one step right reaches the last page, 7, if the rebuilt
  // view hears the key.
  SendMessage(FullWindow().GetHWND(), WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_TRUE(PumpUntil([] { return Preview().CurrentIndex() == 7; })) << "the course view's keys page the course";
}

}  // namespace
}  // namespace orva::test
