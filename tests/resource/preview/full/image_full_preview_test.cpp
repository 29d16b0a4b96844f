// The image preview's full-screen twin over the full preview window, opened
// from the image preview's full-screen button on real picture cards: the
// picture fitted above the bottom bar and zoomed by the synced sliders,
// dragged within the area by the window's own mouse, paged by the keys and
// the strip, closed by Escape, and the strip folded once after five seconds
// without activity.
#include <gtest/gtest.h>

#include <chrono>

#include "core/image/image_helpers.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"
#include "resource/preview/control/preview_pictures.h"
#include "resource/preview/full/image_full_preview_ui.h"
#include "resource/preview/full/ppt_background_full_preview_ui.h"
#include "tests/resource/preview/image/image_preview_fixture.h"
#include "tests/support/cloudsim/catalogue_files.h"

namespace orva::test {
namespace {

// Click without a window presses in the image preview, with FullWindow() in the twin; the tests
// use both to check that the two stay on the same picture.
class ImageFullPreviewTest : public ImagePreviewTest {
 protected:
  static CImageFullPreviewUI& Twin() { return *CImageFullPreviewUI::GetInstance(); }
  static DuiLib::CControlUI* Full(const wchar_t* name) { return FullWindow().GetPaintManager().FindControl(name); }

