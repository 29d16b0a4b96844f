// The multimedia page as the side panel shows it: the explorer builds it from
// its skin by the registered class name, its tab strip draws the selected tab
// and the chapter's pictures come as cards; the panel is captured for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/controls/gif_anim_ui.h"
#include "app/controls/gif_frames.h"
#include "app/skin/explorer_dlgs.h"
#include "cloud/current/current_chapter.h"
#include "platform/gfx/gdiplus.h"
#include "platform/mfc/wnd.h"
#include "resource/assets/interior_page.h"
#include "resource/assets/media_pages.h"
#include "resource/explorer/explorer_slots.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/explorer/item_explorer_ui.h"
#include "resource/card/thumbnail_item_ui.h"
#include "tests/resource/assets/assets_fixture.h"
#include "tests/support/cloudsim/vexa_lessons_module.h"

namespace orva::test {
namespace {

class ExplorerCaptureTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    InstallExplorerSlots();
    ASSERT_TRUE(m_items.Create(CWnd::FromHandle(m_main)));
    ASSERT_TRUE(m_group.Create(CWnd::FromHandle(m_main)));
    MoveWindow(m_group.m_hWnd, 0, 0, 430, 700, TRUE);
  }
  void TearDown() override {
    m_group.DestroyWindow();
    m_items.DestroyWindow();
    AssetsTest::TearDown();
  }
  // The explorer's multimedia page over a chapter of four pictures, come to rest in the panel.
  CAssetsWindowUI* ShowMultimediaPageWithFourPictures() {
    m_lists.AddSized({"image", "G", "Org/zv/", 4, {}, {}, {}});
    SetCurrentChapter(L"G", L"C", 0);
    CGroupExplorerUI& group = *CGroupExplorerUI::GetInstance();
    group.ShowWindow(true, true);
    group.ShowLayout(EExplorerLayout::kCloudAssets);
    auto* page = dynamic_cast<CAssetsWindowUI*>(group.GetPaintManager().FindControl(L"cloudAssetsWindowLayout"));
    EXPECT_NE(page, nullptr) << "the explorer made no multimedia page";
    if (page == nullptr) return nullptr;
    EXPECT_TRUE(ServeUntil([&] { return CardKinds(*page->Grid(0)).size() == 4; }));
    // The panel slides in on the test's clock; it comes to rest with the page at its left edge.
    EXPECT_TRUE(ServeUntil([&] {
      m_tick += 40;
      group.GetPaintManager().Paint();
      return page->GetPos().left <= 10;
    })) << "the page rests at " << page->GetPos().left;
    return page;
  }
  CGroupExplorerDlg m_group;
  CItemExplorerDlg m_items;
};

TEST_F(ExplorerCaptureTest, TheMultimediaPageShowsItsTabsAndTheChaptersPicturesInTheExplorer) {
  CGroupExplorerUI& group = *CGroupExplorerUI::GetInstance();
  CAssetsWindowUI* page = ShowMultimediaPageWithFourPictures();
  ASSERT_TRUE(page != nullptr && !HasFailure());
  ASSERT_EQ(page->TabCount(), 4);
  const std::filesystem::path folder = ORVA_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(folder);
  const std::filesystem::path png = folder / "multimedia-page.png";
  ASSERT_TRUE(group.GetPaintManager().CaptureToPng(png.wstring().c_str()));
  std::unique_ptr<Gdiplus::Bitmap> shot(Gdiplus::Bitmap::FromFile(png.wstring().c_str()));
  ASSERT_TRUE(shot);
  // The selected first tab is drawn in the strip's selected green, left of its title.
  const RECT tab = page->Tile(0)->GetPos();
  Gdiplus::Color color;
  shot->GetPixel(tab.left + 6, (tab.top + tab.bottom) / 2, &color);
  EXPECT_EQ(color.GetValue() & 0xFFFFFF, 0x6B8F2Fu) << "at the first tab";
  shot->GetPixel(page->Tile(1)->GetPos().left + 6, (tab.top + tab.bottom) / 2, &color);
  EXPECT_EQ(color.GetValue() & 0xFFFFFF, 0xF4F6F8u) << "at the second tab";
  // The cards stand in the page, below the strip.
  const RECT pageBox = page->GetPos();
  for (int i = 0; i < page->Grid(0)->content->GetCount(); ++i) {
    const RECT card = page->Grid(0)->content->GetItemAt(i)->GetPos();
    EXPECT_GE(card.top, tab.bottom);
    EXPECT_GE(card.left, pageBox.left);
    EXPECT_LE(card.right, pageBox.right);
  }
}

