#include "resource/explorer/card_order.h"

#include "app/controls/more_button_layouts.h"
#include "cloud/current/current_chapter.h"
#include "resource/card/resource_dates.h"
#include "resource/card/style_item_ui.h"

namespace {

struct SCardDates {
  std::wstring chapter;
  std::wstring updated;
};

SCardDates DatesOf(CStyleItemUI& card) {
  const auto* dates = dynamic_cast<const IResourceDates*>(card.GetHandler());
  return dates ? SCardDates{dates->GetChapterIdText(), dates->GetLastUpdateText()} : SCardDates{};
}

}  // namespace

int CompareCards(DuiLib::CControlUI* a, DuiLib::CControlUI* b, const std::wstring& currentChapter, bool ascending) {
  auto* first = dynamic_cast<CStyleItemUI*>(a);
  auto* second = dynamic_cast<CStyleItemUI*>(b);
  if (!first || !second) return (first ? 1 : 0) - (second ? 1 : 0);
  const SCardDates x = DatesOf(*first);
  const SCardDates y = DatesOf(*second);
  const bool xCurrent = !currentChapter.empty() && x.chapter == currentChapter;
  const bool yCurrent = !currentChapter.empty() && y.chapter == currentChapter;
  if (xCurrent != yCurrent) return xCurrent ? -1 : 1;
  const int order = x.updated.compare(y.updated);
  return ascending ? order : -order;
}

void SortByUpdate(CGrowVerticalLayoutUI& list, bool ascending) {
  const std::wstring chapter = GetCurrentChapterGuid();
  list.SortItems([&](DuiLib::CControlUI* a, DuiLib::CControlUI* b) { return CompareCards(a, b, chapter, ascending) < 0; });
}
