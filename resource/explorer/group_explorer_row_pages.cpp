// The pages of their own that some cloud rows list on instead of the result
// list: virtual experiments, presentation templates (the cloud's and the
// school library's) and new words. Each page holds its cards, a no-network
// layer with a retry and a no-resources layer; the row that owns the page
// decides what it shows, the panel only builds and switches.
#include <algorithm>
#include <iterator>

#include "app/controls/more_button_layouts.h"
#include "app/controls/slider_tab_layout.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "resource/card/card_factory.h"
#include "resource/card/variant_cards.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/explorer/item_explorer_ui.h"
#include "resource/explorer/list_entry_kinds.h"
#include "resource/explorer/resless_looks.h"

namespace {

struct SRowPage {
  ERowPage page;
  const wchar_t* cards;         // the card list; its layers are named after it
  const wchar_t* reslessLabel;  // the sentence of the no-resources layer
  int reslessKind;              // the kind's name in that sentence (language id)
  int width;
  int category;
  int cardKind;
  int sidePadding;
};

const SRowPage kRowPages[] = {
    {ERowPage::kExperiments, L"experimentobjectcontent", L"experimentobjectcontent_resless_text", 177026, 226, 23, 23,
     12},
    {ERowPage::kCloudTemplates, L"pptbackgroundcontent", L"pptbackground_resless_label", 124027, 226, 18, 18, 12},
    {ERowPage::kSchoolTemplates, L"schoollib_pptbackgroundcontent", L"schoollib_pptbackgroundcontent_resless_text",
     124027, 226, 166, 18, 12},
    // The new-word row's own sentence names its kind: the word-card link's tip (the text such a sentence would
    // borrow otherwise) reads as nonsense there.
    {ERowPage::kNewWords, L"newwordcontent", L"newwordcontent_resless_text", 124018, 210, 15, 15, 0},
};

const SRowPage& RowPageOf(ERowPage page) {
  return *std::find_if(std::begin(kRowPages), std::end(kRowPages), [page](const SRowPage& row) { return row.page == page; });
}

int CardsIn(DuiLib::CContainerUI& cards) {
  if (auto* grow = dynamic_cast<CGrowVerticalLayoutUI*>(&cards)) return grow->GetItemCount();
  return cards.GetCount();
}

}  // namespace

DuiLib::CContainerUI* CGroupExplorerUI::RowPageCards(ERowPage page) {
  return dynamic_cast<DuiLib::CContainerUI*>(Find(RowPageOf(page).cards));
}

DuiLib::CControlUI* CGroupExplorerUI::RowPageLayer(ERowPage page, ERowPageLayer layer) {
  const std::wstring suffix = layer == ERowPageLayer::kNetless ? L"_netless" : L"_resless";
  return Find((std::wstring(RowPageOf(page).cards) + suffix).c_str());
}

int CGroupExplorerUI::RowPageIndex(ERowPage page) {
  DuiLib::CControlUI* control = RowPageCards(page);
  while (control && m_pTabLayout && control->GetParent() != m_pTabLayout) control = control->GetParent();
  return control && m_pTabLayout ? m_pTabLayout->GetItemIndex(control) : -1;
}

void CGroupExplorerUI::SwitchToRowPage(ERowPage page) {
  const SRowPage& row = RowPageOf(page);
  SetAcceptFiles(false);
  const int index = RowPageIndex(page);
  if (index >= 0 && m_pTabLayout->GetCurSel() != index) m_pTabLayout->SelectItemAnimated(index, true, true);
  CItemExplorerUI::GetInstance()->ShowWindow(false, true);
  SetPanelWidth(row.width);
  SetNetlessVisible(false);
  if (m_pResless) m_pResless->SetVisible(false);
  m_currentCategory = row.category;
  if (!IsShown()) ShowWindow(true, true);
}

