// A benchmark, not a test: an image grid of 5,000 real cards (made by the
// card factory from a decoded list, with the program's item handlers reading
// their fields) scrolled top to bottom and repainted off-screen at 480x720,
// against the toolkit's bare tile layout of 5,000 plain controls of the same
// size and picture, the same steps, in one run. Prints the time to arrange
// the 5,000, each round, both best times and their ratio (goal <= 1.5).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "cloud/decode/resource_list_decoders.h"
#include "core/stream/byte_stream.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/tile_layout_ui.h"
#include "platform/win/display.h"
#include "app/controls/more_button_layouts.h"
#include "resource/assets/assets_grids.h"
#include "resource/assets/assets_layout.h"
#include "resource/assets/assets_tile_rows.h"
#include "resource/card/item_handler_factory.h"
#include "resource/handler/item_handler_maker.h"
#include "tests/support/cloudsim/resource_lists_module.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCards = 5000;
constexpr int kRounds = 5;
constexpr int kSteps = 60;
constexpr int kWidth = 480;
constexpr int kHeight = 720;
constexpr const wchar_t* kPicture = L"RightBar\\Item\\item_bg_image.png";

template <typename Scroll>
double RoundMilliseconds(Scroll scrollAndPaint) {
  const auto start = Clock::now();
  for (int step = 0; step < kSteps; ++step) scrollAndPaint(step);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main() {
  orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
  DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
  DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US");
  static CItemHandlerMaker handlers;
  ItemHandlerFactorySlot::Install(&handlers);

  const std::string answer =
      orva::test::cloudsim::ResourceListsModule::SizedAnswer({"image", "chapter", "Org/zv/", kCards, {}, {}, {}}, 0, kCards);
  CByteStream list(1024);
  if (!ParseImageList(answer.data(), &list, static_cast<int>(answer.size()))) {
    std::fprintf(stderr, "the list does not decode\n");
    return 1;
  }

  DuiLib::CPaintManagerUI gridManager;
  gridManager.SetInitSize(kWidth, kHeight);
  gridManager.SetSkinFolder(L"Skins");
  CAssetsLayout* grid = CreateAssetsLayout(EAssetsGrid::kImage);
  gridManager.AttachDialog(grid);
  if (!grid->content) {
    std::fprintf(stderr, "the grid's skin did not build\n");
    return 1;
  }
  const auto arrangeStart = Clock::now();
  grid->Arrange(list, AssetsTileRow(EAssetsTile::kImage).cardKind);
  const double arrangeMs = std::chrono::duration<double, std::milli>(Clock::now() - arrangeStart).count();
  if (!grid->content || grid->content->GetCount() != kCards) {
    std::fprintf(stderr, "the grid holds %d cards, not %d\n", grid->content ? grid->content->GetCount() : 0, kCards);
    return 1;
  }
  gridManager.Paint();

  DuiLib::CPaintManagerUI bareManager;
  bareManager.SetInitSize(kWidth, kHeight);
  bareManager.SetSkinFolder(L"Skins");
  auto* bare = new DuiLib::CTileLayoutUI;
  bare->EnableScrollBar(true);
  bare->SetInset(grid->content->GetInset());
  bare->SetChildPadding(grid->content->GetChildPadding());
  bare->SetItemSize(grid->content->GetItemSize());
  bare->SetColumns(grid->content->GetColumns());
  for (int i = 0; i < kCards; ++i) {
    auto* plain = new DuiLib::CControlUI;
    plain->SetBkImage(kPicture);
    bare->Add(plain);
  }
  bareManager.AttachDialog(bare);
  bareManager.Paint();

  const auto range = [](DuiLib::CContainerUI& column) { return std::max<LONG>(1, column.GetScrollRange().cy); };
  double bestGrid = 1e300;
  double bestBare = 1e300;
  for (int round = 1; round <= kRounds; ++round) {
    const double gridMs = RoundMilliseconds([&](int step) {
      grid->content->SetScrollPos({0, range(*grid->content) * step / (kSteps - 1)});
      gridManager.Paint();
    });
    const double bareMs = RoundMilliseconds([&](int step) {
      bare->SetScrollPos({0, range(*bare) * step / (kSteps - 1)});
      bareManager.Paint();
    });
    bestGrid = std::min(bestGrid, gridMs);
    bestBare = std::min(bestBare, bareMs);
    std::printf("round %d: grid %.1f ms, bare tiles %.1f ms (%d steps over %d cards)\n", round, gridMs, bareMs, kSteps,
                kCards);
  }
  std::printf("arranging %d cards %.1f ms\ngrid best %.1f ms\nbare tiles best %.1f ms\nratio %.2f (goal <= 1.5)\n",
              kCards, arrangeMs, bestGrid, bestBare, bestGrid / bestBare);
  ItemHandlerFactorySlot::Install(nullptr);
  return 0;
}