TEST_F(ExplorerCaptureTest, EachCardOfTheMultimediaPageAnimatesItsOwnSpinnerWhileItsPictureComes) {
  CGroupExplorerUI& group = *CGroupExplorerUI::GetInstance();
  CAssetsWindowUI* page = ShowMultimediaPageWithFourPictures();
  ASSERT_TRUE(page != nullptr && !HasFailure());
  // Each card hears that its picture is on its way, as its handler tells it when the download starts.
  const size_t decodedBefore = CGifFrames::DecodeCount();
  DuiLib::CContainerUI& cards = *page->Grid(0)->content;
  std::vector<CGifAnimUI*> spinners;
  for (int i = 0; i < cards.GetCount(); ++i) {
    auto* card = dynamic_cast<CThumbnailItemUI*>(cards.GetItemAt(i));
    ASSERT_NE(card, nullptr) << "card " << i;
    card->OnThumbnailLoading();
    auto* spinner = dynamic_cast<CGifAnimUI*>(group.GetPaintManager().FindSubControlByName(card, L"loading"));
    ASSERT_NE(spinner, nullptr) << "card " << i << " has no loading animation";
    spinners.push_back(spinner);
  }
  // Every card plays its own spinner from one decoding of the file, each moving on to later frames.
  std::vector<UINT> reached(spinners.size(), 0);
  ASSERT_TRUE(ServeUntil([&] {
    group.GetPaintManager().Paint();
    bool all = true;
    for (size_t i = 0; i < spinners.size(); ++i) {
      reached[i] = std::max(reached[i], spinners[i]->GetCurrentFrame());
      all = all && spinners[i]->IsPlaying() && reached[i] >= 2;
    }
    return all;
  })) << "not every card's spinner moved on";
  EXPECT_EQ(CGifFrames::DecodeCount() - decodedBefore, 1u);
  const std::filesystem::path folder = ORVA_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(group.GetPaintManager().CaptureToPng((folder / "multimedia-page-loading.png").wstring().c_str()));
}

TEST_F(ExplorerCaptureTest, TheInteriorPageShowsItsFilterButtonsAndTheHouseTypeLessonsInTheExplorer) {
  auto& lessons = m_server.AddModule<cloudsim::VexaLessonsModule>();
  lessons.SetCategoryAnswer("lessons_classify", R"({"data":{"styleList":{"s1":"Modern"},"areaList":{"a1":"90"}}})");
  lessons.SetCategoryAnswer("lessons_material", R"({"data":{"m1":{"title":"Floors"}}})");
  for (int i = 0; i < 4; ++i) {
    cloudsim::VexaLesson lesson;
    lesson.title = "House " + std::to_string(i);
    lesson.controller = "lessons_classify";
    lessons.AddLesson(lesson);
  }
  CGroupExplorerUI& group = *CGroupExplorerUI::GetInstance();
  group.ShowWindow(true, true);
  group.ShowLayout(EExplorerLayout::kVRInterior);
  auto* page = dynamic_cast<CCloudVRResource4InteriorWindowUI*>(
      group.GetPaintManager().FindControl(L"cloudvrresource4interiordesignwindow"));
  ASSERT_NE(page, nullptr) << "the explorer made no interior-design page";
  CTileWithButtonLayoutUI* list = page->List(CCloudVRResource4InteriorWindowUI::kHouseList);
  ASSERT_TRUE(ServeUntil([&] { return list->GetCount() == 4 && !page->IsTreePending(); }));
  ASSERT_TRUE(ServeUntil([&] {
    m_tick += 40;
    group.GetPaintManager().Paint();
    return page->GetPos().left <= 10;
  })) << "the page rests at " << page->GetPos().left;
  const std::filesystem::path folder = ORVA_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(group.GetPaintManager().CaptureToPng((folder / "interior-page.png").wstring().c_str()));
  // The filter buttons stand above the lessons, inside the page.
  const RECT style = page->FilterButton(CCloudVRResource4InteriorWindowUI::kStyle)->GetPos();
  const RECT pageBox = page->GetPos();
  for (int i = 0; i < list->GetCount(); ++i) {
    const RECT card = list->GetItemAt(i)->GetPos();
    EXPECT_GE(card.top, style.bottom);
    EXPECT_GE(card.left, pageBox.left);
    EXPECT_LE(card.right, pageBox.right);
  }
}

}  // namespace
}  // namespace orva::test
