// The image preview over the super edit-state window, on real picture cards
// of cloudsim's list: the picture fetched through its handler and the cache,
// fitted into the box, zoomed and dragged through the window's own mouse,
// paged by the strip, and inserted into the in-memory host at its own size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/dui/progress_ui.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"
#include "resource/preview/control/preview_pictures.h"
#include "resource/preview/image/image_preview.h"
#include "tests/resource/preview/image/image_preview_fixture.h"
#include "cloud/cache/cache_location.h"
#include "tests/ppt/picture_files.h"
#include "tests/support/cloudsim/catalogue_files.h"

namespace orva::test {
namespace {

constexpr float kPointsPerPixel = 0.75f;

// Serves each of the cards' pictures anew in a colour of its own, at the catalogue's sizes.
void ServeInColours(cloudsim::CloudServer& server, const std::vector<CResourceItemExUI*>& cards,
                    const std::vector<uint32_t>& colours, const std::filesystem::path& scratch) {
  for (size_t i = 0; i < colours.size(); ++i) {
    const std::wstring id = cards[i]->GetHandler()->GetIdentifier();
    std::filesystem::remove(FullCachePath(L"ZVCloud/Image/" + id + L".png"));
    const cloudsim::SPictureSize size = cloudsim::kCataloguePictureSizes[i];
    const std::filesystem::path file = scratch / ("served" + std::to_string(i) + ".png");
    WritePicture(file, size.width, size.height, colours[i]);
    std::ifstream in(file, std::ios::binary);
    server.Script("GET", "/files/" + WideToUtf8(id) + ".png",
                  cloudsim::Reply::Bytes(std::string(std::istreambuf_iterator<char>(in), {})), 2);
  }
}

// What the window painted at the middle of a box, as the teacher sees it (0xRRGGBB).
uint32_t PaintedAtTheMiddle(DuiLib::CPaintManagerUI& window, const RECT& box, const std::filesystem::path& shot) {
  if (!window.CaptureToPng(shot.wstring().c_str())) return 0;
  return PixelAt(shot.wstring(), (box.left + box.right) / 2, (box.top + box.bottom) / 2) & 0xFFFFFF;
}

TEST_F(ImagePreviewTest, ThePicturesOwnPixelsShowInItsBoxAndTheNextButtonShowsTheNextPicture) {
  const std::vector<CResourceItemExUI*> cards = ShowCards(3);
  ASSERT_GE(cards.size(), 2u);
  WaitForThumbnails(cards);
  const std::vector<uint32_t> colours{0xFFD02020, 0xFF2040D0};
  ServeInColours(m_server, cards, colours, Home());
  Preview().Open(std::vector<DuiLib::CControlUI*>(cards.begin(), cards.end()), 0);
  LayOut();
  ASSERT_TRUE(PumpUntil([] { return !Preview().PicturePath().empty(); }));
  LayOut();
  EXPECT_EQ(PaintedAtTheMiddle(Host().GetPaintManager(), Preview().PictureRect(), Home() / "first.png"), colours[0] & 0xFFFFFF) << "the first picture shows";

  const std::wstring first = Preview().PicturePath();
  Click(L"btn_next");
  ASSERT_TRUE(PumpUntil([&] { return Preview().CurrentIndex() == 1 && !Preview().PicturePath().empty(); }));
  LayOut();
  EXPECT_NE(Preview().PicturePath(), first);
  EXPECT_EQ(PaintedAtTheMiddle(Host().GetPaintManager(), Preview().PictureRect(), Home() / "second.png"), colours[1] & 0xFFFFFF) << "the next picture shows";
}

TEST_F(ImagePreviewTest, AFileThatIsNoPictureShowsNothingOfThePictureBeforeItAndCannotBeInserted) {
  Presentation(1);
  const std::vector<CResourceItemExUI*> cards = ShowCards(3);
  ASSERT_GE(cards.size(), 2u);
  WaitForThumbnails(cards);
  const std::vector<uint32_t> colours{0xFFD02020};
  ServeInColours(m_server, cards, colours, Home());
  const std::wstring broken = cards[1]->GetHandler()->GetIdentifier();
  std::filesystem::remove(FullCachePath(L"ZVCloud/Image/" + broken + L".png"));
  m_server.Script("GET", "/files/" + WideToUtf8(broken) + ".png",
                  cloudsim::Reply::Bytes(std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, 'x')), 2);
  Preview().Open(std::vector<DuiLib::CControlUI*>(cards.begin(), cards.end()), 0);
  LayOut();
  ASSERT_TRUE(PumpUntil([] { return !Preview().PicturePath().empty(); }));
  LayOut();
  const RECT shown = Preview().PictureRect();
  ASSERT_EQ(PaintedAtTheMiddle(Host().GetPaintManager(), shown, Home() / "good.png"), colours[0] & 0xFFFFFF);
  CToast::GetInstance()->HideToast();

