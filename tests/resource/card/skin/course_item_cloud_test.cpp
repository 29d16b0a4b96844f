// The old-family courseware, courseware-page and 3D cards against the
// loopback cloud, inserting into the in-memory presentation host: the cover,
// the pages in the item explorer, all slides or one, the page preview's
// record, and the 3D archive unpacked by the zip helper and its program opened
// only when the program check trusts it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "resource/card/skin/course_item_ui.h"
#include "platform/win/shell_execute.h"
#include "platform/win/trust.h"
#include "resource/card/skin/resource_3d_item_ui.h"
#include "tests/resource/card/skin/host_card_fixture.h"
#include "tests/support/raw_zip.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// Puts a generated courseware or a zip archive on the simulated cloud, builds cards from
// hand-written records and presses their buttons. Inserts end up in the in-memory presentation,
// where slides and shapes are counted, while calls to the item explorer and the preview are
// recorded by the base fixture. Slide i of the courseware holds i rectangles, so a shape count
// tells which slide was inserted. The tests for 3D cards derive from the courseware fixture and so
// share its link to the unpacking helper. Most results come through the message loop and have to
// be pumped for.
constexpr int kPages = 5;

class CourseItemCloudTest : public HostCardTest {
 protected:
  void SetUp() override {
    HostCardTest::SetUp();
    std::filesystem::create_directories(Home() / "bin");
    // Links the helper from the run folder into the test's home, where the archives are downloaded
    // and unpacked too.
    std::filesystem::create_symlink(RunFolder() / "bin" / "Unpaxo", Home() / "bin" / "Unpaxo");
  }
  // Page numbers in addresses start at 1: page 3 gives "${ref-path}/c/page3.png", which the store
  // holds as "/c/page3.png".
  static std::wstring PageAddress(int page) { return L"${ref-path}/c/page" + std::to_wstring(page) + L".png"; }
  // A courseware of five slides on the cloud, slide i holding i rectangles, and its page pictures.
  void PutCourseware() {
    _Presentation source = Presentation(kPages);
    const std::filesystem::path file = Home() / "made.pptx";
    source.SaveAs(FromFsPath(file));
    // Closed once saved, so that the source does not stay open beside the presentation a test
    // makes to insert into.
    source.Close();
    std::ifstream in(file, std::ios::binary);
    m_store->Put("/c/lesson.pptx", std::string(std::istreambuf_iterator<char>(in), {}));
    for (int page = 1; page <= kPages; ++page) m_store->Put("/c/page" + std::to_string(page) + ".png", PngOf(16, 9));
  }
  // The record is name, id, file path, page count, the page addresses and a JSON text. The count
  // stands before the addresses because it tells the reader how many follow; with 0 pages the JSON
  // comes right after it.
  CCourseItemUI* AddCourse(const std::wstring& path, int pages) {
    CByteStream stream(1024);
    stream.WriteWString(L"lesson");
    stream.WriteWString(L"id-lesson");
    stream.WriteWString(path);
    stream.WriteInt(pages);
    for (int page = 1; page <= pages; ++page) stream.WriteWString(PageAddress(page));
    stream.WriteWString(L"{}");
    return m_window.AddFrom<CCourseItemUI>([] { return new CCourseItemUI; }, stream);
  }
  // The index starts at 0 but the address at 1, so index 2 stands for page3.png. Index and parent
  // are set in the callback, which AddFrom runs before the card reads its record.
  CCourseSubItemUI* AddPage(CCourseItemUI* course, int index) {
    CByteStream stream(1024);
    stream.WriteWString(PageAddress(index + 1));
    return m_window.AddFrom<CCourseSubItemUI>([] { return new CCourseSubItemUI; }, stream, [&](CCourseSubItemUI& page) {
      page.SetPageIndex(index);
      page.SetParentCourse(course);
    });
  }
  // Calls the card's button handler directly with an empty notice. In these tests button 0
  // inserts, and button 1 previews a page or opens a 3D program.
  static void Press(CResourceItemUI* card, int button) {
    DuiLib::TNotifyUI notify;
    card->OnToolbarButton(button, notify);
  }
  int ShapesOn(int slide) { return ActiveSlide(slide).GetShapes().GetCount(); }
};

