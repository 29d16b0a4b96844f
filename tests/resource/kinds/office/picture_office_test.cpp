// Picture cards of cloudsim's list, made by the program's card factory in an
// off-screen window, put on a deck of the shared headless office through the
// program's controller manager: the placeholder stands where the card says at
// the thumbnail's size, and the picture, fetched through the cache and the
// real engine, replaces it at its own pixel size, as the office reads back.
#include <gtest/gtest.h>

#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/graphic/XGraphic.hpp>

#include <filesystem>

#include "app/services/host_mode_word.h"
#include "core/image/image_helpers.h"
#include "ppt/office/office_controller_factory.h"
#include "resource/kinds/cloud_photo_handler.h"
#include "tests/ppt/office/office_fixture.h"
#include "tests/ppt/picture_files.h"
#include "tests/resource/kinds/handler_host_fixture.h"
#include "tests/support/cloudsim/catalogue_files.h"

namespace css = com::sun::star;

namespace orva::test {
namespace {

// A pixel size reaches the office's 280 mm wide slide taken x 280 / 720, then
// as pixels at 96 dpi of 0.75 mm each; the office counts in 1/100 mm.
int OfficeHundredths(int pixels) { return pixels * 280 / 720 * 75; }

constexpr float kHundredthMmPerPoint = 2540.0f / 72;

LRESULT DeliverReply(WPARAM wParam, LPARAM lParam) { return CCloudRequestList::GetInstance()->OnHttpReply(wParam, lParam); }

struct SPlaced {
  UNO::Pair size{-1, -1};
  UNO::Pair centre{-1, -1};
  std::pair<int, int> pixels{-1, -1};  // the picture's own pixel size, as the office holds it
};

class PictureOfficeTest : public OfficeDocumentTest {
 protected:
  void SetUp() override {
    // The program's caches, stores and windows in a world of the test's own; the office's program folder over it.
    m_world = EnterFreshWorld();
    UseScreen1920x1080();
    OfficeDocumentTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(m_controller->GetSlideSize(m_slideWidth, m_slideHeight));
    m_engine.Initialize();
    m_engine.SetMainWindow(m_replies.Window());
    ZVCloudInitialize(&m_engine, &m_user);
    m_main = EnterCardWorld(Utf8ToWide(m_server.Address()), &m_engine, m_replies.Window(), m_app);
    ASSERT_NE(m_main, nullptr);
    ASSERT_NE(m_window.Open(), nullptr);
    ExplorerServicesSlot::Install(&m_explorer);
    ItemHandlerFactorySlot::Install(&m_handlers);

    // The program's own manager, whose workers' controllers insert into the office as the frame's do.
    SetHostMode(1);
    CPPTControllerManager::SetDefaultFactory(std::make_shared<COfficeControllerFactory>());
    ASSERT_NE(CPPTControllerManager::GetInstance(), nullptr);
    CPPTControllerManager::GetInstance()->SetNotifyWindow(m_completions.Window());
    g_bPPTEmbedded = true;
  }
  void TearDown() override {
    // The workers let go of the office before the fixture closes its document.
    CPPTControllerManager::Shutdown();
    ItemHandlerFactorySlot::Install(nullptr);
    ExplorerServicesSlot::Install(nullptr);
    if (m_window.GetHWND() != nullptr) DestroyWindow(m_window.GetHWND());
    CZVCloudFileManager::GetInstance()->CancelAllDownloads();
    m_app.m_pMainWnd = nullptr;
    if (m_main != nullptr) DestroyWindow(m_main);
    CCloudRequestList::GetInstance()->Attach(nullptr, nullptr);
    OfficeDocumentTest::TearDown();
    std::error_code ignored;
    if (!HasFailure()) fs::remove_all(m_world, ignored);
  }

