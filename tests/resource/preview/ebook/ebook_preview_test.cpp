// The e-book preview over the presentation area (the normal edit-state
// window) and its full-screen twin, on real cards of cloudsim's template
// list standing in for the pages (their handler fetches a page picture by
// the same button): each page shown from a JPEG copy fitted to the area and
// made once per page and size, paged within its ends, and full screen paged
// by the keys only while the preview shows.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/events/event_bus.h"
#include "core/image/image_helpers.h"
#include "platform/dui/render_engine.h"
#include "platform/win/messages.h"
#include "platform/win/native_path.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"
#include "resource/handler/item_handler.h"
#include "resource/preview/ebook/ebook_preview_ui.h"
#include "resource/preview/full/ebook_full_preview_ui.h"
#include "tests/resource/preview/preview_host_fixture.h"

namespace orva::test {
namespace {

// The preview and its pane are single instances that outlive each test, so OpenOn clears the
// entries and sets the pane's size anew, and TearDown leaves no entry behind.
class EBookPreviewTest : public PreviewHostTest {
 protected:
  void TearDown() override {
    // The entries point at cards of the test's window, so they go before the base class takes that
    // window down.
    Preview().ClearItems();
    PreviewHostTest::TearDown();
  }
  static CEBookPreviewUI& Preview() { return *CEBookPreviewUI::GetInstance(); }
  static CNormalEditStateWindow& Pane() { return *CNormalEditStateWindow::GetInstance(); }