TEST_F(CourseItemCloudTest, ACoursewareShowsItsFirstPageAndItsClickListsItsPagesInTheItemExplorer) {
  PutCourseware();
  CCourseItemUI* course = AddCourse(L"${ref-path}/c/lesson.pptx", kPages);
  ASSERT_TRUE(PumpUntil([&] { return !course->IsLoadingThumbnail(); }));
  const auto covers = m_server.RequestsTo("/v0.1/download");
  // Five pages, but a single download: the card fetches only the first page as its cover, at size
  // 240.
  ASSERT_EQ(covers.size(), 1u);
  EXPECT_EQ(covers[0].Query("size"), "240");
  EXPECT_NE(covers[0].Query("path").find("page1.png"), std::string::npos);

  DuiLib::TNotifyUI notify;
  course->OnItemClick(notify);
  // The order counts: the old pages are cleared and the count set to 0 before the new list is
  // filled in, and the loading state ends last.
  EXPECT_EQ(explorer.calls, (std::vector<std::string>{"show", "clear", "count 0", "fill 3", "loaded"}));
  ASSERT_EQ(explorer.fills.size(), 1u);
  CByteStream fill = CByteStream::Borrowed(explorer.fills[0].data(), static_cast<int>(explorer.fills[0].size()));
  // The list opens with the parent card as a raw pointer, which is only good while that card
  // exists.
  EXPECT_EQ(fill.ReadPointer(), course) << "the parent of the pages";
  EXPECT_EQ(fill.ReadInt(), kPages);
  EXPECT_EQ(fill.ReadInt(), 0);
  for (int page = 1; page <= kPages; ++page) EXPECT_EQ(fill.ReadWString(), PageAddress(page));

  // A courseware without pages leaves the item explorer empty; one that goes clears it.
  explorer.calls.clear();
  CCourseItemUI* empty = AddCourse(L"${ref-path}/c/empty.pptx", 0);
  empty->OnItemClick(notify);
  EXPECT_EQ(explorer.calls, (std::vector<std::string>{"show", "clear", "count 0"}));
  explorer.calls.clear();
  // A card that goes clears the explorer, whose pages would otherwise still refer to it as their
  // parent.
  m_window.List()->Remove(empty);
  EXPECT_EQ(explorer.calls, (std::vector<std::string>{"clear"}));
}

TEST_F(CourseItemCloudTest, APageInsertsOnlyItsOwnSlideAndTheCoursewareInsertsThemAll) {
  PutCourseware();
  CCourseItemUI* course = AddCourse(L"${ref-path}/c/lesson.pptx", kPages);
  CCourseSubItemUI* third = AddPage(course, 2);
  // Made after the courseware was saved and closed, so this one-slide presentation is the active
  // one that receives the inserts.
  Presentation(1);
  Press(third, 0);
  ASSERT_TRUE(InsertsFinished(1));
  EXPECT_EQ(InsertResult(0), (std::pair<int32_t, int32_t>{1105, 1}));
  ASSERT_EQ(ActiveSlideCount(), 2);
  // One slide was there and one was added, so the new one is slide 2. Its three rectangles show
  // that it is the courseware's third slide and not its first.
  EXPECT_EQ(ShapesOn(2), 3) << "slide 3 of the courseware";

  Press(course, 0);
  ASSERT_TRUE(InsertsFinished(2));
  EXPECT_EQ(InsertResult(1), (std::pair<int32_t, int32_t>{1105, 1}));
  // The whole courseware adds five to the two slides already there, which makes 7.
  EXPECT_EQ(ActiveSlideCount(), 2 + kPages);
}

TEST_F(CourseItemCloudTest, APagePreviewsItsCoursewareAtItself) {
  CCourseItemUI* course = AddCourse(L"${ref-path}/c/lesson.pptx", kPages);
  CCourseSubItemUI* second = AddPage(course, 1);
  Press(second, 1);
  ASSERT_EQ(services.previews.size(), 1u);
  const auto& preview = services.previews[0];
  EXPECT_EQ(preview.request.content, SPreviewRequest::EContent::kCourseSubItem);
  EXPECT_EQ(preview.request.firstType, 1);
  EXPECT_EQ(preview.request.secondType, 1);
  EXPECT_EQ(preview.request.flag, 1);
  EXPECT_EQ(preview.request.title, L"lesson");
  // Copied because the recorded preview is const here, while a borrowed stream needs bytes it may
  // write to.
  std::vector<uint8_t> bytes = preview.record;
  CByteStream record = CByteStream::Borrowed(bytes.data(), static_cast<int>(bytes.size()));
  EXPECT_EQ(record.ReadInt(), 1);
  EXPECT_EQ(record.ReadInt(), 0);
  EXPECT_EQ(record.ReadInt(), kPages);
  // The record has its own order, unlike that of the card: the addresses come before the name, the
  // id and the file path.
  for (int page = 1; page <= kPages; ++page) EXPECT_EQ(record.ReadWString(), PageAddress(page));
  EXPECT_EQ(record.ReadWString(), L"lesson");
  EXPECT_EQ(record.ReadWString(), L"id-lesson");
  EXPECT_EQ(record.ReadWString(), L"${ref-path}/c/lesson.pptx");
}

