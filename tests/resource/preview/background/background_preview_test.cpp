// The slide-background preview over the super edit-state window, on the
// background cards of cloudsim's template list: opened from a card's preview
// button, the background fetched through its handler, applied to the current
// slide (a placeholder in and out first) or to every slide of the in-memory
// host, and closed when the chapter changes.
#include <gtest/gtest.h>

#include "core/events/event_bus.h"
#include "core/image/image_helpers.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/render_engine.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_placement.h"
#include "resource/kinds/cloud_ppt_background_handler.h"
#include "resource/preview/background/ppt_background_preview_ui.h"
#include "resource/preview/full/ppt_background_full_preview_ui.h"
#include "tests/resource/preview/preview_host_fixture.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// Drives the background preview as a user would, from a card's preview button to inserting, paging
// and closing. OpenFromCard is the usual way in: it lists the cards, clicks one and pumps messages
// until the fetched picture has a path. The preview is a single instance shared by the tests, so
// TearDown empties its entries before the base fixture is taken down. The full-screen view has no
// paging of its own here: its keys move the preview's index, and the preview hands it the next
// picture.
class BackgroundPreviewTest : public PreviewHostTest {
 protected:
  void TearDown() override {
    Preview().ClearItems();
    PreviewHostTest::TearDown();
  }
  static CPPTBackgroundPreviewUI& Preview() { return *CPPTBackgroundPreviewUI::GetInstance(); }

  // The preview opened from the card's own preview button, its background fetched.
  std::vector<CResourceItemExUI*> OpenFromCard(size_t index) {
    std::vector<CResourceItemExUI*> cards = ShowBackgrounds();
    EXPECT_GT(cards.size(), index);
    // EXPECT_GT does not stop the helper, so this return keeps the index in range. For index 0 it
    // hands back an empty list, which the tests assert against.
    if (cards.size() <= index) return cards;
    ClickThroughInput(FindCardControl(cards[index], L"btn2"));
    LayOut();
    EXPECT_TRUE(PumpUntil([] { return !Preview().PicturePath().empty(); })) << "the background was fetched";
    LayOut();
    return cards;
  }
  // Slides are numbered from 1. The type comes back as a plain integer to compare with
  // msoFillPicture.
  int32_t BackgroundFill(int slide) { return ActiveSlide(slide).GetBackground().GetFill().GetType(); }
};

TEST_F(BackgroundPreviewTest, ACardsPreviewButtonShowsItsBackgroundWithTitleAndSize) {
  const std::vector<CResourceItemExUI*> cards = OpenFromCard(0);
  ASSERT_FALSE(cards.empty());
  EXPECT_EQ(Host().GetContentTag(), CPPTBackgroundPreviewUI::kContentTag);
  EXPECT_TRUE(IsWindowVisible(Host().GetHWND()));
  EXPECT_EQ(Preview().Entries().size(), cards.size());
  EXPECT_EQ(Preview().GetResourceId(), cards[0]->GetHandler()->GetIdentifier());
  auto* name = static_cast<DuiLib::CLabelUI*>(Host().GetPaintManager().FindControl(L"image_name"));
  EXPECT_EQ(std::wstring(name->GetText().GetData()), cards[0]->GetHandler()->GetTitle());
  auto* size = static_cast<DuiLib::CLabelUI*>(Host().GetPaintManager().FindControl(L"file_size"));
  EXPECT_NE(std::wstring(size->GetText().GetData()), L"0 B") << "the fetched file's size";
  EXPECT_TRUE(Host().GetPaintManager().FindControl(L"btn_insert")->IsEnabled());

  // Sizes below 1024 are shown in bytes; above that with two decimals, as 1536 / 1024 = 1.50 KB
  // and 1024 * 1024 bytes = 1.00 MB.
  const struct {
    int32_t bytes;
    const wchar_t* shown;
  } sizes[] = {{1023, L"1023 B"}, {1536, L"1.50 KB"}, {1048576, L"1.00 MB"}};
  Preview().ClearItems();
  for (const auto& entry : sizes) {
    // These records hold a title and a size but no handler or card, so the label's text can only
    // come from the entry's own byte count.
    CByteStream record(64);
    record.WriteWString(L"background");
    record.WriteInt(entry.bytes);
    // Writing leaves the position at the end of the record; it goes back to the start for AddItem
    // to read.
    record.position = 0;
    Preview().AddItem(record);
  }
  for (size_t i = 0; i < std::size(sizes); ++i) {
    Preview().SetCurrentItem(i);
    EXPECT_EQ(std::wstring(size->GetText().GetData()), sizes[i].shown);
  }
  // The loop left the last of the three entries current, so there is no next one: the index stays
  // at 2 and a toast says so.
  Preview().OnNext();
  EXPECT_EQ(Preview().CurrentIndex(), 2u);
  EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(190004).GetData());
}

