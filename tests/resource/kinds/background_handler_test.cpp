// Background cards of cloudsim's list, made by the card factory: the insert
// button clicked through the window puts a placeholder on the slide, the
// handler asks the presentation for its slide size, fetches the picture of
// the pair that fits (16:9 or the default) through the cache and the real
// engine, and that picture becomes the slide's background in the
// placeholder's place. A second drop, a failed download and a missing slide
// size leave no placeholder behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <future>

#include "cloud/decode/courseware_list_decoders.h"
#include "cloud/url/resource_query_urls.h"
#include "resource/kinds/cloud_ppt_background_handler.h"
#include "tests/resource/kinds/handler_host_fixture.h"
#include "tests/support/cloudsim/catalogue_files.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

constexpr int kBackgroundCard = 18;
constexpr const char* kBackground = "b2000000-0000-4000-8000-000000000001";

class BackgroundHandlerTest : public HandlerHostTest {
 protected:
  // The first background of the template list, shown by a card of the factory, its thumbnail arrived.
  CResourceItemExUI* ShowBackground() {
    ListAnswer().clear();
    const std::wstring path = BuildPPTTemplateQueryUrl(L"", L"", L"", 0, 20, 0, 0);
    EXPECT_NE(ZVCloudDownload(path, CHttpDelegateStatic(&OnList), nullptr, true), 0u);
    EXPECT_TRUE(PumpUntil([] { return !ListAnswer().empty(); }));
    CByteStream list(64 * 1024);
    EXPECT_TRUE(ParsePPTTemplateList(ListAnswer().data(), &list, static_cast<int>(ListAnswer().size())))
        << ListAnswer();
    list.position = 0;
    if (list.ReadInt() < 1) return nullptr;
    list.ReadInt();  // the entry's format and provider, which choose the card
    list.ReadInt();
    auto* card = dynamic_cast<CResourceItemExUI*>(CreateResourceItem(-1, kBackgroundCard, 0, true));
    if (card == nullptr) return nullptr;
    card->GetHandler()->ReadFrom(list);
    m_window.List()->Add(card);
    PaintWindow();
    auto* handler = Handler(card);
    EXPECT_TRUE(PumpUntil([&] { return handler->GetThumbnailDownload() == nullptr; })) << "the thumbnail arrives";
    return card;
  }
  static CCloudPPTBackgroundHandler* Handler(CResourceItemExUI* card) {
    return dynamic_cast<CCloudPPTBackgroundHandler*>(card->GetHandler());
  }
  void SlideSize(float width, float height) {
    PageSetup page = app.GetActivePresentation().GetPageSetup();
    page.PutSlideWidth(width);
    page.PutSlideHeight(height);
  }
  static std::string FileOf(const cloudsim::SCatalogueFile& file) { return "/files/" + file.name; }
  int Shapes(int slide) { return ActiveSlide(slide).GetShapes().GetCount(); }
  int32_t BackgroundFill(int slide) { return ActiveSlide(slide).GetBackground().GetFill().GetType(); }
};