  Click(L"btn_next");
  ASSERT_TRUE(PumpUntil([&] { return Preview().CurrentIndex() == 1 && !LastToast().empty(); }))
      << "the teacher is told the picture cannot be shown";
  LayOut();
  EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(128025).GetData());
  EXPECT_NE(PaintedAtTheMiddle(Host().GetPaintManager(), shown, Home() / "broken.png"), colours[0] & 0xFFFFFF)
      << "the picture before stays under the next one's title";
  EXPECT_TRUE(Preview().PicturePath().empty()) << "nothing to insert";
  EXPECT_FALSE(Host().GetPaintManager().FindControl(L"btn_insert")->IsEnabled());
}

TEST_F(ImagePreviewTest, TheClickedPictureIsFetchedAndFittedIntoTheBoxAndZoomsInElevenSteps) {
  OpenOn(0);
  EXPECT_EQ(Host().GetContentTag(), CImagePreview::kContentTag);
  EXPECT_TRUE(IsWindowVisible(Host().GetHWND()));
  const RECT box = Box();
  const cloudsim::SPictureSize served = cloudsim::kCataloguePictureSizes[0];
  const SIZE fitted = SizeOf(Preview().PictureRect());
  ASSERT_GT(served.height, box.bottom - box.top) << "the picture is larger than the box";
  EXPECT_EQ(fitted.cy, box.bottom - box.top);
  EXPECT_NEAR(fitted.cx, served.width * fitted.cy / served.height, 1);
  EXPECT_EQ(Preview().PictureRect().left - box.left, (box.right - box.left - fitted.cx) / 2) << "centred";
  for (int value = 0; value <= 10; ++value) {
    SetZoom(value);
    const SIZE zoomed = SizeOf(Preview().PictureRect());
    EXPECT_EQ(zoomed.cx, static_cast<int>(ZoomFactor(value) * fitted.cx)) << value;
    EXPECT_EQ(zoomed.cy, static_cast<int>(ZoomFactor(value) * fitted.cy)) << value;
  }
}

