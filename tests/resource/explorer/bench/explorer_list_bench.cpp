// What the group explorer's card list costs over the toolkit's own list:
// 10,000 cards in the panel's `content` (its growing list, inside the
// panel's whole skin and window), scrolled and repainted step by step,
// against the same cards in a bare vertical list of a bare paint manager.
// The rounds run in turns; the best round of each gives the times and their
// ratio (panel / bare; the goal is at most 1.5).
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/controls/more_button_layouts.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/vertical_layout_ui.h"
#include "platform/win/display.h"
#include "platform/win/window.h"
#include "resource/explorer/group_explorer_ui.h"
#include "tests/platform/dui/bench/bench_cards.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCards = 10000;
constexpr int kRounds = 5;
constexpr int kStepsPerRound = 40;
constexpr LONG kStep = 7800;

template <typename Scroll>
double RoundMilliseconds(Scroll scrollAndPaint) {
  const auto start = Clock::now();
  for (int step = 0; step < kStepsPerRound; ++step) scrollAndPaint(step * kStep);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main() {
  orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
  DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
  DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US");

  CGroupExplorerUI& panel = *CGroupExplorerUI::GetInstance();
  if (!panel.Create(nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 0, 480, 720) || !panel.Content()) {
    std::fprintf(stderr, "the panel could not be made\n");
    return 1;
  }
  CGrowVerticalLayoutUI& content = *panel.Content();
  for (int i = 0; i < kCards; ++i) content.Add(orva::bench::MakeCard(i));

  DuiLib::CPaintManagerUI bareManager;
  bareManager.SetInitSize(480, 720);
  auto* bare = new DuiLib::CVerticalLayoutUI;
  bare->EnableScrollBar(true);
  bare->SetChildPadding(8);
  for (int i = 0; i < kCards; ++i) bare->Add(orva::bench::MakeCard(i));
  bareManager.AttachDialog(bare);

  const LONG range = kCards * 80;
  double bestPanel = 1e300;
  double bestBare = 1e300;
  for (int round = 1; round <= kRounds; ++round) {
    const double panelMs = RoundMilliseconds([&](LONG offset) {
      content.SetScrollPos({0, offset % range});
      content.NeedUpdate();
      panel.GetPaintManager().Paint();
    });
    const double bareMs = RoundMilliseconds([&](LONG offset) {
      bare->SetScrollPos({0, offset % range});
      bare->NeedUpdate();
      bareManager.Paint();
    });
    bestPanel = std::min(bestPanel, panelMs);
    bestBare = std::min(bestBare, bareMs);
    std::printf("round %d: panel %.1f ms, bare list %.1f ms (%d steps of %d cards)\n", round, panelMs, bareMs,
                kStepsPerRound, kCards);
  }
  std::printf("panel best %.1f ms\nbare list best %.1f ms\nratio %.2f (goal <= 1.5)\n", bestPanel, bestBare,
              bestPanel / bestBare);
  ::DestroyWindow(panel.GetHWND());
  return 0;
}
