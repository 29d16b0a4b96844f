// The e-book downloader against the loopback platform's content service:
// the catalog, then the page list, then the cover of the first page of the
// chapter the teacher is on, one step at a time; a step that fails ends the
// download with its status, an unreadable page list is fetched anew by the
// next attempt, and a stop during a step ends the download there. A
// chapter's pages come one after the other at full size, with the progress
// over the whole chapter, up to the first page that fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cloud/current/current_chapter.h"
#include "cloud/tree/chapter_tree.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "resource/download/asset_downloader.h"
#include "resource/download/ebook_downloader.h"
#include "tests/resource/download/download_fixture.h"
#include "tests/support/cloudsim/content_module.h"

namespace orva::test {
namespace {

// Runs the e-book downloader and the chapter downloader against a content store filled by each
// test. The fixture puts a small chapter tree in the place of the global one, because the current
// chapter decides which page ids are taken from the catalog. A book then goes from catalog to page
// list to cover, and the tests judge it by its final record and by how often each path was
// requested. Chapter downloads skip the first two steps and are given their page addresses
// directly. Listeners copy what they need while the end is delivered, since the downloader does
// not outlive it.
constexpr const char* kFolder = "/edu_product/ebooks/e1";
// Lesson 2 names p2 before p1, the reverse of the page list used below, so a result in the page
// list's order can be told from one in the chapter's order.
constexpr const char* kCatalog = R"([
  {"id": "u1", "name": "Unit 1", "page_ids": ["p0"],
   "childrens": [{"id": "l2", "name": "Lesson 2", "page_ids": ["p2", "p1"]}]}
])";

std::string PageList(const std::string& items) {
  return R"(<page><modules><module addonId="EBookContent"><properties><property><items>)" + items +
         "</items></property></properties></module></modules></page>";
}

// The image address is built on kFolder and not on the fixture's m_folder, so entries point into
// the first book's folder even after a test has moved on to another.
std::string Entry(const std::string& id, const std::string& image) {
  return R"(<item><v name="id" value=")" + id + R"("/><v type="image" value="${ref-path})" + std::string(kFolder) +
         "/pages/" + image + R"("/></item>)";
}

struct SBookListener : SListener {
  CDownloadResult final;
  std::vector<std::wstring> pages;
  bool ended = false;
  void OnCompleted(const CDownloadResult& result) override {
    final = result;
    // The cast holds because this listener is only joined to CEBookDownloader objects. The pages
    // are copied here since the downloader is gone once its end has been delivered.
    if (const auto* book = static_cast<const CEBookDownloader*>(result.downloader)) pages = book->Pages();
    ended = true;
    SListener::OnCompleted(result);
  }
};

class EBookDownloadTest : public AssetDownloadTest {
 protected:
  void SetUp() override {
    AssetDownloadTest::SetUp();
    m_server.AddModule<cloudsim::ContentModule>(m_store);
    // The teacher is on Lesson 2 of Unit 1.
    CChapterNode* unit = m_tree.AddNode(L"Unit 1", L"g-unit");
    CChapterNode* lesson = m_tree.AddNode(L"Lesson 2", L"g-lesson");
    // The link to the parent is set by hand; through it the title path becomes Unit 1, Lesson 2
    // and leads to the nested catalog entry.
    lesson->parent = unit;
    // The global tree pointer is kept so that TearDown can put it back before m_tree is destroyed;
    // otherwise it would point at a dead object.
    m_treeBefore = GetChapterTree();
    ReplaceChapterTree(&m_tree);
    SetCurrentChapter(L"g-lesson", L"Lesson 2", 0);
    m_store->Put(File("/resources/catalog.json"), kCatalog);
    m_store->Put(File("/pages/one.png"), cloudsim::GreyPng(64, 48));
    m_store->Put(File("/pages/two.png"), cloudsim::GreyPng(64, 48));
  }
  void TearDown() override {
    ReplaceChapterTree(m_treeBefore);
    AssetDownloadTest::TearDown();
  }
  std::string File(const std::string& relative) const { return m_folder + relative; }
  // Every content file is requested through the same address, so requests are told apart by their
  // "path" query. The count covers the whole test, not one attempt.
  size_t Fetches(const std::string& relative) const {
    size_t count = 0;
    for (const cloudsim::RecordedRequest& request : m_server.RequestsTo("/v0.1/download")) {
      count += request.Query("path") == File(relative) ? 1 : 0;
    }
    return count;
  }
  // The listener has to outlive the download. The returned pointer is good only until the end is
  // delivered, and the result of Start is left to the listener, which hears a failure as well.
  CEBookDownloader* Started(SBookListener& listener) {
    auto* book = new CEBookDownloader(Utf8ToWide("${ref-path}" + File("/book.pdf")), L"e1", L"Biology", L"v1");
    book->AddListener(&listener);
    book->Start();
    return book;
  }