void CGroupExplorerUI::ShowRowPageLayer(ERowPage page, ERowPageLayer layer) {
  DuiLib::CContainerUI* cards = RowPageCards(page);
  DuiLib::CControlUI* netless = RowPageLayer(page, ERowPageLayer::kNetless);
  DuiLib::CControlUI* resless = RowPageLayer(page, ERowPageLayer::kResless);
  if (cards) cards->SetVisible(layer != ERowPageLayer::kNetless);
  if (netless) netless->SetVisible(layer == ERowPageLayer::kNetless);
  if (resless) resless->SetVisible(layer == ERowPageLayer::kResless);
  if (layer != ERowPageLayer::kResless || !resless) return;
  const SRowPage& row = RowPageOf(page);
  if (auto* label = dynamic_cast<DuiLib::CLabelUI*>(Find(row.reslessLabel))) {
    label->SetShowHtml(true);
    label->SetText(ReslessSentence(DuiLib::CLanguage::GetText(row.reslessKind).Str()).c_str());
  }
}

void CGroupExplorerUI::ShowRowPageNetless(ERowPage page) {
  SwitchToRowPage(page);
  StopLoading();
  ShowRowPageLayer(page, ERowPageLayer::kNetless);
}

void CGroupExplorerUI::ShowRowPage(ERowPage page, CByteStream* list, const DuiLib::CDelegate* grow, bool morePages,
                                   bool append) {
  SwitchToRowPage(page);
  AddRowPageCards(page, list, grow, morePages, append);
  StopLoading();
  DuiLib::CContainerUI* cards = RowPageCards(page);
  const int shown = cards ? CardsIn(*cards) : 0;
  SetCountText(shown);
  ShowRowPageLayer(page, shown == 0 ? ERowPageLayer::kResless : ERowPageLayer::kCards);
}

void CGroupExplorerUI::AddRowPageCards(ERowPage page, CByteStream* list, const DuiLib::CDelegate* grow,
                                       bool morePages, bool append) {
  DuiLib::CContainerUI* cards = RowPageCards(page);
  if (!list || !cards) return;
  const SRowPage& row = RowPageOf(page);
  auto* growList = dynamic_cast<CGrowVerticalLayoutUI*>(cards);
  if (!append) {
    cards->RemoveAll();
    if (growList) growList->ScrollToTop();
  }
  list->position = 0;
  const int count = list->size < 4 ? 0 : ReadEntryCount(*list);
  CListEntryReader reader(EListReading::kCloudPage, row.cardKind);
  for (int i = 0; i < count; ++i) {
    const SListEntryHead head = reader.Next(*list);
    CStyleItemUI* card = CreateResourceItem(-1, row.cardKind, head.subCount, head.flag);
    if (!card) continue;
    if (row.sidePadding) card->SetPadding(RECT{row.sidePadding, 0, row.sidePadding, 0});
    CShadowItemUI::ForwardToHandler(card, *list);
    cards->Add(card);
  }
  if (!growList) return;
  growList->OnGrow.Clear();
  if (!morePages || !grow) return;
  growList->CreateGrowButton();
  growList->OnGrow += *grow;
}

void CGroupExplorerUI::ShowExperimentPage(CByteStream* list, const DuiLib::CDelegate* grow, bool morePages,
                                          bool append) {
  ShowRowPage(ERowPage::kExperiments, list, grow, morePages, append);
}

void CGroupExplorerUI::ShowCloudTemplatePage(CByteStream* list, const DuiLib::CDelegate* grow, bool morePages,
                                             bool append) {
  ShowRowPage(ERowPage::kCloudTemplates, list, grow, morePages, append);
}

void CGroupExplorerUI::AddCloudTemplateCards(CByteStream* list, const DuiLib::CDelegate* grow, bool morePages,
                                             bool append) {
  AddRowPageCards(ERowPage::kCloudTemplates, list, grow, morePages, append);
  DuiLib::CContainerUI* cards = RowPageCards(ERowPage::kCloudTemplates);
  if (list && cards) {
    ShowRowPageLayer(ERowPage::kCloudTemplates, CardsIn(*cards) == 0 ? ERowPageLayer::kResless : ERowPageLayer::kCards);
  }
}

void CGroupExplorerUI::ShowTemplatePage(CByteStream* list, const DuiLib::CDelegate* grow, bool morePages,
                                        bool append) {
  ShowRowPage(ERowPage::kSchoolTemplates, list, grow, morePages, append);
}

void CGroupExplorerUI::ShowNewWordPage(CByteStream* list) { ShowRowPage(ERowPage::kNewWords, list, nullptr, false, false); }
