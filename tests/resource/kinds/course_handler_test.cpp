// Courseware cards of cloudsim's list, made by the card factory, inserting
// into the in-memory host: the insert button puts a placeholder and the
// courseware's three slides take its place; a card's click lists its pages
// and a page card inserts its own slide only; drive courseware, and any
// courseware while the office suite is the host, is opened instead under its
// title made safe, beside the download, with no placeholder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/text/string_convert.h"
#include "resource/kinds/cloud_course_page_handlers.h"
#include "resource/kinds/course_file_opening.h"
#include "tests/resource/kinds/handler_host_fixture.h"
#include "tests/support/open_file_recorder.h"
#include "tests/support/procedure_window.h"

namespace orva::test {
namespace {

using namespace PowerPoint;
using Lists = cloudsim::ResourceListsModule;

// The tests below write this number out again, as three page handlers and as the shape counts {1,
// 2, 3}, so a change here has to be carried into them.
constexpr int kCourseSlides = 3;

// SetUp builds the courseware with the in-memory host itself and serves the file's bytes. Each
// test that inserts then opens its own one-slide presentation as the target. As slide i of the
// courseware holds i rectangles, the shape count of an inserted slide tells which courseware slide
// it came from.
class CourseHandlerTest : public HandlerHostTest {
 protected:
  void SetUp() override {
    HandlerHostTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so without this check
    // the code below would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    // The record of opened files lives outside the fixture, so entries of an earlier test would
    // break the checks that nothing was opened.
    OpenedFiles().clear();
    // The courseware on the cloud: three slides, slide i holding i rectangles.
    _Presentation source = Presentation(kCourseSlides);
    const std::filesystem::path made = Root() / "made.pptx";
    source.SaveAs(FromFsPath(made));
    // The deck is saved and closed before it is read back, so the bytes served are those of the
    // finished file, and it is not left open beside the presentation a test makes.
    source.Close();
    std::ifstream in(made, std::ios::binary);
    m_lists.ServeCoursewareFile(Lists::kPresentationCourseware, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  // Finds the card by the courseware's identifier, not by its position in the list. When there is
  // none it records a failure and returns null, which HandlerOf passes on, so a caller can check
  // the handler alone.
  CResourceItemExUI* CoursewareCard(int cardKind = 0) {
    for (CResourceItemExUI* card : ShowCards(1, Lists::kChapterTwo, cardKind)) {
      if (card->GetHandler()->GetIdentifier() == Utf8ToWide(Lists::kPresentationCourseware)) return card;
    }
    ADD_FAILURE() << "no card of the presentation courseware";
    return nullptr;
  }
  static CCloudCourseHandler* HandlerOf(CResourceItemExUI* card) {
    return card != nullptr ? dynamic_cast<CCloudCourseHandler*>(card->GetHandler()) : nullptr;
  }
  int ShapesOn(int slide) { return ActiveSlide(slide).GetShapes().GetCount(); }
  // The slides after the first are the courseware's, in order.
  void ExpectCoursewareSlides(const std::vector<int>& shapes) {
    // An assertion here leaves this helper and not the calling test. It keeps the loop from asking
    // for slides that do not exist. With shapes {2} it wants two slides in all, the second one
    // holding two shapes.
    ASSERT_EQ(ActiveSlideCount(), 1 + static_cast<int>(shapes.size()));
    for (size_t i = 0; i < shapes.size(); ++i) EXPECT_EQ(ShapesOn(static_cast<int>(i) + 2), shapes[i]) << i;
  }
  // The name is joined to the identifier without a separator: ".pptx" gives the courseware file,
  // "/Thumbnails_Big/1.png" a picture in the folder of the same name.
  static std::string Served(const std::string& name) { return "/files/" + std::string(Lists::kPresentationCourseware) + name; }
};

TEST_F(CourseHandlerTest, TheInsertButtonPutsAPlaceholderAndTheThreeSlidesTakeItsPlace) {
  Presentation(1);
  // Counted before the click, because the placeholder is put on this slide and has to be gone
  // again at the end.
  const int before = ShapesOn(1);
  CResourceItemExUI* card = CoursewareCard();
  CCloudCourseHandler* handler = HandlerOf(card);
  ASSERT_NE(handler, nullptr) << "the factory makes the courseware handler";
  EXPECT_EQ(handler->Pages().size(), 3u);
  // A null download means that the thumbnail's fetch has ended, so the request count and the
  // card's image can be read once without a race.
  ASSERT_TRUE(PumpUntil([&] { return handler->GetThumbnailDownload() == nullptr; })) << "the first page arrives";
  EXPECT_EQ(m_server.RequestsTo(Served("/Thumbnails_Big/1.png")).size(), 1u) << "the big list's first page";
  EXPECT_NE(FindCardControl(card, L"image")->GetBkImage().GetData(), std::wstring(L""));

  ClickThroughInput(FindCardControl(card, L"btn1"));
  ASSERT_TRUE(InsertsDone(2)) << "the placeholder, then the slides";
  EXPECT_EQ(InsertCodes(), (std::vector<int>{1100, 1105}));
  EXPECT_EQ(InsertResult(1).second, 1);
  ExpectCoursewareSlides({1, 2, 3});
  EXPECT_EQ(ShapesOn(1), before) << "the placeholder went with the insert";
  EXPECT_TRUE(OpenedFiles().empty());
  // The report of the insert does not show that the handler has finished with its slides, so their
  // count is waited for before Registered() is read.
  ASSERT_TRUE(PumpUntil([&] { return handler->SlidesInFlight() == 0; }));
  EXPECT_EQ(Registered(), 0);
  // One request for the file, although three slides came out of it.
  EXPECT_EQ(m_server.RequestsTo(Served(".pptx")).size(), 1u);
}

TEST_F(CourseHandlerTest, AClickListsThePagesAndAPageCardInsertsItsOwnSlideOnly) {
  Presentation(1);
  CResourceItemExUI* card = CoursewareCard();
  CCloudCourseHandler* handler = HandlerOf(card);
  ASSERT_NE(handler, nullptr);
  // The handler is told which card it acts for before the click; the explorer is expected to get
  // that same card as the parent of the parts.
  handler->SetTrigger(card);
  handler->OnClick(L"");
  EXPECT_EQ(explorer.calls, (std::vector<std::string>{"hide", "show", "clear", "count 0", "parts 0", "loaded"}));
  EXPECT_EQ(explorer.partsParent, card);
  EXPECT_EQ(explorer.title, L"Pages");
  ASSERT_EQ(explorer.fills.size(), 1u);

  // The explorer makes a page card per record, each with a page handler.
  CByteStream list = CByteStream::Borrowed(explorer.fills[0].data(), static_cast<int>(explorer.fills[0].size()));
  ASSERT_EQ(list.ReadInt(), 3);
  // Another number stands between the count and the first record, and it has to be read for the
  // stream to stand at that record.
  list.ReadInt();
  std::vector<CCloudCourseSubHandler*> pages;
  for (int page = 1; page <= 3; ++page) {
    auto* sub = dynamic_cast<CCloudCourseSubHandler*>(m_handlers.CreateHandler(L"CCloudCourseSubHandler"));
    ASSERT_NE(sub, nullptr);
    // The three handlers read from one stream in turn, so each has to consume exactly its own
    // record or the next page is misread.
    sub->ReadFrom(list);
    pages.push_back(sub);
  }
  EXPECT_EQ(pages[1]->Page(), 2);
  EXPECT_EQ(pages[1]->DisplayTitle(), handler->GetTitle() + L" - 2");
  // Page() counts from 1 and Pages() from 0, so page 2 has the address at index 1.
  EXPECT_EQ(pages[1]->FirstPage(), handler->Pages()[1]);
  EXPECT_EQ(pages[1]->Parent(), handler);
  EXPECT_NE(pages[0]->GetKey(), pages[1]->GetKey()) << "pages share by their picture";

  // Page 2 on a card of its own: its button puts a placeholder and slide 2 alone takes it.
  auto* pageCard = dynamic_cast<CResourceItemExUI*>(CreateResourceItem(-1, 1, 0, true));
  ASSERT_NE(pageCard, nullptr);
  pageCard->SetHandler(pages[1]);
  m_window.List()->Add(pageCard);
  // pages[1] now belongs to a card and is not deleted here; the two handlers that got no card are
  // still the test's own.
  delete pages[0];
  delete pages[2];
  // The new card needs a layout before its button can be clicked through the window's input.
  PaintWindow();
  ClickThroughInput(FindCardControl(pageCard, L"btn1"));
  ASSERT_TRUE(InsertsDone(2));
  EXPECT_EQ(InsertCodes(), (std::vector<int>{1100, 1105}));
  ExpectCoursewareSlides({2});
}

TEST_F(CourseHandlerTest, DriveCoursewareAndTheOfficeSuiteOpenTheFileUnderItsTitleWithNoPlaceholder) {
  // The request to open a file goes to the application's main window, so a window whose procedure
  // records it takes the frame's place.
  CProcedureWindow frame(L"OrvaCourseFrame", &RecordOpenFile);
  m_app.m_pMainWnd = CWnd::FromHandle(frame.Window());
  struct SCase {
    const char* what;
    int cardKind;
    int hostMode;
  };
  // The two cases come to the opening by different ways: the first by the card's kind, 102, under
  // host mode 0, the second by host mode 1 with an ordinary card.
  for (const SCase& c : {SCase{"drive", 102, 0}, SCase{"office suite", 0, 1}}) {
    SCOPED_TRACE(c.what);
    OpenedFiles().clear();
    CPPTControllerManager::GetInstance()->ChangePPTMode(c.hostMode);
    Presentation(1);
    const int slides = ActiveSlideCount();
    CResourceItemExUI* card = CoursewareCard(c.cardKind);
    CCloudCourseHandler* handler = HandlerOf(card);
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->OpensInsteadOfInserting());
    ClickThroughInput(FindCardControl(card, L"btn1"));
    ASSERT_TRUE(PumpUntil([] { return !OpenedFiles().empty(); })) << "copy-data 1001 reaches the main window";
    ASSERT_EQ(OpenedFiles().size(), 1u);
    const std::u16string& sent = OpenedFiles()[0];
    ASSERT_TRUE(!sent.empty() && sent.back() == u'\0') << "the file name goes with its terminator";
    // The string counts its terminator as a character, so it is cut off before the conversion;
    // left in, it would be part of the path.
    const std::filesystem::path opened = ToFsPath(Utf16ToWide(sent.substr(0, sent.size() - 1)));
    EXPECT_EQ(FromFsPath(opened.filename()), handler->GetTitle() + L".pptx");
    EXPECT_TRUE(std::filesystem::exists(opened));
    EXPECT_TRUE(inserts.seen.empty()) << "no placeholder, no insert";
    EXPECT_EQ(ActiveSlideCount(), slides);
    m_window.List()->RemoveAll();
  }
  // The controller manager is one instance for the whole process, so the last case's mode would
  // otherwise carry over into later tests.
  CPPTControllerManager::GetInstance()->ChangePPTMode(0);
}

TEST_F(CourseHandlerTest, AFailedOrRefusedDownloadTakesThePlaceholderAwayAndTellsTheTeacherOnce) {
  struct SCase {
    const char* what;
    const char* file;  // below /files/
    int accessLevel;
    int toldText;
  };
  for (const SCase& c : {SCase{"missing file", "gone.pptx", 0, 123038}, SCase{"nobody signed in", "gone.pptx", 1, 123006}}) {
    SCOPED_TRACE(c.what);
    // The toast is shared between the cases, so the first case's message must not be there to be
    // taken for the second's.
    CToast::GetInstance()->HideToast();
    Presentation(1);
    const int before = ShapesOn(1);
    CByteStream record(1024);
    // The record has no field names, so the values have to stand in the order in which ReadFrom
    // takes them. The second text differs from case to case, "gone-missing file" and "gone-nobody
    // signed in", so the two cards do not pass for the same resource.
    for (const std::wstring& text : {std::wstring(L"Gone"), std::wstring(L"gone-") + Utf8ToWide(c.what),
                                     Utf8ToWide(m_server.Url(std::string("/files/") + c.file)), std::wstring()}) {
      record.WriteWString(text);
    }
    record.WriteInt(1024);
    record.WriteInt(1);
    record.WriteWString(Utf8ToWide(m_server.Url(Served("/Thumbnails/1.png"))));
    record.WriteInt(c.accessLevel);
    record.WriteWString(L"{}");
    // Writing has left the position at the end of the record, and reading starts from the
    // position.
    record.position = 0;
    auto* card = dynamic_cast<CResourceItemExUI*>(CreateResourceItem(-1, 1, 0, true));
    ASSERT_NE(card, nullptr);
    card->GetHandler()->ReadFrom(record);
    m_window.List()->Add(card);
    PaintWindow();
    // The list of reports is not cleared between the cases, so the wait is relative: if the first
    // case leaves two entries, the second waits for four. For the same reason just the last code
    // is compared below.
    const size_t seen = inserts.seen.size();
    ClickThroughInput(FindCardControl(card, L"btn1"));
    ASSERT_TRUE(InsertsDone(seen + 2)) << "the placeholder, then its removal";
    EXPECT_EQ(InsertCodes().back(), 1099);
    EXPECT_EQ(ShapesOn(1), before);
    ASSERT_TRUE(PumpUntil([&] { return Registered() == 0; }));
    EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(c.toldText).GetData());
    if (CToast* toast = CToast::Existing()) {
      EXPECT_LE(toast->QueuedItems().size(), 1u) << "told once";
    }
  }
}

TEST(CourseFileNaming, ACloudTitleBecomesOneSafeNameBesideTheDownload) {
  const std::wstring longTitle(300, L'课');
  struct SCase {
    std::wstring title;
    std::wstring name;  // empty: the file keeps its cache name
  };
  const SCase cases[] = {
      {L"显微镜的使用", L"显微镜的使用.pptx"},
      {L"../../escape", L".._.._escape.pptx"},
      {L"a\\b/c", L"a_b_c.pptx"},
      {std::wstring(L"tab\tend"), L"tab_end.pptx"},
      {L"..", L""},
      {L".", L""},
      {L"", L""},
  };
  for (const SCase& c : cases) EXPECT_EQ(TitleFileName(c.title, L"pptx"), c.name) << WideToUtf8(c.title);
  const std::wstring cut = TitleFileName(longTitle, L"pptx");
  // The limit leaves 255 - 5 = 250 bytes beside ".pptx". A character of this title takes 3 bytes
  // in UTF-8, so 83 of them fit, and the name comes to 254 bytes, not 255 with a character cut in
  // two.
  EXPECT_EQ(WideToUtf8(cut).size(), 83u * 3 + 5) << "whole characters within a file name's 255 bytes";
  EXPECT_TRUE(cut.ends_with(L".pptx"));

  // The rename stays in the download's folder and replaces a file of that name there.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("course-naming-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The two contents tell afterwards which file survived. Each stream is a temporary that closes
  // at the end of its statement, so the text is on disk before the move.
  std::ofstream(folder / "b1.pptx") << "deck";
  std::ofstream(folder / "Lesson.pptx") << "older";
  const std::wstring moved = MoveToTitleName(FromFsPath(folder / "b1.pptx"), L"Lesson", L"http://host/b1.pptx");
  EXPECT_EQ(ToFsPath(moved), folder / "Lesson.pptx");
  std::ifstream in(folder / "Lesson.pptx");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "deck");
  EXPECT_EQ(MoveToTitleName(moved, L"..", L""), moved) << "no name: the file stays as it is";
  std::filesystem::remove_all(folder);
}

// The card's loading layer goes once its thumbnail came, and the card shows the served picture.
TEST_F(CourseHandlerTest, ACoursewareCardShowsItsServedThumbnailAndItsLoadingLayerGoes) {
  CResourceItemExUI* card = CoursewareCard();
  ASSERT_NE(card, nullptr);
  CCloudCourseHandler* handler = HandlerOf(card);
  ASSERT_TRUE(PumpUntil([&] { return handler->GetThumbnailDownload() == nullptr; }));
  // Painted after the download has ended, so the layer and the image are read as they stand with
  // the picture there.
  PaintWindow();
  DuiLib::CControlUI* mask = FindCardControl(card, L"mask");
  ASSERT_NE(mask, nullptr);
  EXPECT_FALSE(mask->IsVisible()) << "the loading layer stayed over the card";
  const std::wstring image = FindCardControl(card, L"image")->GetBkImage().Str();
  // The image has to name a file on disk; a text that is merely not empty would not show that the
  // picture was fetched.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(image))) << WideToUtf8(image);
}

}  // namespace
}  // namespace orva::test