TEST_F(ImagePreviewTest, AZoomedPictureIsDraggedWithinTheBoxButNotFromTheSliderOrUnzoomed) {
  OpenOn(0);
  const RECT box = Box();
  const POINT middle{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  const RECT fitted = Preview().PictureRect();
  Mouse(WM_LBUTTONDOWN, middle);
  Mouse(WM_MOUSEMOVE, {middle.x + 40, middle.y});
  Mouse(WM_LBUTTONUP, middle);
  LayOut();
  EXPECT_EQ(Preview().PictureRect().left, fitted.left) << "no drag at the fitted size";

  SetZoom(7);
  const RECT zoomed = Preview().PictureRect();
  Mouse(WM_LBUTTONDOWN, middle);
  Mouse(WM_MOUSEMOVE, {middle.x + 30, middle.y + 10});
  LayOut();
  EXPECT_EQ(Preview().PictureRect().left, zoomed.left + 30);
  EXPECT_EQ(Preview().PictureRect().top, zoomed.top + 10);
  Mouse(WM_LBUTTONUP, middle);
  for (int drag = 0; drag < 6; ++drag) {
    Mouse(WM_LBUTTONDOWN, {box.left + 1, middle.y});
    Mouse(WM_MOUSEMOVE, {box.right - 1, middle.y});
    Mouse(WM_LBUTTONUP, {box.right - 1, middle.y});
    LayOut();
  }
  EXPECT_EQ(Preview().PictureRect().left, box.left) << "stops with its left edge on the box's";

  const RECT slider = Host().GetPaintManager().FindControl(L"slider_enlarge")->GetPos();
  const RECT before = Preview().PictureRect();
  const POINT onSlider{(slider.left + slider.right) / 2, (slider.top + slider.bottom) / 2};
  if (onSlider.y <= box.bottom) {
    Mouse(WM_LBUTTONDOWN, onSlider);
    Mouse(WM_MOUSEMOVE, {middle.x - 200, middle.y});
    Mouse(WM_LBUTTONUP, onSlider);
    LayOut();
  }
  Mouse(WM_MOUSEMOVE, {middle.x - 200, middle.y});
  LayOut();
  EXPECT_EQ(Preview().PictureRect().left, before.left) << "a move without a press does not drag";
}

TEST_F(ImagePreviewTest, TheStripAndTheArrowsPageAndTheSelectedThumbnailIsNotFetchedAgain) {
  ASSERT_EQ(OpenOn(0).size(), 2u) << "cloudsim lists two pictures";
  auto* strip = static_cast<DuiLib::CContainerUI*>(Host().GetPaintManager().FindControl(L"previewScrollCtn"));
  ASSERT_EQ(strip->GetCount(), 2);
  const int before = m_selections.selections;
  Host().GetPaintManager().SendNotify(strip->GetItemAt(1), L"click");
  EXPECT_TRUE(PumpUntil([] { return Preview().CurrentIndex() == 1 && !Preview().PicturePath().empty(); }));
  Host().GetPaintManager().SendNotify(strip->GetItemAt(1), L"click");
  ServePendingMessages();
  EXPECT_EQ(m_selections.selections, before + 1) << "the second click on the same thumbnail fetched nothing";

  SendMessage(Host().GetHWND(), WM_KEYDOWN, VK_RIGHT, 0);
  ServePendingMessages();
  EXPECT_EQ(Preview().CurrentIndex(), 1) << "there is no third picture";
  EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(128013).GetData());
  SendMessage(Host().GetHWND(), WM_MOUSEWHEEL, static_cast<WPARAM>(120) << 16, 0);
  EXPECT_TRUE(PumpUntil([] { return Preview().CurrentIndex() == 0 && !Preview().PicturePath().empty(); }))
      << "the wheel turned forward goes back";
  Host().GetPaintManager().SendNotify(strip->GetItemAt(1), L"click");
  EXPECT_TRUE(PumpUntil([] { return Preview().CurrentIndex() == 1; })) << "after the wheel the thumbnail counts again";
}

TEST_F(ImagePreviewTest, InsertPutsTheFetchedPictureOnTheSlideAtItsOwnSize) {
  Presentation(1);
  OpenOn(0);
  const int shapes = ActiveSlide(1).GetShapes().GetCount();
  Click(L"btn_insert");
  ASSERT_TRUE(InsertsDone(1));
  EXPECT_EQ(InsertCodes(), std::vector<int>{1101});
  ASSERT_EQ(ActiveSlide(1).GetShapes().GetCount(), shapes + 1);
  const cloudsim::SPictureSize served = cloudsim::kCataloguePictureSizes[0];
  ASSERT_GT(served.height, Box().bottom - Box().top) << "shown from a scaled copy";
  EXPECT_NEAR(LastShape(1).GetWidth(), served.width * kPointsPerPixel, 0.01) << "the fetched file, not the copy";
  EXPECT_NEAR(LastShape(1).GetHeight(), served.height * kPointsPerPixel, 0.01);
  EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(123002).GetData());
}

TEST_F(ImagePreviewTest, ThePreviewButtonOfAPictureCardOpensThePreviewOnIt) {
  std::vector<CResourceItemExUI*> cards = ShowCards(3);
  ClickThroughInput(FindCardControl(cards[1], L"btn2"));
  LayOut();
  EXPECT_TRUE(PumpUntil([] { return !Preview().PicturePath().empty(); }));
  EXPECT_EQ(Preview().CurrentIndex(), 1);
  EXPECT_EQ(Preview().Cards().size(), cards.size());
  m_window.List()->RemoveAll();
  EXPECT_EQ(Preview().Cards()[1], nullptr) << "a card that went is forgotten";
}