TEST_F(BackgroundHandlerTest, TheSlidesShapeChoosesThePictureThatBecomesItsBackground) {
  const cloudsim::SBackgroundFiles pair = cloudsim::BackgroundFiles(kBackground);
  const struct {
    const char* name;
    float width, height;
    bool wide;  // the 16:9 picture is the one fetched
  } cases[] = {
      {"16:9", 960, 540, true},
      {"4:3", 960, 720, false},
      {"16:10", 960, 600, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Presentation(2);
    SlideSize(c.width, c.height);
    m_server.ClearRequests();
    inserts.seen.clear();
    CResourceItemExUI* card = ShowBackground();
    ASSERT_NE(card, nullptr);
    CCloudPPTBackgroundHandler* handler = Handler(card);
    ASSERT_NE(handler, nullptr) << "the factory makes the background handler";
    EXPECT_FALSE(handler->ThumbnailPath().empty()) << "the thumbnail's file is kept";
    const int before = Shapes(1);

    ClickThroughInput(FindCardControl(card, L"btn1"));
    ASSERT_TRUE(InsertsDone(2)) << "the placeholder, then the background";
    EXPECT_EQ(InsertCodes(), (std::vector<int>{1100, 1118}));
    EXPECT_EQ(InsertResult(1).second, 1) << "the background took the placeholder's place";
    EXPECT_EQ(Shapes(1), before) << "the placeholder went";
    EXPECT_EQ(BackgroundFill(1), msoFillPicture);
    EXPECT_EQ(BackgroundFill(2), msoFillPicture) << "every slide gets the background";
    EXPECT_EQ(m_server.RequestsTo(FileOf(pair.wide)).size(), c.wide ? 1u : 0u)
        << "the 16:9 picture for a 16:9 slide alone";
    EXPECT_EQ(Registered(), 0) << "the finished download left the registry";
    EXPECT_EQ(handler->GetDownloadId(), nullptr);
    m_window.List()->RemoveAll();
  }
}

// Two quick drops: one download, one background, and the second placeholder gone at once.
TEST_F(BackgroundHandlerTest, ASecondDropWhileTheBackgroundDownloadsLeavesNoPlaceholder) {
  Presentation(1);
  SlideSize(960, 540);
  CResourceItemExUI* card = ShowBackground();
  ASSERT_NE(card, nullptr);
  const cloudsim::SBackgroundFiles pair = cloudsim::BackgroundFiles(kBackground);
  // The picture comes only once both drops have been answered, so the second one meets the running download.
  std::promise<void> gate;
  const std::shared_future<void> opened = gate.get_future().share();
  m_server.Route("GET", FileOf(pair.wide), [opened, bytes = pair.wide.bytes](const cloudsim::RecordedRequest&) {
    opened.wait_for(std::chrono::seconds(30));
    return cloudsim::Reply::Bytes(bytes);
  });
  inserts.seen.clear();
  const int before = Shapes(1);
  ClickThroughInput(FindCardControl(card, L"btn1"));
  ClickThroughInput(FindCardControl(card, L"btn1"));
  const bool answered = InsertsDone(3);
  gate.set_value();
  ASSERT_TRUE(answered) << "two placeholders and the second one's removal";
  ASSERT_TRUE(InsertsDone(4)) << "two placeholders, one removal, one background";
  std::vector<int> codes = InsertCodes();
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(codes, (std::vector<int>{1099, 1100, 1100, 1118}));
  EXPECT_EQ(Shapes(1), before) << "no placeholder left on the slide";
  EXPECT_EQ(BackgroundFill(1), msoFillPicture);
  EXPECT_EQ(m_server.RequestsTo(FileOf(pair.wide)).size(), 1u) << "one download";
  ASSERT_TRUE(PumpUntil([&] { return Handler(card)->GetDownloadId() == nullptr; }));
  EXPECT_EQ(Registered(), 0);
}

TEST_F(BackgroundHandlerTest, AFailedDownloadRemovesThePlaceholderSaysSoAndKeepsTheBackground) {
  const cloudsim::SBackgroundFiles pair = cloudsim::BackgroundFiles(kBackground);
  Presentation(1);
  SlideSize(960, 540);
  CResourceItemExUI* card = ShowBackground();
  ASSERT_NE(card, nullptr);
  CCloudPPTBackgroundHandler* handler = Handler(card);
  m_server.Script("GET", FileOf(pair.wide), cloudsim::Reply::Json(R"({"code":"GONE"})", 404));
  inserts.seen.clear();
  CToast::GetInstance()->HideToast();
  const int before = Shapes(1);
  const int32_t fill = BackgroundFill(1);
  ClickThroughInput(FindCardControl(card, L"btn1"));
  ASSERT_TRUE(InsertsDone(2));
  ASSERT_TRUE(PumpUntil([&] { return handler->GetDownloadId() == nullptr && handler->PendingSizeRequests() == 0; }));
  ServePendingMessages();
  EXPECT_EQ(InsertCodes(), (std::vector<int>{1100, 1099}));
  EXPECT_EQ(Shapes(1), before);
  EXPECT_EQ(BackgroundFill(1), fill) << "the slide keeps its background";
  EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(123038).GetData());
  EXPECT_EQ(Registered(), 0);
}

// The nine values a background writes are the ones it reads, and an entry without a default picture shows no thumbnail.
TEST_F(BackgroundHandlerTest, ItsStreamRoundTripsAndAnEntryWithoutPictureAsksForNoThumbnail) {
  CByteStream stream(4096);
  stream.WriteWString(L"Green");
  stream.WriteWString(L"b-1");
  stream.WriteInt(7);
  stream.WriteInt(9);
  stream.WriteWString(L"");
  stream.WriteWString(L"http://127.0.0.1/wide.png");
  stream.WriteWString(L"2026-11-30");
  stream.WriteInt(2);
  stream.WriteWString(LR"({"identifier":"b-1"})");
  stream.position = 0;
  CCloudPPTBackgroundHandler read;
  read.ReadFrom(stream);
  CByteStream written(4096);
  read.WriteTo(written);
  ASSERT_EQ(written.size, stream.size);
  EXPECT_EQ(std::memcmp(written.data, stream.data, static_cast<size_t>(stream.size)), 0);
  EXPECT_EQ(read.GetKey(), L"CCloudPPTBackgroundHandlerb-1");
  EXPECT_EQ(read.AddressForSlide(960, 540), L"http://127.0.0.1/wide.png");
  EXPECT_EQ(read.AddressForSlide(960, 0), L"") << "no height: the default";
  read.LoadThumbnail(L"");
  EXPECT_EQ(read.GetThumbnailDownload(), nullptr);
}

}  // namespace
}  // namespace orva::test