  // The image preview on index, then full screen, laid out.
  std::vector<CResourceItemExUI*> OpenFullOn(int index) {
    std::vector<CResourceItemExUI*> cards = OpenOn(index);
    Click(L"btn_fullpreview");
    LayOut(FullWindow());
    LayOut(FullWindow());
    return cards;
  }
  // The part the picture may use: the root less the bottom bar. Fitting, centring and the limits
  // of a drag are all measured against it.
  static RECT Area() {
    RECT area = Full(L"full_preview_root")->GetPos();
    area.bottom -= CImageFullPreviewUI::kBottomBar;
    return area;
  }
  // Setting the value from code stands in for the user's drag only together with the notification,
  // which is sent after it so that the listener finds the new value on the slider.
  static void SetZoom(const wchar_t* slider, int value) {
    auto* control = static_cast<DuiLib::CProgressUI*>(Full(slider));
    control->SetValue(value);
    FullWindow().GetPaintManager().SendNotify(control, L"valuechanged");
    LayOut(FullWindow());
  }
  static int SliderValue(const wchar_t* slider) { return static_cast<DuiLib::CProgressUI*>(Full(slider))->GetValue(); }
};

TEST_F(ImageFullPreviewTest, TheFullScreenButtonShowsThePictureFittedAboveTheBarAndTheSyncedSlidersZoomIt) {
  OpenFullOn(0);
  EXPECT_TRUE(IsWindowVisible(FullWindow().GetHWND()));
  EXPECT_EQ(FullWindow().GetContentTag(), CImageFullPreviewUI::kContentTag);
  EXPECT_EQ(Twin().ImagePath(), Preview().PicturePath()) << "the fetched picture, handed over";
  const RECT area = Area();
  const RECT fitted = Twin().PictureRect();
  const SIZE size{fitted.right - fitted.left, fitted.bottom - fitted.top};
  const cloudsim::SPictureSize served = cloudsim::kCataloguePictureSizes[0];
  // The smaller of the two ratios decides: a 1600 x 1200 picture in an 800 x 700 area has 0.5 and
  // 0.58, which gives 800 x 600. A picture smaller than the area keeps its size.
  const auto expected = FitImageSize({served.width, served.height}, area.right - area.left, area.bottom - area.top);
  EXPECT_EQ(size.cx, expected.first) << "fitted to the area, never enlarged";
  EXPECT_EQ(size.cy, expected.second);
  // Whole-number halves: 201 spare pixels put the picture 100 from the left.
  EXPECT_EQ(fitted.left - area.left, (area.right - area.left - size.cx) / 2) << "centred";
  EXPECT_EQ(fitted.top - area.top, (area.bottom - area.top - size.cy) / 2);
  EXPECT_EQ(SliderValue(L"slider_show"), CImageFullPreviewUI::kFitZoom);

  // Even values go through one slider and odd ones through the other, so each has to follow a
  // change it did not get itself.
  for (int value = 0; value <= 10; ++value) {
    SetZoom(value % 2 == 0 ? L"slider_show" : L"slider_hide", value);
    const RECT zoomed = Twin().PictureRect();
    // The factor applies to the fitted size taken before the loop, not to the picture's own size
    // or the previous zoom, and the product is cut to whole pixels.
    EXPECT_EQ(zoomed.right - zoomed.left, static_cast<int>(ZoomFactor(value) * size.cx)) << value;
    EXPECT_EQ(zoomed.bottom - zoomed.top, static_cast<int>(ZoomFactor(value) * size.cy)) << value;
    EXPECT_EQ(SliderValue(L"slider_show"), SliderValue(L"slider_hide")) << value;
  }
  // The loop left both sliders at 10, so this click has nowhere to go.
  Click(L"btn_show_enlarge", FullWindow());
  EXPECT_EQ(SliderValue(L"slider_hide"), 10) << "enlarge stops at 10";
  SetZoom(L"slider_show", 0);
  Click(L"btn_hide_narrow", FullWindow());
  EXPECT_EQ(SliderValue(L"slider_show"), 0) << "narrow stops at 0";
}

TEST_F(ImageFullPreviewTest, AZoomedPictureIsDraggedWithoutUncoveringTheAreaAndNeverWhenFitted) {
  OpenFullOn(0);
  const RECT area = Area();
  // A third of the way down, not half, to stay clear of the strip at the bottom.
  const POINT middle{(area.left + area.right) / 2, (area.top + area.bottom) / 3};
  const RECT fitted = Twin().PictureRect();
  Mouse(WM_LBUTTONDOWN, middle, FullWindow());
  Mouse(WM_MOUSEMOVE, {middle.x + 40, middle.y}, FullWindow());
  Mouse(WM_LBUTTONUP, middle, FullWindow());
  LayOut(FullWindow());
  EXPECT_EQ(Twin().PictureRect().left, fitted.left) << "no drag at the fitted size";

  SetZoom(L"slider_show", 8);
  const RECT zoomed = Twin().PictureRect();
  // Without a picture wider than the area there is nothing to drag, and the checks below would say
  // nothing.
  ASSERT_GT(zoomed.right - zoomed.left, area.right - area.left);
  Mouse(WM_LBUTTONDOWN, middle, FullWindow());
  Mouse(WM_MOUSEMOVE, {middle.x + 30, middle.y + 10}, FullWindow());
  LayOut(FullWindow());
  // Read before the button is released: the picture follows each move. The shift is exact only
  // while the overhang at the left and top is larger than 30 and 10 pixels.
  EXPECT_EQ(Twin().PictureRect().left, zoomed.left + 30);
  EXPECT_EQ(Twin().PictureRect().top, zoomed.top + 10);
  Mouse(WM_LBUTTONUP, middle, FullWindow());
  // Drags kept above the strip, where the mouse moves the picture.
  const POINT nearCorner{area.left + 10, area.top + 10};
  const POINT farCorner{area.right - 10, area.bottom - 200};
  // One drag moves the picture by at most the distance between its two points, about the area's
  // width less 20, so three in a row are made to be sure of reaching the edge.
  auto drag = [&](POINT from, POINT to) {
    for (int times = 0; times < 3; ++times) {
      Mouse(WM_LBUTTONDOWN, from, FullWindow());
      Mouse(WM_MOUSEMOVE, to, FullWindow());
      Mouse(WM_LBUTTONUP, to, FullWindow());
    }
    LayOut(FullWindow());
  };
  // Dragging right and down brings the left and top edges in; the way back brings in the right and
  // bottom ones.
  drag(nearCorner, farCorner);
  EXPECT_EQ(Twin().PictureRect().left, area.left) << "stops with its left edge on the area's";
  EXPECT_EQ(Twin().PictureRect().top, area.top);
  drag(farCorner, nearCorner);
  EXPECT_EQ(Twin().PictureRect().right, area.right) << "and its right edge on the area's";
  EXPECT_EQ(Twin().PictureRect().bottom, area.bottom) << "above the bottom bar";
}

TEST_F(ImageFullPreviewTest, KeysAndTheStripPageTheImagePreviewAndEscapeHandsItBack) {
  const std::vector<CResourceItemExUI*> cards = OpenFullOn(0);
  // The right key below needs a second picture to go to.
  ASSERT_GE(cards.size(), 2u);
  EXPECT_FALSE(Full(L"scrollLeftBtn")->IsEnabled()) << "one group of seven";
  EXPECT_FALSE(Full(L"scrollRigthBtn")->IsEnabled());
  const std::wstring first = Twin().ImagePath();

  const int before = m_selections.selections;
  DuiLib::CControlUI* shownCell = static_cast<DuiLib::CContainerUI*>(Full(L"previewScrollCtn"))->GetItemAt(0);
  FullWindow().GetPaintManager().SendNotify(shownCell, L"click");
  // A selection that was only posted would be counted by now, so an equal count means none was
  // made.
  ServePendingMessages();
  EXPECT_EQ(m_selections.selections, before) << "the picture on show is not fetched again";

  SendMessage(FullWindow().GetHWND(), WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(Preview().CurrentIndex(), 1);
  // The path must be both present and new, so neither a gap during the fetch nor the old picture
  // ends the wait.
  EXPECT_TRUE(PumpUntil([&] { return !Twin().ImagePath().empty() && Twin().ImagePath() != first; }))
      << "the next picture's fetch reports to the twin";
  EXPECT_EQ(Twin().ImagePath(), Preview().PicturePath());

  // Looked up again, so the test does not depend on the strip keeping its cells across a page
  // change.
  DuiLib::CControlUI* firstCell = static_cast<DuiLib::CContainerUI*>(Full(L"previewScrollCtn"))->GetItemAt(0);
  FullWindow().GetPaintManager().SendNotify(firstCell, L"click");
  ServePendingMessages();
  EXPECT_EQ(Preview().CurrentIndex(), 0);
  EXPECT_TRUE(PumpUntil([&] { return Twin().ImagePath() == first; }));

  SendMessage(FullWindow().GetHWND(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(IsWindowVisible(FullWindow().GetHWND()));
  EXPECT_TRUE(IsWindowVisible(Host().GetHWND())) << "the image preview stays on its picture";
  EXPECT_EQ(Preview().PicturePath(), first);
  EXPECT_TRUE(Full(L"btn_insert")->IsEnabled());
}

TEST_F(ImageFullPreviewTest, TheStripFoldsOnceFiveSecondsAfterTheLastActivityAndAMouseMoveDoesNotDelayIt) {
  // The fold's time starts within the open: counted from before it, a slow open takes nothing off.
  const auto opened = std::chrono::steady_clock::now();
  OpenFullOn(0);
  ASSERT_TRUE(Twin().StripOpen());
  const RECT area = Area();
  int moves = 0;
  EXPECT_TRUE(PumpUntil(
      [&] {
        // The position changes with every poll, over 50 pixels, so each message is a real move; it
        // stays near the top, away from the bar.
        Mouse(WM_MOUSEMOVE, {area.left + 10 + (++moves % 50), area.top + 10}, FullWindow());
        return !Twin().StripOpen();
      },
      std::chrono::seconds(9)));
  const auto folded = std::chrono::steady_clock::now() - opened;
  // With five seconds the fold must come between 4.9 and 8 seconds after the start. If moves
  // restarted the count, it would not come at all, as they never pause.
  EXPECT_GE(folded, std::chrono::milliseconds(CImageFullPreviewUI::kHideAfterMs - 100));
  EXPECT_LT(folded, std::chrono::milliseconds(CImageFullPreviewUI::kHideAfterMs + 3000)) << "moves did not restart it";
  EXPECT_TRUE(Full(L"hidethumbnail_lay")->IsVisible());
  EXPECT_TRUE(Full(L"slider_hide_lay")->IsVisible()) << "the folded strip's slider, as the mouse is above the bar";
}

TEST_F(ImageFullPreviewTest, AnotherTwinTakingTheWindowTakesItsKeysAndTheImageTwinRebuildsOnItsReturn) {
  OpenFullOn(0);
  // Makes sure there was content, so that its absence after the other twin took the window means
  // something.
  ASSERT_TRUE(Twin().HasContent());
  Click(L"btn_close", FullWindow());
  // The slide-background twin fills the window with the same picture.
  CPPTBackgroudFullPreviewUI::GetInstance()->SetImage(Preview().PicturePath());
  LayOut(FullWindow());
  EXPECT_EQ(FullWindow().GetContentTag(), CPPTBackgroudFullPreviewUI::kContentTag);
  EXPECT_FALSE(Twin().HasContent()) << "its content went with the window's";
  // A second picture exists, so an image twin still listening would have moved the index to 1.
  SendMessage(FullWindow().GetHWND(), WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(Preview().CurrentIndex(), 0) << "the keys are the background twin's now";
  SendMessage(FullWindow().GetHWND(), WM_KEYDOWN, VK_ESCAPE, 0);

  Click(L"btn_fullpreview");
  LayOut(FullWindow());
  EXPECT_TRUE(Twin().HasContent());
  EXPECT_EQ(FullWindow().GetContentTag(), CImageFullPreviewUI::kContentTag);
  // The same key as before, now expected to page, which shows that the keys came back with the
  // window's content.
  SendMessage(FullWindow().GetHWND(), WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(Preview().CurrentIndex(), 1) << "and back to the image twin";
}

}  // namespace
}  // namespace orva::test