  CChapterTree m_tree;
  CChapterTree* m_treeBefore = nullptr;
  // The cache keeps a package file by its address: each book of a test lies in a folder of its own.
  std::string m_folder = kFolder;
};

TEST_F(EBookDownloadTest, TheChaptersPagesAreKeptInOrderAndTheDownloadEndsWithTheFirstPagesCover) {
  m_store->Put(File("/pages/imageBookPage.xml"), PageList(Entry("p0", "zero.png") + Entry("p1", "one.png") +
                                                          Entry("p2", "two.png")));
  SBookListener listener;
  Started(listener);
  ASSERT_TRUE(PumpUntil([&] { return listener.ended; }));
  EXPECT_EQ(listener.final.code, 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(ToFsPath(listener.final.path))) << WideToUtf8(listener.final.path);
  const std::wstring pages = Utf8ToWide("${ref-path}" + File("/pages/"));
  // The chapter's ids p2, p1 give two.png before one.png although the list holds them the other
  // way round. The addresses keep their ${ref-path} prefix.
  EXPECT_EQ(listener.pages, (std::vector<std::wstring>{pages + L"two.png", pages + L"one.png"}));
  EXPECT_EQ(Fetches("/resources/catalog.json"), 1u);
  EXPECT_EQ(Fetches("/pages/imageBookPage.xml"), 1u);
  EXPECT_EQ(Fetches("/pages/two.png"), 1u) << "the cover is the chapter's first page";
  // p0 belongs to the unit above the lesson, so its page is neither listed nor fetched.
  EXPECT_EQ(Fetches("/pages/zero.png"), 0u);
}

TEST_F(EBookDownloadTest, AFailedStepEndsTheDownloadWithItsStatusAndAnUnreadablePageListIsFetchedAnew) {
  struct SCase {
    const char* name;
    const char* pageList;  // null: not stored
    size_t pageListFetches;
  };
  // Kept in a variable of its own because the table below stores only a pointer into its text.
  const std::string otherChapter = PageList(Entry("p0", "zero.png"));
  // The counts tell a kept list from a discarded one over two attempts. A list that parses but
  // lacks the chapter stays in the cache and is requested once; a missing or broken one is
  // requested by both attempts.
  const SCase cases[] = {
      {"a page list the platform does not have", nullptr, 2},
      {"a page list naming no page of the chapter", otherChapter.c_str(), 1},
      {"a page list that cannot be read", "<page><modules>", 2},
  };
  int book = 0;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The books get the endings -1, -2 and -3. File() follows m_folder, so everything stored and
    // counted below belongs to the new folder.
    m_folder = std::string(kFolder) + "-" + std::to_string(++book);
    m_store->Put(File("/resources/catalog.json"), kCatalog);
    if (c.pageList != nullptr) m_store->Put(File("/pages/imageBookPage.xml"), c.pageList);
    const size_t before = Fetches("/pages/imageBookPage.xml");
    for (int attempt = 0; attempt < 2; ++attempt) {
      SBookListener listener;
      Started(listener);
      ASSERT_TRUE(PumpUntil([&] { return listener.ended; }));
      EXPECT_EQ(listener.final.code, CEBookDownloader::kUnreadableStatus);
      // No progress and no state comes before the end, so the steps ahead of the cover are silent.
      EXPECT_EQ(listener.heard, (std::vector<std::string>{"failed"}));
    }
    EXPECT_EQ(Fetches("/pages/imageBookPage.xml") - before, c.pageListFetches) << "over two attempts";
  }
}

TEST_F(EBookDownloadTest, AStopWhileTheCatalogComesEndsTheDownloadThereOnce) {
  // This answer takes 20 seconds, which keeps the catalog step open long enough for the stop to
  // fall inside it.
  m_server.Route("GET", "/v0.1/download", [](const cloudsim::RecordedRequest&) {
    return cloudsim::Reply::Bytes(kCatalog).Slow(std::chrono::seconds(20));
  });
  SBookListener listener;
  CEBookDownloader* book = Started(listener);
  // Waiting for the request to arrive makes sure that the download is really under way when it is
  // cancelled.
  ASSERT_TRUE(PumpUntil([&] { return !m_server.RequestsTo("/v0.1/download").empty(); }));
  book->Cancel();
  // Checked without pumping: Cancel delivers the state and then the end before it returns, so
  // "book" must not be used after it.
  ASSERT_TRUE(listener.ended);
  EXPECT_EQ(listener.final.code, kStoppedStatus);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"state 3", "failed"}));
}

