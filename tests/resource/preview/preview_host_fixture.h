// A preview test on real cards of cloudsim's lists (HandlerHostTest): the
// preview windows installed as start-up installs them, the super edit-state,
// normal edit-state and full preview windows made hidden over the test's main window as the frame makes them,
// and the backgrounds of cloudsim's template list as the panel shows them.
#pragma once

#include "app/services/auxiliary_windows.h"
#include "app/services/resource_neighbours.h"
#include "cloud/decode/courseware_list_decoders.h"
#include "cloud/url/resource_query_urls.h"
#include "resource/handler/cloud_resource_handler.h"
#include "resource/preview/host/full_preview_window.h"
#include "resource/preview/host/host_window_slots.h"
#include "resource/preview/host/normal_edit_state_window.h"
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
    if (CNormalEditStateWindow::GetInstance()->GetHWND() == nullptr) {
      ASSERT_NE(NormalEditStateWindowSlot::Get().Create(m_main, L"NormalEditStateWindow", WS_POPUP, 0), nullptr);
    }
    if (FullWindow().GetHWND() == nullptr) {
      ASSERT_NE(FullPreviewWindowSlot::Get().Create(m_main, L"FullPreviewWindow", WS_POPUP, 0), nullptr);
    }
  }
  void TearDown() override {
    FullWindow().HideWindow();
    CNormalEditStateWindow::GetInstance()->HideWindow();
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
  // The template list's backgrounds as the panel shows them, their thumbnails in.
  std::vector<CResourceItemExUI*> ShowBackgrounds() {
    constexpr int kBackgroundCard = 18;
    ListAnswer().clear();
    const std::wstring path = BuildPPTTemplateQueryUrl(L"", L"", L"", 0, 20, 0, 0);
    EXPECT_NE(ZVCloudDownload(path, CHttpDelegateStatic(&OnList), nullptr, true), 0u);
    EXPECT_TRUE(PumpUntil([] { return !ListAnswer().empty(); }));
    CByteStream list(64 * 1024);
    EXPECT_TRUE(ParsePPTTemplateList(ListAnswer().data(), &list, static_cast<int>(ListAnswer().size())));
    list.position = 0;
    std::vector<CResourceItemExUI*> cards;
    for (int count = list.ReadInt(); count > 0; --count) {
      list.ReadInt();  // the entry's format and provider, which choose the card
      list.ReadInt();
      auto* card = dynamic_cast<CResourceItemExUI*>(CreateResourceItem(-1, kBackgroundCard, 0, true));
      if (card == nullptr) break;
      card->GetHandler()->ReadFrom(list);
      m_window.List()->Add(card);
      cards.push_back(card);
    }
    PaintWindow();
    WaitForThumbnails(cards);
    return cards;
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
