// Picture cards of cloudsim's list, made by the card factory: the insert
// button clicked through the window puts a placeholder of the thumbnail's
// size on the slide, and the picture, fetched through the cache and the real
// engine, replaces it at its own pixel size; the handler's registry entry
// ends and the cards of one picture share one handler. Failures, a stop and
// a presentation changed mid-download leave the slide as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cloud/cache/cache_location.h"
#include "resource/kinds/cloud_photo_handler.h"
#include "tests/resource/kinds/handler_host_fixture.h"
#include "tests/support/cloudsim/catalogue_files.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// At 96 dpi a pixel is 1/96 inch and a point is 1/72 inch, so one pixel is 72 / 96 = 0.75 points;
// a picture 480 pixels wide becomes a shape 360 points wide.
constexpr float kPointsPerPixel = 0.75f;

class PictureHandlerTest : public HandlerHostTest {
 protected:
  // An empty list is recorded as a failure and answered with null. The expectation does not stop
  // the test, so callers assert on the pointer before they use it.
  CResourceItemExUI* FirstPicture() {
    const std::vector<CResourceItemExUI*> cards = ShowCards(3);
    EXPECT_FALSE(cards.empty());
    return cards.empty() ? nullptr : cards.front();
  }
  static std::string FileBytes(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }
  int Shapes(int slide) { return ActiveSlide(slide).GetShapes().GetCount(); }
  // The thumbnail and the picture share one cached file, so once a thumbnail has arrived an insert
  // would find the picture there. Dropping the file makes the next insert ask the server again,
  // which lets a test script that reply.
  void ForgetCachedFile(CResourceItemExUI* card) { ForgetCachedPicture(card, Root()); }
};

TEST_F(PictureHandlerTest, TheInsertButtonPutsThePictureAtItsPixelSizeWhereItsPlaceholderStood) {
  Presentation(1);
  CResourceItemExUI* card = FirstPicture();
  ASSERT_NE(card, nullptr);
  auto* handler = dynamic_cast<CCloudPhotoHandler*>(card->GetHandler());
  ASSERT_NE(handler, nullptr) << "the factory makes the picture handler";
  ASSERT_NE(handler->GetThumbnailDownload(), nullptr) << "the first paint asked for the thumbnail";
  // Waiting here settles the first fetch before the click, so the single request counted at the
  // end shows that the insert reused the thumbnail's file.
  ASSERT_TRUE(PumpUntil([&] { return handler->GetThumbnailDownload() == nullptr; })) << "the thumbnail arrives";
  EXPECT_TRUE(FindCardControl(card, L"image")->GetBkImage().GetData() != std::wstring(L""));
  const int before = Shapes(1);

  ClickThroughInput(FindCardControl(card, L"btn1"));
  ASSERT_TRUE(InsertsDone(2)) << "the placeholder, then the picture";
  EXPECT_EQ(InsertCodes(), (std::vector<int>{1100, 1101}));
  EXPECT_EQ(InsertResult(1).second, 1) << "the picture took the placeholder's place";
  ASSERT_EQ(Shapes(1), before + 1) << "the placeholder went with the insert";
  Shape picture = LastShape(1);
  EXPECT_EQ(picture.GetType(), msoPicture);
  const cloudsim::SPictureSize served = cloudsim::kCataloguePictureSizes[0];
  EXPECT_NEAR(picture.GetWidth(), served.width * kPointsPerPixel, 0.01);
  EXPECT_NEAR(picture.GetHeight(), served.height * kPointsPerPixel, 0.01);
  EXPECT_EQ(Registered(), 0) << "the finished download left the registry";
  EXPECT_EQ(handler->GetDownloadId(), nullptr);
  const auto fetched = m_server.RequestsTo("/files/a1000000-0000-4000-8000-000000000001.png");
  EXPECT_EQ(fetched.size(), 1u) << "the thumbnail and the picture share the one file of the address";
}

TEST_F(PictureHandlerTest, TheCardsOfOnePictureShareOneHandlerAndItGoesWithTheLast) {
  const std::vector<CResourceItemExUI*> first = ShowCards(3);
  const std::vector<CResourceItemExUI*> second = ShowCards(3);
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i]->GetHandler(), second[i]->GetHandler()) << i;
  }
  auto* shared = dynamic_cast<CCloudResourceHandler*>(first[0]->GetHandler());
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->GetCount(), 2);
  EXPECT_EQ(FindSharedHandler(shared->GetKey()), shared);
  // The key is copied while the handler is alive, because removing the last card ends the handler
  // and the pointer could not be read for the final lookup.
  const std::wstring key = shared->GetKey();
  ASSERT_TRUE(PumpUntil([&] { return shared->GetThumbnailDownload() == nullptr; }));
  m_window.List()->Remove(first[0]);
  EXPECT_EQ(FindSharedHandler(key), shared) << "one card still shows it";
  m_window.List()->Remove(second[0]);
  EXPECT_EQ(FindSharedHandler(key), nullptr) << "the last card took the handler with it";
}

