// A preview test on real cards of cloudsim's lists (HandlerHostTest): the
// preview windows installed as start-up installs them, the super edit-state
// window made hidden over the test's main window as the frame makes it.
#pragma once

#include "app/services/auxiliary_windows.h"
#include "app/services/resource_neighbours.h"
#include "resource/handler/cloud_resource_handler.h"
#include "resource/preview/host/full_preview_window.h"
#include "resource/preview/host/host_window_slots.h"
#include "resource/preview/host/super_edit_state_window.h"
#include "resource/preview/resource_previews.h"
#include "tests/resource/kinds/handler_host_fixture.h"

namespace orva::test {

class PreviewHostTest : public HandlerHostTest {
 protected:
  void SetUp() override {
    HandlerHostTest::SetUp();
    if (HasFatalFailure()) return;
    RegisterPreviewHostClasses(nullptr);
    InstallPreviewHostWindows();
    InstallResourcePreviews();
    if (Host().GetHWND() == nullptr) {
      ASSERT_NE(SuperEditStateWindowSlot::Get().Create(m_main, L"SuperEditStateWindow", WS_POPUP, 0), nullptr);
    }
    if (FullWindow().GetHWND() == nullptr) {
      ASSERT_NE(FullPreviewWindowSlot::Get().Create(m_main, L"FullPreviewWindow", WS_POPUP, 0), nullptr);
    }
  }
  void TearDown() override {
    FullWindow().HideWindow();
    Host().HideWindow();
    ResourcePreviewsSlot::Install(nullptr);
    HandlerHostTest::TearDown();
  }
  static CSuperEditStateWindow& Host() { return *CSuperEditStateWindow::GetInstance(); }
  static CFullPreviewWindow& FullWindow() { return *CFullPreviewWindow::GetInstance(); }
  // Lays the window out and paints it, and serves what that posted.
  static void LayOut(DuiLib::WindowImplBase& window = Host()) {
    window.GetPaintManager().NeedUpdate();
    window.GetPaintManager().Paint();
    ServePendingMessages();
  }
  static void Click(const wchar_t* name, DuiLib::WindowImplBase& window = Host()) {
    window.GetPaintManager().SendNotify(window.GetPaintManager().FindControl(name), L"click");
    ServePendingMessages();
  }
  // Waits for the cards' thumbnails, which come with their first paint.
  template <typename Card>
  static void WaitForThumbnails(const std::vector<Card*>& cards) {
    for (Card* card : cards) {
      auto* handler = dynamic_cast<CCloudResourceHandler*>(card->GetHandler());
      EXPECT_TRUE(PumpUntil([&] { return handler->GetThumbnailDownload() == nullptr; }));
    }
  }
};

}  // namespace orva::test
