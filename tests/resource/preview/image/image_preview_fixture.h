// The image preview opened on real picture cards of cloudsim's list, its
// picture fetched, for the tests of the image preview and of its
// full-screen twin.
#pragma once

#include "platform/dui/progress_ui.h"
#include "platform/win/messages.h"
#include "resource/preview/image/image_preview.h"
#include "tests/resource/preview/preview_host_fixture.h"

namespace orva::test {

// Counts the fetches the preview asks of its window.
class CSelectionCount : public DuiLib::INotifyUI {
 public:
  void Notify(DuiLib::TNotifyUI& msg) override { selections += msg.sType == L"image_preview"; }
  int selections = 0;
};

class ImagePreviewTest : public PreviewHostTest {
 protected:
  void SetUp() override {
    PreviewHostTest::SetUp();
    if (HasFatalFailure()) return;
    Host().GetPaintManager().AddNotifier(&m_selections);
  }
  void TearDown() override {
    Host().GetPaintManager().RemoveNotifier(&m_selections);
    Preview().DetachHandler();
    PreviewHostTest::TearDown();
  }
  static CImagePreview& Preview() { return *CImagePreview::GetInstance(); }

  // The panel's picture cards, their thumbnails in, and the preview opened on one.
  std::vector<CResourceItemExUI*> OpenOn(int index) {
    std::vector<CResourceItemExUI*> cards = ShowCards(3);
    WaitForThumbnails(cards);
    Preview().Open(std::vector<DuiLib::CControlUI*>(cards.begin(), cards.end()), index);
    LayOut();
    EXPECT_TRUE(PumpUntil([] { return !Preview().PicturePath().empty(); })) << "the picture was fetched";
    LayOut();
    return cards;
  }
  static SIZE SizeOf(const RECT& rect) { return {rect.right - rect.left, rect.bottom - rect.top}; }
  RECT Box() { return Host().GetPaintManager().FindControl(L"content")->GetPos(); }
  void SetZoom(int value) {
    auto* slider = static_cast<DuiLib::CProgressUI*>(Host().GetPaintManager().FindControl(L"slider_enlarge"));
    slider->SetValue(value);
    Host().GetPaintManager().SendNotify(slider, L"valuechanged");
    LayOut();
  }
  static void Mouse(UINT message, POINT at, DuiLib::WindowImplBase& window = Host()) {
    SendMessage(window.GetHWND(), message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(at.x, at.y));
  }

  CSelectionCount m_selections;
};

}  // namespace orva::test
