// Laying out and painting a scrolled list of 1,000 resource cards (picture
// box, title, two lines of detail, a button) in an off-screen window.
#include <benchmark/benchmark.h>

#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/vertical_layout_ui.h"
#include "tests/platform/dui/bench/bench_cards.h"

namespace {

void BM_LayOutAndPaintThousandCards(benchmark::State& state) {
  DuiLib::CPaintManagerUI manager;
  manager.SetInitSize(480, 720);
  auto* list = new DuiLib::CVerticalLayoutUI;
  list->EnableScrollBar(true);
  list->SetChildPadding(6);
  for (int i = 0; i < 1000; ++i) list->Add(orva::bench::MakeCard(i));
  manager.AttachDialog(list);
  LONG scroll = 0;
  for (auto _ : state) {
    list->SetScrollPos({0, scroll});
    scroll = (scroll + 7800) % 70000;
    list->NeedUpdate();
    manager.Paint();
  }
}
BENCHMARK(BM_LayOutAndPaintThousandCards)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