  // pages entries on the first background card, the preview opened on index in a 900 x 700 pane.
  void OpenOn(size_t index, int pages) {
    const std::vector<CResourceItemExUI*> cards = ShowBackgrounds();
    ASSERT_FALSE(cards.empty());
    Preview().ClearItems();
    for (int page = 0; page < pages; ++page) {
      CByteStream record(16);
      // The handler first, then its card, as AddItem reads them; 16 bytes are just enough for two
      // 64-bit pointers. All pages share the first card, so they differ by index and not by
      // picture.
      record.WritePointer(cards[0]->GetHandler());
      record.WritePointer(cards[0]);
      record.position = 0;
      Preview().AddItem(record);
    }
    Preview().SetPageCount(pages);
    Preview().SetCurrentPage(index, true);
    ::MoveWindow(Pane().GetHWND(), 0, 0, 900, 700, FALSE);
    // Waits only after the pane has its size, since the copy is fitted to the area as laid out.
    WaitForPage();
  }
  static void WaitForPage() {
    LayOut(Pane());
    // A hidden loading layer alone would also fit a page that failed to come, so a known picture
    // path is asked for too.
    EXPECT_TRUE(PumpUntil([] {
      return !Pane().GetPaintManager().FindControl(L"loadinglayout")->IsVisible() && !Preview().PagePath().empty();
    })) << "the page was fetched";
    LayOut(Pane());
    LayOut(Pane());
  }
  static SIZE AreaSize() {
    const RECT area = Pane().GetPaintManager().FindControl(L"imagelayout")->GetPos();
    return {area.right - area.left, area.bottom - area.top};
  }
  static std::filesystem::file_time_type WrittenAt(const std::wstring& path) {
    // This overload throws when the file is missing, so a vanished copy fails the test and cannot
    // pass as unchanged.
    return std::filesystem::last_write_time(orva::win::NativePath(path));
  }
};

TEST_F(EBookPreviewTest, APageShowsFromAJpegCopyFittedToItsAreaMadeOncePerPageAndSize) {
  OpenOn(0, 1);
  EXPECT_EQ(Pane().GetContentTag(), CEBookPreviewUI::kContentTag);
  EXPECT_TRUE(IsWindowVisible(Pane().GetHWND()));
  const std::wstring copy = Preview().ShownCopy();
  // Stops here on an empty path, for which size() - 4 below would wrap round and make substr
  // throw.
  ASSERT_FALSE(copy.empty());
  EXPECT_EQ(copy.substr(copy.size() - 4), L".jpg");
  const SIZE area = AreaSize();
  const auto fitted = FitImageSize(DuiLib::CRenderEngine::GetImageSize(Preview().PagePath().c_str()), area.cx, area.cy);
  const SIZE written = DuiLib::CRenderEngine::GetImageSize(copy.c_str());
  EXPECT_EQ(written.cx, fitted.first);
  EXPECT_EQ(written.cy, fitted.second);
  EXPECT_TRUE(Pane().GetPaintManager().FindControl(L"btn_insert")->IsEnabled());
  EXPECT_TRUE(Pane().GetPaintManager().FindControl(L"btn_fullpreview")->IsEnabled());

  // Taken before the page is chosen again: the same page at the same size must give the same path
  // and leave the file's time alone.
  const auto writtenAt = WrittenAt(copy);
  Preview().SetCurrentPage(0, false);
  // Read before any message is pumped, while the fetch cannot yet have reported back.
  EXPECT_FALSE(Pane().GetPaintManager().FindControl(L"btn_insert")->IsEnabled()) << "loading";
  WaitForPage();
  EXPECT_EQ(Preview().ShownCopy(), copy);
  EXPECT_EQ(WrittenAt(copy), writtenAt) << "the copy is reused, not written again";

  ::MoveWindow(Pane().GetHWND(), 0, 0, 700, 560, FALSE);
  LayOut(Pane());
  LayOut(Pane());
  // No wait is needed after the resize: the picture is already fetched, and laying out alone makes
  // the new copy.
  EXPECT_NE(Preview().ShownCopy(), copy) << "a resized area gets a copy of its own";
  EXPECT_TRUE(std::filesystem::exists(orva::win::NativePath(Preview().ShownCopy())));
}

// Uses two pages, the fewest that have both a first and a last to stop at and a step between them.
TEST_F(EBookPreviewTest, PagingStopsAtTheEndsAndFullScreenPagesOnlyWhileThePreviewShows) {
  OpenOn(0, 2);
  EXPECT_FALSE(Preview().OnPrevious()) << "the first page";
  EXPECT_TRUE(Preview().OnNext());
  EXPECT_EQ(Preview().CurrentIndex(), 1u);
  WaitForPage();
  EXPECT_FALSE(Preview().OnNext()) << "the last page";
  // A refused step must not start loading, which would have disabled the insert as choosing a page
  // does.
  EXPECT_TRUE(Pane().GetPaintManager().FindControl(L"btn_insert")->IsEnabled()) << "kept as it was";

  Click(L"btn_fullpreview", Pane());
  LayOut(FullWindow());
  LayOut(FullWindow());
  CEBookFullPreviewUI& twin = *CEBookFullPreviewUI::GetInstance();
  EXPECT_TRUE(IsWindowVisible(FullWindow().GetHWND()));
  EXPECT_EQ(FullWindow().GetContentTag(), CEBookFullPreviewUI::kContentTag);
  ASSERT_FALSE(twin.ShownCopy().empty());
  // The e-book twin fits its page to the whole root; no bottom bar is taken off, unlike the image
  // twin.
  const RECT root = FullWindow().GetPaintManager().FindControl(L"full_preview_root")->GetPos();
  const auto fitted = FitImageSize(DuiLib::CRenderEngine::GetImageSize(Preview().PagePath().c_str()),
                                   root.right - root.left, root.bottom - root.top);
  EXPECT_EQ(DuiLib::CRenderEngine::GetImageSize(twin.ShownCopy().c_str()).cx, fitted.first);

  // SendMessage returns after the window has handled the key, so the index can be read at once;
  // the page's picture comes later and is waited for.
  SendMessage(FullWindow().GetHWND(), WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(Preview().CurrentIndex(), 0u);
  WaitForPage();
  EXPECT_FALSE(twin.ShownCopy().empty()) << "the new page handed to the full screen";

  // The pane's tag says whose content it shows. Page 1 exists, so an index still at 0 after the
  // right key comes from the tag and not from the end of the pages.
  Pane().SetContentTag(CNormalEditStateWindow::kWordCardTag);
  SendMessage(FullWindow().GetHWND(), WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(Preview().CurrentIndex(), 0u) << "no paging while another preview has the pane";
  Pane().SetContentTag(CEBookPreviewUI::kContentTag);
  SendMessage(FullWindow().GetHWND(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(IsWindowVisible(FullWindow().GetHWND()));
}

TEST_F(EBookPreviewTest, ANewChapterClosesThePreviewAfterItLeftTheHandlersHolders) {
  OpenOn(0, 1);
  auto* handler = dynamic_cast<CItemHandler*>(Preview().Entries()[0].handler);
  ASSERT_NE(handler, nullptr);
  // Counted while the preview is still among the holders; the event must take off exactly one.
  const int holders = handler->GetCount();
  CEventBus::GetInstance()->Dispatch(CEBookPreviewUI::kChapterChangedEvent, 0, 0, 0);
  EXPECT_FALSE(IsWindowVisible(Pane().GetHWND()));
  EXPECT_EQ(handler->GetCount(), holders - 1) << "the preview no longer hears the handler";
  // The handler's count is read before this, as the pointer must not be used once the cards are
  // gone. The entry itself stays in the list, so index 0 is still valid below.
  m_window.List()->RemoveAll();
  EXPECT_EQ(Preview().Entries()[0].handler, nullptr) << "a card that went takes its entry's handler along";
  Preview().SetCurrentPage(0, true);
  // Lets anything posted by the choice run first, so a late enabling of the insert would be
  // caught.
  ServePendingMessages();
  EXPECT_FALSE(Pane().GetPaintManager().FindControl(L"btn_insert")->IsEnabled()) << "an entry without a handler shows nothing";
}

}  // namespace
}  // namespace orva::test