  // The cards of the catalogue's picture list, each waited for until its thumbnail came.
  std::vector<CResourceItemExUI*> ShowPictures() {
    std::vector<CResourceItemExUI*> cards = AddCatalogueCards(m_window.List(), 3);
    m_window.GetPaintManager().NeedUpdate();
    m_window.GetPaintManager().Paint();  // the first paint asks for the thumbnails
    for (CResourceItemExUI* card : cards) {
      auto* handler = dynamic_cast<CCloudPhotoHandler*>(card->GetHandler());
      EXPECT_NE(handler, nullptr) << "the factory makes the picture handler";
      if (handler != nullptr) {
        EXPECT_TRUE(PumpUntil([&] { return handler->GetThumbnailDownload() == nullptr; }));
      }
    }
    return cards;
  }
  std::vector<int> InsertCodes() {
    std::vector<int> codes;
    for (const SEventRecord& seen : m_inserts.seen) {
      auto* result = reinterpret_cast<CByteStream*>(seen.first);
      result->position = 0;
      codes.push_back(result->ReadInt());
    }
    return codes;
  }
  int InsertAnswer(size_t index) {
    auto* result = reinterpret_cast<CByteStream*>(m_inserts.seen.at(index).first);
    result->position = 4;
    return result->ReadInt();
  }
  bool InsertsDone(size_t count) { return PumpUntil([&] { return m_inserts.seen.size() >= count; }); }
  int Shapes() {
    Held<UNO::IDrawPage> slide(CurrentDocument()->GetCurrentSlide());
    return slide->GetShapeCount();
  }
  // The last shape of the current slide, read back from the office.
  SPlaced LastShape() {
    SPlaced placed;
    Held<UNO::IDrawPage> slide(CurrentDocument()->GetCurrentSlide());
    Held<UNO::IShape> shape(slide->GetShape(slide->GetShapeCount() - 1));
    if (shape.pointer == nullptr) return placed;
    placed.size = shape->GetSize();
    const UNO::Pair position = shape->GetPosition();
    placed.centre = {position.First + placed.size.First / 2, position.Second + placed.size.Second / 2};
    auto* reference = static_cast<css::uno::Reference<css::drawing::XShape>*>(shape->GetReference());
    css::uno::Reference<css::beans::XPropertySet> properties(*reference, css::uno::UNO_QUERY);
    css::uno::Reference<css::graphic::XGraphic> graphic;
    if (properties.is() && (properties->getPropertyValue("Graphic") >>= graphic) && graphic.is()) {
      css::awt::Size pixels;
      css::uno::Reference<css::beans::XPropertySet>(graphic, css::uno::UNO_QUERY_THROW)->getPropertyValue("SizePixel") >>=
          pixels;
      placed.pixels = {pixels.Width, pixels.Height};
    }
    return placed;
  }
  // The slide point (1/100 mm) under a screen point, as the office's controller maps a drop.
  UNO::Pair SlidePointUnder(POINT screen) {
    const FloatPair point = m_controller->ScreenToSlidePoint(screen.x, screen.y);
    return {static_cast<int32_t>(point.first * kHundredthMmPerPoint),
            static_cast<int32_t>(point.second * kHundredthMmPerPoint)};
  }
  static void ExpectPlaced(const SPlaced& seen, UNO::Pair size, UNO::Pair centre, const char* what) {
    // The office rounds what it is given once more, and a centre halves an odd size.
    EXPECT_NEAR(seen.size.First, size.First, 2) << what;
    EXPECT_NEAR(seen.size.Second, size.Second, 2) << what;
    EXPECT_NEAR(seen.centre.First, centre.First, 2) << what;
    EXPECT_NEAR(seen.centre.Second, centre.Second, 2) << what;
  }
  static CCloudPhotoHandler* Handler(CResourceItemExUI* card) {
    return dynamic_cast<CCloudPhotoHandler*>(card->GetHandler());
  }
  static std::string FileOf(CResourceItemExUI* card) {
    return "/files/" + WideToUtf8(card->GetHandler()->GetIdentifier()) + ".png";
  }