TEST_F(CourseItemCloudTest, WithoutAFileAddressNothingIsAskedAndTheTeacherIsTold) {
  CCourseItemUI* course = AddCourse(L"", 1);
  CCourseSubItemUI* page = AddPage(course, 0);
  // Both pictures must have finished loading before the requests are cleared, or a late one would
  // be counted as asked for by the buttons.
  ASSERT_TRUE(PumpUntil([&] { return !course->IsLoadingThumbnail() && !page->IsLoadingThumbnail(); }));
  m_server.ClearRequests();
  for (CResourceItemUI* card : std::initializer_list<CResourceItemUI*>{course, page}) {
    // Hidden before each press, so that the second card cannot pass on the message left by the
    // first.
    CToast::GetInstance()->HideToast();
    Press(card, 0);
    EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(123001).GetData());
  }
  EXPECT_TRUE(m_server.Requests().empty());
}

class Resource3DItemCloudTest : public CourseItemCloudTest {
 protected:
  // Here the id comes before the name, the other way round from a courseware record; then follow
  // the archive's path, the cover and the JSON text.
  C3DResourceItemUI* Add3D(const std::string& path) {
    CByteStream stream(1024);
    for (const std::wstring& text : {std::wstring(L"id-globe"), std::wstring(L"globe"), L"${ref-path}" + Utf8ToWide(path),
                                     std::wstring(L"${ref-path}/d/cover.png"), std::wstring(L"{}")}) {
      stream.WriteWString(text);
    }
    return m_window.AddFrom<C3DResourceItemUI>([] { return new C3DResourceItemUI; }, stream);
  }
  DuiLib::CControlUI* Progress(C3DResourceItemUI* card) {
    return m_window.List()->GetManager()->FindSubControlByName(card, L"progress");
  }
};

TEST_F(Resource3DItemCloudTest, AnArchiveIsUnpackedBesideItselfAndItsFirstProgramByNameGoesOnASlideWithTheCover) {
  m_store->Put("/d/cover.png", PngOf(40, 30));
  // Alpha.EXE stands second in the archive but first by name, so the check shows that the order of
  // the entries does not decide. It also shows that an extension in capitals counts as a program,
  // and readme.txt does not.
  m_store->Put("/d/globe.v2.zip", CRawZip::Of({{"zeta.exe", "MZ-z"}, {"Alpha.EXE", "MZ-a"}, {"readme.txt", "r"}}));
  C3DResourceItemUI* card = Add3D("/d/globe.v2.zip");
  // The insert puts the cover on the slide, so the picture has to be there before the button is
  // pressed.
  ASSERT_TRUE(PumpUntil([&] { return !card->IsLoadingThumbnail(); }));
  ASSERT_FALSE(card->CoverPath().empty());
  Presentation(1);
  Press(card, 0);
  ASSERT_TRUE(InsertsFinished(1));
  EXPECT_EQ(InsertResult(0), (std::pair<int32_t, int32_t>{1110, 1}));
  std::filesystem::path archive;
  // The test does not assume where the cache stores its files; it finds the archive by name
  // anywhere below the home folder.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Home())) {
    if (entry.path().filename() == "globe.v2.zip") archive = entry.path();
  }
  ASSERT_FALSE(archive.empty());
  const std::filesystem::path folder = archive.parent_path() / "globe.v2";
  EXPECT_TRUE(std::filesystem::exists(folder / "Alpha.EXE")) << "the path less the file's extension, dots before it kept";
  EXPECT_EQ(FindFirstProgram(FromFsPath(folder)), FromFsPath(folder / "Alpha.EXE"));
}

