// The pictures of the cards the factory builds in code, read from the run
// folder as the program reads them: every kind's placeholder and type badge,
// the VIP, sales and downloaded badges, the loading animation, the progress
// bar and its tip, the chapter and location marks, the shadows and the
// toolbar's buttons. None may be missing.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "net/download_result.h"
#include "platform/dui/resource_misses.h"
#include "resource/card/resource_item_ex_ui.h"
#include "tests/resource/card/card_column_fixture.h"

namespace orva::test {
namespace {

class CardImagesTest : public CardColumnTest {
 protected:
  // Tall enough for one card of every kind, each painted in view.
  CardImagesTest() : CardColumnTest(240, 6000) {}
  void SetUp() override {
    CardColumnTest::SetUp();
    // The shipped pictures are those the build renders into the run folder.
    DuiLib::CPaintManagerUI::SetResourcePath((FromFsPath(RunFolder()) + L"/").c_str());
  }
};

TEST_F(CardImagesTest, EveryPictureACodeBuiltCardShowsIsShipped) {
  DuiLib::CResourceMisses::Clear();
  std::set<int> kinds;
  for (int kind = 0; kind < 200; ++kind) {
    if (FindCardRecipe(kind) != nullptr) kinds.insert(kind);
  }
  ASSERT_FALSE(kinds.empty());
  for (int kind : kinds) {
    // VIP and sales badges where the kind has them; every card's loading layer, progress and tip.
    CStyleItemUI* card = CreateResourceItem(-1, kind, 1, false);
    ASSERT_NE(card, nullptr) << kind;
    Column()->Add(card);
    if (auto* resource = dynamic_cast<CResourceItemExUI*>(card)) {
      resource->OnThumbnailLoading();
      resource->OnStart();
      CDownloadResult half;
      half.progress = 0.5f;
      half.length = 512;
      half.total = 1024;
      half.speed = 100;
      resource->OnResult(half);
    }
  }
  m_window.GetPaintManager().NeedUpdate();
  m_window.GetPaintManager().Paint();
  ASSERT_LE(Column()->GetItemAt(Column()->GetCount() - 1)->GetPos().bottom, m_height) << "every card is in view";
  std::vector<std::wstring> images;
  for (const std::wstring& miss : DuiLib::CResourceMisses::List()) {
    if (miss.starts_with(L"image ")) images.push_back(miss);
  }
  std::string listed;
  for (const std::wstring& image : images) listed += WideToUtf8(image) + "\n";
  EXPECT_TRUE(images.empty()) << listed;
}

}  // namespace
}  // namespace orva::test
