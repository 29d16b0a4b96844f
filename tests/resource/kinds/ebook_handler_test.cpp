// E-book cards of the card factory against the loopback content service and
// the in-memory host: the card's picture is the first page of the chapter the
// teacher is on, its click lists the chapter's pages as page cards, its
// insert puts a placeholder and the chapter's pages become slides in page
// order in its place; a page card inserts its own page alone. A missing page,
// or a book without pages, takes the placeholder away and tells the teacher.
#include <gtest/gtest.h>

#include <filesystem>

#include "cloud/current/current_chapter.h"
#include "cloud/tree/chapter_tree.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "resource/download/ebook_downloader.h"
#include "resource/kinds/cloud_ebook_handlers.h"
#include "tests/resource/kinds/handler_host_fixture.h"
#include "tests/support/cloudsim/catalogue_files.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// The book's folder in the store. Addresses in the book's records and page list are this path with
// "${ref-path}" in front, left there as literal text.
constexpr const char* kFolder = "/edu_product/ebooks/e1";
// Lesson 2 names p2 before p1, the reverse of the page list, so a test can tell the chapter's
// order from the book's. The unit's own page, p0, must not turn up among the lesson's pages, and
// Lesson 3 is the chapter without pages.
constexpr const char* kCatalog = R"([
  {"id": "u1", "name": "Unit 1", "page_ids": ["p0"],
   "childrens": [{"id": "l2", "name": "Lesson 2", "page_ids": ["p2", "p1"]},
                 {"id": "l3", "name": "Lesson 3", "page_ids": []}]}
])";

// One item of the page list, which ties a page id of the catalogue to the address of its picture.
std::string Entry(const std::string& id, const std::string& image) {
  return R"(<item><v name="id" value=")" + id + R"("/><v type="image" value="${ref-path})" + std::string(kFolder) +
         "/pages/" + image + R"("/></item>)";
}

std::string PageList() {
  return R"(<page><modules><module addonId="EBookContent"><properties><property><items>)" + Entry("p0", "zero.png") +
         Entry("p1", "one.png") + Entry("p2", "two.png") + "</items></property></properties></module></modules></page>";
}

// The chapter tree and the current chapter are global state that the handler reads, so SetUp puts
// a small tree in their place and then stores a book whose catalogue has the same chapters.
class EBookHandlerTest : public HandlerHostTest {
 protected:
  void SetUp() override {
    HandlerHostTest::SetUp();
    if (HasFatalFailure()) return;
    // The teacher is on Lesson 2 of Unit 1.
    CChapterNode* unit = m_tree.AddNode(L"Unit 1", L"g-unit");
    // The catalogue's ids (u1, l2, l3) do not occur in this tree; the titles "Unit 1", "Lesson 2"
    // and "Lesson 3" are what the two have in common, so they must stay the same in both.
    m_lesson = m_tree.AddNode(L"Lesson 2", L"g-lesson");
    m_lesson->parent = unit;
    CChapterNode* other = m_tree.AddNode(L"Lesson 3", L"g-other");
    other->parent = unit;
    // The former tree is kept so that TearDown can put it back: m_tree dies with the fixture, and
    // the global pointer must not outlive it.
    m_treeBefore = GetChapterTree();
    ReplaceChapterTree(&m_tree);
    SetCurrentChapter(L"g-lesson", L"Lesson 2", 0);
    m_store->Put(File("/resources/catalog.json"), kCatalog);
    // The list names zero.png too, but that picture is not stored, so an insert that wrongly took
    // in the unit's page would find no file for it.
    m_store->Put(File("/pages/imageBookPage.xml"), PageList());
    // Page two is 16:9 and page one 4:3, so the slides tell them apart.
    m_store->Put(File("/pages/two.png"), cloudsim::GreyPng(320, 180));
    m_store->Put(File("/pages/one.png"), cloudsim::GreyPng(240, 180));
  }
  void TearDown() override {
    ReplaceChapterTree(m_treeBefore);
    HandlerHostTest::TearDown();
  }
  static std::string File(const std::string& relative) { return std::string(kFolder) + relative; }
  // A card of the e-book as the e-book list gives it, shown in the window, its picture arrived.
  CResourceItemExUI* BookCard() {
    // The record holds the book's texts in the order ReadFrom takes them: title, identifier,
    // description, the address of the book, version.
    CByteStream record(1024);
    for (const std::string& text : {std::string("生物学 七年级 上册"), std::string("e1"), std::string("A book"),
                                    "${ref-path}" + File("/book.pdf"), std::string("v1")}) {
      record.WriteWString(Utf8ToWide(text));
    }
    record.position = 0;
    auto* card = dynamic_cast<CResourceItemExUI*>(CreateResourceItem(-1, 17, 0, true));
    // An ASSERT cannot stand in a function that returns a value, so the failure is recorded and
    // null is returned by hand.
    EXPECT_NE(card, nullptr);
    if (card == nullptr) return nullptr;
    // The handler reads its record before the card is added and painted, so the first painting
    // already has a book to show.
    card->GetHandler()->ReadFrom(record);
    m_window.List()->Add(card);
    PaintWindow();
    auto* handler = dynamic_cast<CCloudEBookHandler*>(card->GetHandler());
    EXPECT_NE(handler, nullptr) << "the factory makes the e-book handler";
    if (handler != nullptr) {
      // The wait covers the cover's download, so requests made later in a test belong to the
      // test's own steps.
      EXPECT_TRUE(PumpUntil([&] { return handler->GetThumbnailDownload() == nullptr; }));
    }
    return card;
  }
  // Presses the card's insert button through the window's input.
  void PressInsert(CResourceItemExUI* card) { ClickThroughInput(FindCardControl(card, L"btn1")); }
  // The width to height of each picture on the slides from `firstSlide` on.
  std::vector<float> PictureShapesFrom(int firstSlide) {
    // The ratio tells the pictures apart whatever size the host gives them: two.png has 320 / 180
    // = 1.78, one.png 240 / 180 = 1.33. Slides and shapes both count from 1.
    std::vector<float> ratios;
    for (int s = firstSlide; s <= ActiveSlideCount(); ++s) {
      Shapes shapes = ActiveSlide(s).GetShapes();
      for (int i = 1; i <= shapes.GetCount(); ++i) {
        Shape shape = shapes.Item(VARIANT::I4(i));
        ratios.push_back(shape.GetWidth() / shape.GetHeight());
      }
    }
    return ratios;
  }

