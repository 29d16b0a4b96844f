// Laying out and painting a scrolled list of 1,000 resource cards (picture
// box, title, two lines of detail, a button) in an off-screen window.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/dui/button_ui.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/vertical_layout_ui.h"

namespace {

DuiLib::CControlUI* MakeCard(int index) {
  auto* card = new DuiLib::CHorizontalLayoutUI;
  card->SetFixedHeight(72);
  card->SetBkColor(0xFFFFFFFF);
  card->SetChildPadding(8);
  card->SetInset({8, 8, 8, 8});
  auto* picture = new DuiLib::CControlUI;
  picture->SetFixedWidth(56);
  picture->SetBkColor(0xFF4080C0);
  card->Add(picture);
  auto* text = new DuiLib::CVerticalLayoutUI;
  auto* title = new DuiLib::CLabelUI;
  title->SetText((L"Resource " + std::to_wstring(index)).c_str());
  auto* detail = new DuiLib::CLabelUI;
  detail->SetText(L"Courseware · 12 pages");
  text->Add(title);
  text->Add(detail);
  card->Add(text);
  auto* open = new DuiLib::CButtonUI;
  open->SetFixedWidth(64);
  open->SetText(L"Open");
  open->SetBkColor(0xFF3070C0);
  card->Add(open);
  return card;
}

void BM_LayOutAndPaintThousandCards(benchmark::State& state) {
  DuiLib::CPaintManagerUI manager;
  manager.SetInitSize(480, 720);
  auto* list = new DuiLib::CVerticalLayoutUI;
  list->EnableScrollBar(true);
  list->SetChildPadding(6);
  for (int i = 0; i < 1000; ++i) list->Add(MakeCard(i));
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