TEST_F(ImagePreviewTest, APictureThatReadsAsEmptyIsNotInsertedAtNoSize) {
  Presentation(1);
  // A picture that starts as a PNG does and holds nothing more: the cache takes it, nothing can read it.
  m_server.Script("GET", "/files/a1000000-0000-4000-8000-000000000001.png",
                  cloudsim::Reply::Bytes(std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, 'x')), 2);
  const std::vector<CResourceItemExUI*> cards = ShowCards(3);
  WaitForThumbnails(cards);
  Preview().Open(std::vector<DuiLib::CControlUI*>(cards.begin(), cards.end()), 0);
  LayOut();
  ASSERT_TRUE(PumpUntil([] { return LastToast() == DuiLib::CLanguage::GetText(128025).GetData(); }))
      << "the fetched file was taken for a picture";
  EXPECT_TRUE(Preview().PicturePath().empty());
  EXPECT_FALSE(Host().GetPaintManager().FindControl(L"btn_insert")->IsEnabled()) << "there is nothing to insert";
  CToast::GetInstance()->HideToast();
  Preview().Insert();
  ServePendingMessages();
  EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(123003).GetData());
  EXPECT_TRUE(inserts.seen.empty()) << "nothing went to the host: the refusal comes before any post";
}

TEST_F(ImagePreviewTest, APictureOnItsWayShowsHowFarItHasComeAndThePictureOnceItIsIn) {
  const std::vector<CResourceItemExUI*> cards = OpenOn(0);
  auto* handler = dynamic_cast<CCloudResourceHandler*>(cards[1]->GetHandler());
  std::filesystem::remove(FullCachePath(L"ZVCloud/Image/" + handler->GetIdentifier() + L".png"));
  m_server.Script("GET", "/files/" + WideToUtf8(handler->GetIdentifier()) + ".png",
                  cloudsim::Reply::Bytes(cloudsim::GreyPng(480, 360) + std::string(400 * 1024, '\0'))
                      .Slow(std::chrono::milliseconds(3)));
  auto* progress = static_cast<DuiLib::CProgressUI*>(Host().GetPaintManager().FindControl(L"progress"));
  ASSERT_NE(progress, nullptr);
  EXPECT_FALSE(progress->IsVisible()) << "the first picture is in";
  SendMessage(Host().GetHWND(), WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_TRUE(PumpUntil([&] {
    return progress->IsVisible() && progress->GetValue() > 0 && progress->GetValue() < progress->GetMaxValue();
  })) << "the fetch shows no progress on its way; at " << progress->GetValue();
  ASSERT_TRUE(PumpUntil([] { return !Preview().PicturePath().empty(); })) << "the next picture came";
  EXPECT_FALSE(progress->IsVisible()) << "the progress stays after the picture came";
}

TEST_F(ImagePreviewTest, AFetchStillRunningWhenAnotherPreviewTakesTheWindowIsCancelledAndNotHeardOf) {
  const std::vector<CResourceItemExUI*> cards = OpenOn(0);
  auto* handler = dynamic_cast<CCloudResourceHandler*>(cards[1]->GetHandler());
  std::filesystem::remove(FullCachePath(L"ZVCloud/Image/" + handler->GetIdentifier() + L".png"));
  m_server.Script("GET", "/files/" + WideToUtf8(handler->GetIdentifier()) + ".png",
                  cloudsim::Reply::Bytes(cloudsim::GreyPng(480, 360) + std::string(400 * 1024, '\0'))
                      .Slow(std::chrono::milliseconds(3)));
  SendMessage(Host().GetHWND(), WM_KEYDOWN, VK_RIGHT, 0);
  ASSERT_TRUE(PumpUntil([&] { return handler->GetDownloadId() != nullptr; })) << "the next picture is on its way";
  CToast::GetInstance()->HideToast();

  Host().SetContentTag(CSuperEditStateWindow::kBackgroundTag);
  Host().SetContent(new DuiLib::CControlUI);
  EXPECT_FALSE(Preview().HasContent());
  EXPECT_TRUE(PumpUntil([&] { return handler->GetDownloadId() == nullptr; })) << "the fetch was cancelled";
  ServePendingMessages();
  EXPECT_TRUE(Preview().PicturePath().empty());
  EXPECT_NE(LastToast(), DuiLib::CLanguage::GetText(123038).GetData()) << "the cancelled fetch reached the preview";
}

}  // namespace
}  // namespace orva::test