  CChapterTree m_tree;
  CChapterTree* m_treeBefore = nullptr;
  CChapterNode* m_lesson = nullptr;
};

TEST_F(EBookHandlerTest, TheBooksInsertPutsThePagesOfTheChapterInPageOrderInThePlaceholdersPlace) {
  Presentation(1);
  const int shapes = ActiveSlide(1).GetShapes().GetCount();
  CResourceItemExUI* card = BookCard();
  auto* handler = dynamic_cast<CCloudEBookHandler*>(card->GetHandler());
  ASSERT_NE(handler, nullptr);
  const std::wstring pages = Utf8ToWide("${ref-path}" + File("/pages/"));
  // Lesson 2 lists p2 and then p1, which the page list turns into two.png and one.png.
  EXPECT_EQ(handler->Pages(), (std::vector<std::wstring>{pages + L"two.png", pages + L"one.png"}));
  EXPECT_NE(FindCardControl(card, L"image")->GetBkImage().GetData(), std::wstring(L"")) << "the cover shows";

  // Cleared so that the wait and the codes below count from this press.
  inserts.seen.clear();
  PressInsert(card);
  ASSERT_TRUE(InsertsDone(2)) << "the placeholder, then the pages";
  EXPECT_EQ(InsertCodes(), (std::vector<int>{1100, 1119}));
  // The one slide of the presentation and two pages make three.
  ASSERT_EQ(ActiveSlideCount(), 3) << "one slide per page after the placeholder's";
  EXPECT_EQ(ActiveSlide(1).GetShapes().GetCount(), shapes) << "the placeholder went with the insert";
  const std::vector<float> ratios = PictureShapesFrom(2);
  ASSERT_EQ(ratios.size(), 2u);
  // The host gives every page the size of the first one fitted: page two's.
  EXPECT_NEAR(ratios[0], 16.0 / 9, 0.02) << "page two first, as the chapter lists it";
  EXPECT_EQ(handler->PageModels().size(), 2u);
  for (const std::wstring& page : handler->Pages()) {
    // The downloaded pages stay on disk after the insert, at the path that EBookPagePath gives for
    // their address.
    EXPECT_TRUE(std::filesystem::is_regular_file(ToFsPath(EBookPagePath(L"e1", page)))) << WideToUtf8(page);
  }
  ASSERT_TRUE(PumpUntil([&] { return Registered() == 0; }));
}