TEST_F(PictureHandlerTest, AFailedOrCutOffDownloadRemovesItsPlaceholderAndSaysSoOnce) {
  // This is the identifier of the list's first picture, the card FirstPicture returns. The
  // scripted address and the cache path checked below are both built from it, so they must stay in
  // step with the catalogue.
  const std::wstring identifier = L"a1000000-0000-4000-8000-000000000001";
  const std::string file = "/files/" + WideToUtf8(identifier) + ".png";
  int round = 0;
  // Two ways to fail: a 404 whose body is JSON, and a 300000 byte body that breaks off after 20000
  // bytes, when part of the file has already arrived.
  for (const auto& failure : {cloudsim::Reply::Json(R"({"code":"GONE"})", 404),
                              cloudsim::Reply::Bytes(std::string(300000, 'x')).CutAfter(20000)}) {
    Presentation(1);
    CResourceItemExUI* card = FirstPicture();
    ASSERT_NE(card, nullptr);
    auto* handler = dynamic_cast<CCloudPhotoHandler*>(card->GetHandler());
    ASSERT_TRUE(PumpUntil([&] { return handler->GetThumbnailDownload() == nullptr; }));
    // The order matters: the thumbnail has to be in first, or it would meet the scripted failure
    // itself, and its file has to go, or the click would be served from the cache and never fail.
    ForgetCachedFile(card);
    m_server.Script("GET", file, failure);
    // Inserts and the toast of the previous round are cleared, so the codes and the text checked
    // below can only come from this one.
    inserts.seen.clear();
    CToast::GetInstance()->HideToast();
    const int before = Shapes(1);
    ClickThroughInput(FindCardControl(card, L"btn1"));
    ASSERT_TRUE(InsertsDone(1));
    EXPECT_EQ(InsertResult(0).first, 1100);
    ASSERT_TRUE(PumpUntil([&] { return handler->GetDownloadId() == nullptr && Shapes(1) == before; }))
        << "the placeholder goes (1099) with the failed download";
    // Messages still queued are handled before the codes are compared, so a late extra insert or a
    // second removal would show up in the list.
    ServePendingMessages();
    EXPECT_EQ(InsertCodes(), (std::vector<int>{1100, 1099})) << "nothing inserted, the placeholder removed";
    EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(123038).GetData()) << round;
    EXPECT_LE(CToast::GetInstance()->QueuedItems().size(), 1u) << "said once";
    EXPECT_EQ(Registered(), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(FullCachePath(L"ZVCloud/Image/" + identifier + L".png"))))
        << "no file under the resource's cache name";
    // With its last card gone the shared handler ends too, so the next round starts with a new
    // handler and a new thumbnail fetch.
    m_window.List()->RemoveAll();
    ++round;
  }
}

TEST_F(PictureHandlerTest, APresentationOpenedMidDownloadGetsNothingAndASecondDropLeavesNoPlaceholder) {
  Presentation(1);
  const std::vector<CResourceItemExUI*> cards = ShowCards(3);
  ASSERT_GE(cards.size(), 2u);
  CResourceItemExUI* card = cards[1];
  auto* handler = dynamic_cast<CCloudPhotoHandler*>(card->GetHandler());
  ASSERT_TRUE(PumpUntil([&] { return handler->GetThumbnailDownload() == nullptr; }));
  ForgetCachedFile(card);
  // The padding of 400 KiB after the image, sent slowly, keeps the download running while the test
  // drops the card again and changes the presentation.
  const std::string slowBody = cloudsim::GreyPng(480, 360) + std::string(400 * 1024, '\0');
  m_server.Script("GET", "/files/" + WideToUtf8(handler->GetIdentifier()) + ".png",
                  cloudsim::Reply::Bytes(slowBody).Slow(std::chrono::milliseconds(3)));
  const int before = Shapes(1);
  ClickThroughInput(FindCardControl(card, L"btn1"));
  // The drop must meet a download already under way; only then is its placeholder a surplus one
  // that is removed while the first keeps waiting for the picture.
  ASSERT_TRUE(PumpUntil([&] { return handler->GetDownloadId() != nullptr; })) << "the download runs";
  EXPECT_EQ(Registered(), 1);
  card->OnDrop(200, 150);  // dropped on the slide as well
  // Both placeholders have to be reported before the shapes are counted: with only the first one
  // on the slide the count is already before + 1, and the next wait would pass without any
  // removal.
  ASSERT_TRUE(InsertsDone(2)) << "two placeholders";
  ASSERT_TRUE(PumpUntil([&] { return Shapes(1) == before + 1; })) << "the second removed at once";
  // The stamp changes while the picture is still being fetched, so the finished download finds a
  // different document from the one its insert began in.
  RenewDocumentStamp();  // another presentation became current
  ASSERT_TRUE(PumpUntil([&] { return handler->GetDownloadId() == nullptr; }, std::chrono::seconds(60)));
  ServePendingMessages();
  EXPECT_EQ(InsertCodes(), (std::vector<int>{1100, 1100, 1099}))
      << "the second placeholder removed, and nothing inserted into a presentation it was not meant for";
  EXPECT_EQ(Shapes(1), before + 1) << "the first placeholder is left to the document it belongs to";
  EXPECT_EQ(Registered(), 0);
}

}  // namespace
}  // namespace orva::test