struct SChapterListener : SListener {
  CDownloadResult final;
  bool ended = false;
  std::vector<float> progress;
  // The fractions are kept beside the words because the base class records just "result" for each
  // of them.
  void OnResult(const CDownloadResult& record) override {
    progress.push_back(record.progress);
    SListener::OnResult(record);
  }
  void OnCompleted(const CDownloadResult& result) override {
    final = result;
    ended = true;
    SListener::OnCompleted(result);
  }
};

TEST_F(EBookDownloadTest, AChaptersPagesComeOneAfterTheOtherAtFullSizeWithProgressOverTheWholeChapter) {
  const std::string big = cloudsim::GreyPng(600, 400);
  std::vector<std::wstring> pages;
  for (const char* name : {"one", "two", "three"}) {
    // Replaces the small one.png and two.png stored by SetUp, so all three pages are the same
    // larger picture.
    m_store->Put(File(std::string("/pages/") + name + ".png"), big);
    pages.push_back(Utf8ToWide("${ref-path}" + File(std::string("/pages/") + name + ".png")));
  }
  SChapterListener listener;
  auto* chapter = new CEBookChapterDownloader(L"e1", L"Biology", L"v1", pages);
  chapter->AddListener(&listener);
  ASSERT_TRUE(chapter->Start());
  ASSERT_TRUE(PumpUntil([&] { return listener.ended; }));
  EXPECT_EQ(listener.final.code, 0);
  EXPECT_EQ(ToFsPath(listener.final.path).filename(), "three_1200.png") << "the last page's result";
  EXPECT_EQ(ToFsPath(listener.final.path).parent_path().filename(), "resources");
  std::vector<std::string> asked;
  for (const cloudsim::RecordedRequest& request : m_server.RequestsTo("/v0.1/download")) {
    asked.push_back(request.Query("path") + " " + request.Query("size"));
  }
  // One comparison covers the order of the pages, the size 1200 for each and the absence of
  // further requests.
  EXPECT_EQ(asked, (std::vector<std::string>{File("/pages/one.png") + " 1200", File("/pages/two.png") + " 1200",
                                             File("/pages/three.png") + " 1200"}));
  // Fractions counted for each page alone would fall back when page two begins and fail here. The
  // index starts at 1 so that i - 1 stays valid.
  for (size_t i = 1; i < listener.progress.size(); ++i) {
    EXPECT_LE(listener.progress[i - 1], listener.progress[i]) << "the chapter's progress never goes back";
  }
  for (float fraction : listener.progress) EXPECT_TRUE(fraction >= 0.0f && fraction <= 1.0f) << fraction;
}

TEST_F(EBookDownloadTest, AChapterEndsAtItsFirstFailingPageAndAChapterWithoutPagesAtOnce) {
  m_store->Put(File("/pages/one.png"), cloudsim::GreyPng(64, 48));
  // two.png is in the store since SetUp, so its count of 0 below can only come from the chapter
  // stopping at missing.png, which was never stored.
  const std::vector<std::wstring> pages = {Utf8ToWide("${ref-path}" + File("/pages/one.png")),
                                           Utf8ToWide("${ref-path}" + File("/pages/missing.png")),
                                           Utf8ToWide("${ref-path}" + File("/pages/two.png"))};
  SChapterListener listener;
  auto* chapter = new CEBookChapterDownloader(L"e1", L"Biology", L"v1", pages);
  chapter->AddListener(&listener);
  ASSERT_TRUE(chapter->Start());
  ASSERT_TRUE(PumpUntil([&] { return listener.ended; }));
  EXPECT_EQ(listener.final.code, kNotQueuedStatus);
  EXPECT_EQ(Fetches("/pages/two.png"), 0u) << "no page after the failing one";

  SChapterListener empty;
  auto* nothing = new CEBookChapterDownloader(L"e1", L"Biology", L"v1", {});
  nothing->AddListener(&empty);
  // With no page to ask for, Start returns false and the end has already been delivered, so
  // nothing is pumped.
  EXPECT_FALSE(nothing->Start());
  ASSERT_TRUE(empty.ended);
  EXPECT_EQ(empty.final.code, kNotQueuedStatus);
}

}  // namespace
}  // namespace orva::test