TEST_F(EBookHandlerTest, AClickListsThePageCardsAndAPageCardInsertsItsOwnPageAlone) {
  Presentation(1);
  CResourceItemExUI* card = BookCard();
  auto* handler = dynamic_cast<CCloudEBookHandler*>(card->GetHandler());
  ASSERT_NE(handler, nullptr);
  handler->SetTrigger(card);
  handler->OnClick(L"");
  EXPECT_EQ(explorer.calls, (std::vector<std::string>{"hide", "show", "clear", "count 0", "parts 2", "loaded"}));
  EXPECT_EQ(explorer.partsParent, card);
  ASSERT_EQ(explorer.fills.size(), 1u);

  CByteStream list = CByteStream::Borrowed(explorer.fills[0].data(), static_cast<int>(explorer.fills[0].size()));
  ASSERT_EQ(list.ReadInt(), 2);
  // The number after the count is read past, so that the stream stands at the first page's record.
  list.ReadInt();
  std::vector<CCloudEBookSubHandler*> pages;
  for (int page = 1; page <= 2; ++page) {
    auto* sub = dynamic_cast<CCloudEBookSubHandler*>(m_handlers.CreateHandler(L"CCloudEBookSubHandler"));
    ASSERT_NE(sub, nullptr);
    sub->ReadFrom(list);
    // The index is the place in the chapter's list, counted from 1, and not in the book: index 1
    // here is two.png.
    EXPECT_EQ(sub->PageIndex(), page);
    EXPECT_EQ(sub->GetIdentifier(), L"e1");
    pages.push_back(sub);
  }
  EXPECT_EQ(pages[1]->PageAddress(), handler->Pages()[1]);
  EXPECT_NE(pages[0]->GetKey(), pages[1]->GetKey()) << "pages share by their address";

  // Page two of the list (one.png) on a card of its own: one slide with its picture.
  auto* pageCard = dynamic_cast<CResourceItemExUI*>(CreateResourceItem(-1, 17, 0, true));
  ASSERT_NE(pageCard, nullptr);
  pageCard->SetHandler(pages[1]);
  m_window.List()->Add(pageCard);
  // pages[1] went to the card; the other handler was given to none and is deleted by the test.
  delete pages[0];
  PaintWindow();
  inserts.seen.clear();
  PressInsert(pageCard);
  ASSERT_TRUE(InsertsDone(2));
  EXPECT_EQ(InsertCodes(), (std::vector<int>{1100, 1119}));
  ASSERT_EQ(ActiveSlideCount(), 2);
  const std::vector<float> ratios = PictureShapesFrom(2);
  ASSERT_EQ(ratios.size(), 1u);
  // Inserted alone, the page sets the slide's size itself, so its own 1.33 shows, and not the 1.78
  // it would have behind page two.
  EXPECT_NEAR(ratios[0], 4.0 / 3, 0.02) << "page one's picture";
}

// The previews the frame would open, recorded.
struct SRecordedPreviews : resource_neighbours::SNoResourcePreviews {
  void OpenEBookPreview(const std::vector<DuiLib::CControlUI*>& cards, int current) override {
    shown = cards;
    at = current;
  }
  std::vector<DuiLib::CControlUI*> shown;
  int at = -1;
};

TEST_F(EBookHandlerTest, APageCardsClickOpensThePreviewOverItsListsPageCardsAtItsOwnPage) {
  SRecordedPreviews previews;
  ResourcePreviewsSlot::Install(&previews);
  std::vector<CResourceItemExUI*> pages;
  for (int page = 1; page <= 5; ++page) {
    CByteStream record(1024);
    // A page's record begins with its number; the texts of the book follow, then a number, the
    // address of the page's picture and the version.
    record.WriteInt(page);
    for (const wchar_t* text : {L"Biology", L"e1", L"${ref-path}/edu_product/ebooks/e1/book.pdf"}) record.WriteWString(text);
    record.WriteInt(0);
    record.WriteWString(Utf8ToWide("${ref-path}" + File("/pages/p" + std::to_string(page) + ".png")));
    record.WriteWString(L"v1");
    record.position = 0;
    auto* card = dynamic_cast<CResourceItemExUI*>(CreateResourceItem(-1, 17, 0, true));
    ASSERT_NE(card, nullptr);
    // The card comes from the factory with the handler of a whole book. It is replaced before
    // ReadFrom, because a page's record is laid out differently.
    card->SetHandler(m_handlers.CreateHandler(L"CCloudEBookSubHandler"));
    card->GetHandler()->ReadFrom(record);
    m_window.List()->Add(card);
    pages.push_back(card);
  }
  // A card of another kind in the list is no page of the preview.
  CResourceItemExUI* book = BookCard();
  ASSERT_NE(book, nullptr);
  pages[2]->GetHandler()->SetTrigger(pages[2]);
  pages[2]->GetHandler()->OnClick(L"");
  // The slot points to a local object, so it is emptied before the checks below, which can end the
  // test early.
  ResourcePreviewsSlot::Install(nullptr);
  // The list holds six cards, five pages and the book, and the preview gets the five.
  ASSERT_EQ(previews.shown.size(), 5u);
  EXPECT_EQ(previews.at, 2) << "the third page card";
  for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(previews.shown[i], pages[i]) << i;
}