TEST_F(Resource3DItemCloudTest, AnArchiveWithAnEntryOutsideItsFolderIsRefusedAndNothingIsInserted) {
  m_store->Put("/d/bad.zip", CRawZip::Of({{"../evil.exe", "MZ-e"}, {"inner.exe", "MZ-i"}}));
  C3DResourceItemUI* card = Add3D("/d/bad.zip");
  Presentation(1);
  Press(card, 0);
  // The bar must be seen first; otherwise the wait for it to vanish could succeed before anything
  // had started.
  ASSERT_TRUE(Progress(card)->IsVisible());
  ASSERT_TRUE(PumpUntil([&] { return !Progress(card)->IsVisible(); }));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Home())) {
    EXPECT_NE(entry.path().filename(), "evil.exe") << entry.path();
    // This entry would be fine by itself, but one bad entry rejects the whole archive.
    EXPECT_NE(entry.path().filename(), "inner.exe") << "nothing of the archive is written: " << entry.path();
  }
  EXPECT_TRUE(inserts.seen.empty());
}

TEST_F(Resource3DItemCloudTest, TheOpenButtonStartsTheUnpackedProgramOnlyWhenTheProgramCheckTrustsIt) {
  // An unpacked file is no program here, so a start hands it to the desktop's opener, a recording stand-in.
  std::filesystem::create_directories(Root() / "programs");
  CopyProgram(ToolsFolder() / "orva_recorder", Root() / "programs" / "opener");
  orva::win::SetDesktopOpener((Root() / "programs" / "opener").wstring());
  std::ofstream(Root() / "listed.exe", std::ios::binary) << "MZ-trusted";
  // The list holds the hash of listed.exe, which has the same bytes as Globe.exe in the second
  // archive. The program is therefore recognised by its content, not by its name or folder, and
  // Other.exe with its different bytes is not.
  std::ofstream(Root() / "trusted.txt") << orva::win::FileSha256((Root() / "listed.exe").wstring()) << "\n";
  orva::win::SetTrustListPath((Root() / "trusted.txt").wstring());
  m_store->Put("/d/other.zip", CRawZip::Of({{"Other.exe", "MZ-other"}}));
  m_store->Put("/d/globe.zip", CRawZip::Of({{"Globe.exe", "MZ-trusted"}}));
  const struct {
    const char* name;
    std::wstring told;
  } packages[] = {{"other", DuiLib::CLanguage::GetText(123127).GetData()}, {"globe", L""}};
  for (const auto& package : packages) {
    SCOPED_TRACE(package.name);
    CToast::GetInstance()->HideToast();
    C3DResourceItemUI* card = Add3D(std::string("/d/") + package.name + ".zip");
    Press(card, 1);
    ASSERT_TRUE(Progress(card)->IsVisible());
    ASSERT_TRUE(PumpUntil([&] { return !Progress(card)->IsVisible(); }));
    EXPECT_EQ(LastToast(), package.told) << "the teacher is told of a package that starts nothing, and only then";
  }
  std::vector<Json::Value> starts;
  // The opener runs as a process of its own and writes its record in its own time, so the records
  // are read again until one appears.
  EXPECT_TRUE(PumpUntil([&] { return !(starts = RecordsOf("opener")).empty(); }));
  // Both settings hold for the whole process, so they are put back before the assertions below,
  // which leave the test when they fail.
  orva::win::SetTrustListPath(L"");
  orva::win::SetDesktopOpener(L"");
  ASSERT_EQ(starts.size(), 1u) << "the program not listed is not started";
  // The first argument is the opener itself and the second is the file it was given.
  ASSERT_EQ(starts[0]["argv"].size(), 2u);
  EXPECT_EQ(std::filesystem::path(starts[0]["argv"][1].asString()).filename(), "Globe.exe");
  EXPECT_TRUE(inserts.seen.empty());
}

// Only the last extension of the file name is cut: dots in a folder such as a.b stay, and a name
// without an extension is returned unchanged.
TEST(UnpackFolderTest, IsThePathLessTheFilesExtension) {
  EXPECT_EQ(UnpackFolderOf(L"/cache/a.b/globe.zip"), L"/cache/a.b/globe");
  EXPECT_EQ(UnpackFolderOf(L"/cache/a.b/globe"), L"/cache/a.b/globe");
  EXPECT_EQ(UnpackFolderOf(L"/cache/globe.v2.zip"), L"/cache/globe.v2");
}

}  // namespace
}  // namespace orva::test