  fs::path m_world;
  int m_slideWidth = 0, m_slideHeight = 0;  // millimetres
  // The engine goes before the window it replies through.
  cloudsim::CReplyWindow m_replies{&DeliverReply};
  cloudsim::CloudServer m_server;
  cloudsim::ResourceListsModule& m_lists = m_server.AddModule<cloudsim::ResourceListsModule>();
  CTestAccount m_user;
  CHttpTaskManager m_engine;
  CEventCatcher m_inserts{event_id::kInsertCommandFinished, CEventCatcher::EFirst::kOwnedStream};
  CCompletionWindow m_completions;
  CItemHandlerMaker m_handlers;
  SRecordedItemExplorer m_explorer;
  CWinApp m_app;
  HWND m_main = nullptr;
  CSkinCardWindow m_window;
};

TEST_F(PictureOfficeTest, TheInsertButtonCentresThePictureOnTheSlideAtItsPixelSize) {
  const std::vector<CResourceItemExUI*> cards = ShowPictures();
  ASSERT_FALSE(cards.empty());
  CResourceItemExUI* card = cards.front();
  const int before = Shapes();

  ClickThroughInput(m_window.GetHWND(), FindCardControl(card, L"btn1"));
  ASSERT_TRUE(InsertsDone(2)) << "the placeholder, then the picture";
  EXPECT_EQ(InsertCodes(), (std::vector<int>{1100, 1101}));
  EXPECT_EQ(InsertAnswer(1), 1) << "the picture took the placeholder's place";
  EXPECT_EQ(Shapes(), before + 1) << "the placeholder went with the insert";
  const cloudsim::SPictureSize served = cloudsim::kCataloguePictureSizes[0];
  const SPlaced picture = LastShape();
  ExpectPlaced(picture, {OfficeHundredths(served.width), OfficeHundredths(served.height)}, {m_slideWidth * 100 / 2, m_slideHeight * 100 / 2}, "the picture, centred on the slide");
  EXPECT_EQ(picture.pixels, std::pair(served.width, served.height)) << "the served picture, not its placeholder";
  EXPECT_EQ(Handler(card)->GetDownloadId(), nullptr);
  EXPECT_EQ(m_server.RequestsTo(FileOf(card)).size(), 1u) << "the thumbnail and the picture share the address's file";
}

// Each shape of the catalogue: its placeholder shows the thumbnail in the picture's own shape, no larger than the
// card's picture box, and the picture replaces it at its own pixel size; neither is stretched to the card's box.
TEST_F(PictureOfficeTest, ADroppedCardsPlaceholderAndPictureKeepThePicturesShapeCentredOnThePointUnderTheDrop) {
  const std::vector<CResourceItemExUI*> cards = ShowPictures();
  ASSERT_GE(cards.size(), 2u) << "pictures of two shapes";
  Held<UNO::IDrawPage> slide(CurrentDocument()->GetCurrentSlide());
  const UNO::Pair workArea = slide->GetMainWorkAreaOffset();
  const POINT drop{workArea.First + 150, workArea.Second + 90};
  const UNO::Pair under = SlidePointUnder(drop);
  ASSERT_GT(under.First, 0);
  ASSERT_GT(under.Second, 0);
  for (size_t index = 0; index < cards.size(); ++index) {
    CResourceItemExUI* card = cards[index];
    const cloudsim::SPictureSize served = cloudsim::kCataloguePictureSizes[index];
    SCOPED_TRACE(std::to_string(served.width) + " x " + std::to_string(served.height));
    // Fetched anew, slowly enough that the placeholder can be read before the picture replaces it.
    ForgetCachedPicture(card, Home());
    m_server.Script("GET", FileOf(card),
                    cloudsim::Reply::Bytes(cloudsim::GreyPng(served.width, served.height) + std::string(200 * 1024, '\0'))
                        .Slow(std::chrono::milliseconds(10)));
    const DuiLib::CControlUI* thumbnail = FindCardControl(card, L"image");
    const auto [boxWidth, boxHeight] =
        FitImageSize(SIZE{served.width, served.height}, thumbnail->GetWidth(), thumbnail->GetHeight());
    ASSERT_TRUE(boxWidth == thumbnail->GetWidth() || boxHeight == thumbnail->GetHeight()) << "fills the box one way";
    const int before = Shapes();
    const size_t inserted = m_inserts.seen.size();

    card->OnDrop(drop.x, drop.y);
    ASSERT_TRUE(InsertsDone(inserted + 1));
    EXPECT_EQ(InsertCodes().back(), 1100);
    EXPECT_EQ(Shapes(), before + 1);
    const SPlaced placeholder = LastShape();
    ExpectPlaced(placeholder, {OfficeHundredths(boxWidth), OfficeHundredths(boxHeight)}, under,
                 "the placeholder, the thumbnail in the picture's shape");
    EXPECT_NEAR(static_cast<double>(placeholder.size.First) / placeholder.size.Second,
                static_cast<double>(served.width) / served.height, 0.05);
    ASSERT_NE(Handler(card)->GetDownloadId(), nullptr) << "the picture is still on its way";

    ASSERT_TRUE(InsertsDone(inserted + 2));
    EXPECT_EQ(InsertCodes().back(), 1101);
    EXPECT_EQ(InsertAnswer(inserted + 1), 1);
    EXPECT_EQ(Shapes(), before + 1) << "the picture in the placeholder's place";
    const SPlaced picture = LastShape();
    ExpectPlaced(picture, {OfficeHundredths(served.width), OfficeHundredths(served.height)}, under,
                 "the picture, at its own pixel size");
    EXPECT_EQ(picture.pixels, std::pair(served.width, served.height));
    EXPECT_EQ(Handler(card)->GetDownloadId(), nullptr);
  }
}

}  // namespace
}  // namespace orva::test