TEST_F(EBookHandlerTest, AMissingPageOrABookWithoutPagesTakesThePlaceholderAwayAndTellsTheTeacherOnce) {
  Presentation(1);
  const int shapes = ActiveSlide(1).GetShapes().GetCount();
  CResourceItemExUI* card = BookCard();
  ASSERT_NE(card, nullptr);
  // Removed after the card was made. The cover is two.png, which stays, so the card is whole and
  // the fault shows during the insert: one page of the two cannot be fetched, and no slide at all
  // may be left behind.
  m_store->Remove(File("/pages/one.png"));
  struct SCase {
    const char* what;
    const wchar_t* chapter;
  };
  for (const SCase& c : {SCase{"a page the platform lost", L"g-lesson"}, SCase{"a chapter without pages", L"g-other"}}) {
    SCOPED_TRACE(c.what);
    CToast::GetInstance()->HideToast();
    SetCurrentChapter(c.chapter, L"", 0);
    // The second case needs a card made after the chapter was switched; the first card was made
    // while Lesson 2 was current.
    CResourceItemExUI* book = c.chapter == std::wstring(L"g-lesson") ? card : BookCard();
    ASSERT_NE(book, nullptr);
    inserts.seen.clear();
    PressInsert(book);
    ASSERT_TRUE(InsertsDone(2)) << "the placeholder, then its removal";
    // 1100 puts the placeholder and 1099 takes it away; no 1119 for the pages may stand between or
    // after them.
    EXPECT_EQ(InsertCodes(), (std::vector<int>{1100, 1099}));
    EXPECT_EQ(ActiveSlideCount(), 1);
    // The slide is back to its count from before the press, so the placeholder has gone and
    // nothing else with it.
    EXPECT_EQ(ActiveSlide(1).GetShapes().GetCount(), shapes);
    EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(123038).GetData());
    if (CToast* toast = CToast::Existing()) {
      // Zero passes as well as one: the text compared above shows that the message came, and this
      // bounds how often.
      EXPECT_LE(toast->QueuedItems().size(), 1u) << "told once";
    }
    ASSERT_TRUE(PumpUntil([&] { return Registered() == 0; }));
  }
}

TEST(EBookPagePaths, APageLiesInTheBooksResourcesFolderUnderItsFullSizeNameOrNowhere) {
  struct SCase {
    const wchar_t* address;
    const wchar_t* name;  // empty: no file
  };
  // "_1200" goes in before the first dot of the name, so "a.b.png" becomes "a_1200.b.png". An
  // address gets no path when it has no slash, ends in one, ends in "..", or has a backslash in
  // its last part, which on Windows would be a separator.
  const SCase cases[] = {
      {L"${ref-path}/b/pages/p3.jpg", L"p3_1200.jpg"},
      {L"${ref-path}/b/pages/a.b.png", L"a_1200.b.png"},  // as the cache names a full-size page
      {L"${ref-path}/b/pages/页.png", L"页_1200.png"},
      {L"page.png", L""},
      {L"${ref-path}/b/pages/", L""},
      {L"${ref-path}/b/pages/..", L""},
      {L"${ref-path}/b/pages/a\\..\\..\\x.png", L""},
  };
  for (const SCase& c : cases) {
    const std::wstring path = EBookPagePath(L"e1", c.address);
    // An empty path is the function's answer for an address it refuses; such a case has no file
    // name or folder to check.
    if (*c.name == L'\0') {
      EXPECT_TRUE(path.empty()) << WideToUtf8(c.address) << " -> " << WideToUtf8(path);
      continue;
    }
    const std::filesystem::path file = ToFsPath(path);
    EXPECT_EQ(FromFsPath(file.filename()), c.name) << WideToUtf8(c.address);
    // The folder comes from the book's identifier, "e1.pkg/resources", and just the file name from
    // the address; the folder "/b/pages/" of the address leaves no trace in the path.
    EXPECT_EQ(file.parent_path().filename(), "resources");
    EXPECT_EQ(file.parent_path().parent_path().filename(), "e1.pkg");
  }
}

}  // namespace
}  // namespace orva::test