TEST_F(BackgroundPreviewTest, TheCurrentSlideTakesTheBackgroundAfterAPlaceholderCameAndWent) {
  Presentation(2);
  OpenFromCard(0);
  // Counted before the insert, so that a placeholder left on the slide would show as one shape
  // more.
  const int shapes = ActiveSlide(1).GetShapes().GetCount();
  Click(L"btn_insert");
  ASSERT_TRUE(InsertsDone(3));
  // The order matters: the placeholder's two reports come before the background's own, 1118, which
  // is also the only one when every slide is filled.
  EXPECT_EQ(InsertCodes(), (std::vector<int>{1100, 1099, 1118}));
  EXPECT_EQ(ActiveSlide(1).GetShapes().GetCount(), shapes) << "no placeholder left";
  EXPECT_EQ(BackgroundFill(1), msoFillPicture);
  EXPECT_NE(BackgroundFill(2), msoFillPicture) << "the current slide only";

  // Forgets the first insert's three reports, so that InsertsDone(1) waits for the new one.
  inserts.seen.clear();
  Click(L"btn_insertallpage");
  ASSERT_TRUE(InsertsDone(1));
  EXPECT_EQ(InsertCodes(), std::vector<int>{1118});
  EXPECT_EQ(BackgroundFill(2), msoFillPicture) << "every slide, with no placeholder";
}

TEST_F(BackgroundPreviewTest, ANewChapterClosesThePreviewAndItLeavesTheHandlersHolders) {
  const std::vector<CResourceItemExUI*> cards = OpenFromCard(0);
  ASSERT_FALSE(cards.empty());
  auto* handler = dynamic_cast<CItemHandler*>(cards[0]->GetHandler());
  // Taken while the preview still holds the handler; closing must lower it by exactly one.
  const int holders = handler->GetCount();
  // The event is handled within Dispatch: the checks below follow without pumping messages.
  CEventBus::GetInstance()->Dispatch(CPPTBackgroundPreviewUI::kChapterChangedEvent, 0, 0, 0);
  EXPECT_FALSE(IsWindowVisible(Host().GetHWND()));
  EXPECT_EQ(Preview().CurrentHandler(), nullptr);
  EXPECT_EQ(handler->GetCount(), holders - 1) << "the preview no longer hears the handler";
  m_window.List()->RemoveAll();
  // Closing the preview keeps its entries, so the first can still be read after its card is gone.
  // Its handler must be null by then, or the entry would point at an object that went with the
  // card.
  EXPECT_EQ(Preview().Entries()[0].handler, nullptr) << "a card that went takes its entry's handler along";
}

TEST_F(BackgroundPreviewTest, FullScreenShowsTheBackgroundFittedAndPagesItWhileThePreviewStaysWhereItIs) {
  const std::vector<CResourceItemExUI*> cards = OpenFromCard(0);
  ASSERT_FALSE(cards.empty());
  // Kept now, because paging replaces the preview's path.
  const std::wstring first = Preview().PicturePath();
  // A second entry on the same card, to page to.
  CByteStream record(64);
  record.WriteWString(L"again");
  record.WriteInt(0);
  // The handler and then the card follow the size, in the order AddItem takes them.
  record.WritePointer(cards[0]->GetHandler());
  record.WritePointer(cards[0]);
  record.position = 0;
  Preview().AddItem(record);
  Click(L"btn_fullpreview");
  LayOut(FullWindow());
  LayOut(FullWindow());
  CPPTBackgroudFullPreviewUI& twin = *CPPTBackgroudFullPreviewUI::GetInstance();
  EXPECT_TRUE(IsWindowVisible(FullWindow().GetHWND()));
  EXPECT_EQ(FullWindow().GetContentTag(), CPPTBackgroudFullPreviewUI::kContentTag);
  EXPECT_EQ(twin.ImagePath(), first);
  const RECT root = FullWindow().GetPaintManager().FindControl(L"full_preview_root")->GetPos();
  // The expected size is worked out from the served file itself, so the check holds for whatever
  // size the full-screen window has.
  const SIZE served = DuiLib::CRenderEngine::GetImageSize(first.c_str());
  const auto fitted = FitImageSize(served, root.right - root.left, root.bottom - root.top);
  const RECT picture = FullWindow().GetPaintManager().FindControl(L"imagelayout")->GetPos();
  EXPECT_EQ(picture.right - picture.left, fitted.first) << "fitted, never enlarged";
  EXPECT_EQ(picture.bottom - picture.top, fitted.second);

  // SendMessage returns once the key is handled, so the new index and the loading layer can be
  // checked at once, before the next picture arrives.
  SendMessage(FullWindow().GetHWND(), WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(Preview().CurrentIndex(), 1u);
  EXPECT_TRUE(FullWindow().GetPaintManager().FindControl(L"loading_lay")->IsVisible())
      << "loading while the next background comes";
  // Turning the page empties the path, so a path that is set again means the new background has
  // come.
  EXPECT_TRUE(PumpUntil([&] { return !Preview().PicturePath().empty(); }));
  EXPECT_EQ(twin.ImagePath(), Preview().PicturePath()) << "the next background is handed to the full screen";
  EXPECT_FALSE(FullWindow().GetPaintManager().FindControl(L"loading_lay")->IsVisible());
  EXPECT_EQ(Host().GetContentTag(), CPPTBackgroundPreviewUI::kContentTag) << "the preview stays where it is";

  SendMessage(FullWindow().GetHWND(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(IsWindowVisible(FullWindow().GetHWND()));
  EXPECT_TRUE(IsWindowVisible(Host().GetHWND()));
  EXPECT_TRUE(FullWindow().GetPaintManager().FindControl(L"imagelayout")->GetBkImage().IsEmpty())
      << "the closed view's picture is let go";
}

}  // namespace
}  // namespace orva::test
