// The side panel's cards at scale, in one run: 10,000 picture cards made by
// the card factory (component chain, styleable, record-only handler read from
// a list record), then the list scrolled and repainted page by page; against
// the toolkit's bare cards of the same items (a picture box, the title, a
// toolbar of two buttons, the same height) made and painted the same way.
// Off-screen paint manager with the shipped skins; prints both times and
// their ratios (repaint goal <= 1.5x).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "cloud/decode/list_record_layout.h"
#include "cloud/decode/resource_list_decoders.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/vertical_layout_ui.h"
#include "resource/card/card_factory.h"
#include "resource/card/record_only_handler.h"
#include "resource/card/variant_cards.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCards = 10000;
constexpr int kPictureKind = 3;
constexpr int kPanelWidth = 226;
constexpr int kPanelHeight = 900;
constexpr int kRepaintRounds = 100;
constexpr int kRounds = 3;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double MillisecondsOf(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::wstring Title(int index) { return L"细胞的结构 第" + std::to_wstring(index) + L"张图片"; }

// One list answer's record of a picture, in the picture decoder's layout.
CByteStream PictureRecord(int index) {
  CByteStream record(512);
  for (const EListField field : ResourceRecordLayout(kPictureKind)->fields) {
    if (field == EListField::kTitle) record.WriteWString(Title(index));
    else if (field == EListField::kIdentifier) record.WriteWString(L"id-" + std::to_wstring(index));
    else record.WriteWString(L"");
  }
  record.position = 0;
  return record;
}

DuiLib::CControlUI* FactoryCard(int index) {
  CStyleItemUI* card = CreateResourceItem(-1, kPictureKind, 0, true);
  CByteStream record = PictureRecord(index);
  CShadowItemUI::ForwardToHandler(card, record);
  card->SetPadding(RECT{6, 0, 6, 0});
  return card;
}

DuiLib::CControlUI* BareCard(int index, int height) {
  auto* card = new DuiLib::CVerticalLayoutUI;
  card->SetFixedHeight(height);
  card->SetPadding(RECT{6, 0, 6, 0});
  auto* picture = new DuiLib::CControlUI;
  picture->SetBkImage(L"RightBar\\Item\\item_bg_image.png");
  card->Add(picture);
  auto* toolbar = new DuiLib::CHorizontalLayoutUI;
  toolbar->SetFixedHeight(30);
  for (const wchar_t* text : {L"插入", L"预览"}) {
    auto* button = new DuiLib::CButtonUI;
    button->SetText(text);
    button->SetAttribute(L"normalimage", L"file='Item/btn_bk_normal.png' corner='1,1,1,1'");
    toolbar->Add(button);
  }
  card->Add(toolbar);
  auto* title = new DuiLib::CLabelUI;
  title->SetFixedHeight(20);
  title->SetAttribute(L"endellipsis", L"true");
  title->SetText(Title(index).c_str());
  card->Add(title);
  return card;
}

struct SFigures {
  double makeMs = 0;
  double repaintMs = 0;
};

// Makes the list in a fresh paint manager, then scrolls it a page a round and repaints.
SFigures Measure(const std::function<DuiLib::CControlUI*(int)>& make) {
  DuiLib::CPaintManagerUI manager;
  manager.SetInitSize(kPanelWidth, kPanelHeight);
  auto* list = new DuiLib::CVerticalLayoutUI;
  list->EnableScrollBar(true);
  SFigures figures;
  figures.makeMs = MillisecondsOf([&] {
    for (int i = 0; i < kCards; ++i) list->Add(make(i));
    manager.AttachDialog(list);
    manager.Paint();
  });
  const LONG range = std::max<LONG>(1, list->GetScrollRange().cy);
  LONG scroll = 0;
  figures.repaintMs = MillisecondsOf([&] {
    for (int round = 0; round < kRepaintRounds; ++round) {
      scroll = (scroll + kPanelHeight) % range;
      list->SetScrollPos({0, scroll});
      list->NeedUpdate();
      manager.Paint();
    }
  });
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string resources = argc > 1 ? argv[1] : ORVA_RESOURCES_DIR;
  DuiLib::CPaintManagerUI::SetResourcePath(std::wstring(resources.begin(), resources.end()).c_str());
  DuiLib::CLanguage::Load((std::wstring(resources.begin(), resources.end()) + L"language").c_str(), L"zh_CN");
  CRecordOnlyHandlerFactory handlers;
  ItemHandlerFactorySlot::Install(&handlers);
  int cardHeight = 0;
  {
    CStyleItemUI* probe = CreateResourceItem(-1, kPictureKind, 0, true);
    cardHeight = probe->Chain()->GetHeight();
    delete probe;
  }
  std::vector<double> factoryMake, factoryPaint, bareMake, barePaint;
  for (int round = 0; round < kRounds; ++round) {
    const SFigures factory = Measure(FactoryCard);
    const SFigures bare = Measure([cardHeight](int i) { return BareCard(i, cardHeight); });
    factoryMake.push_back(factory.makeMs);
    factoryPaint.push_back(factory.repaintMs);
    bareMake.push_back(bare.makeMs);
    barePaint.push_back(bare.repaintMs);
    std::printf("round %d: factory make %.1f ms, repaint %.1f ms; bare make %.1f ms, repaint %.1f ms\n", round + 1,
                factory.makeMs, factory.repaintMs, bare.makeMs, bare.repaintMs);
  }
  ItemHandlerFactorySlot::Install(nullptr);
  const double makeRatio = Median(factoryMake) / Median(bareMake);
  const double paintRatio = Median(factoryPaint) / Median(barePaint);
  std::printf("%d factory cards %d px high: make and first paint median %.1f ms, %d page repaints median %.1f ms\n",
              kCards, cardHeight, Median(factoryMake), kRepaintRounds, Median(factoryPaint));
  std::printf("%d bare cards: make and first paint median %.1f ms, %d page repaints median %.1f ms\n", kCards,
              Median(bareMake), kRepaintRounds, Median(barePaint));
  std::printf("make ratio: %.2fx\n", makeRatio);
  std::printf("repaint ratio: %.2fx (goal <= 1.5x)\n", paintRatio);
  return 0;
}
