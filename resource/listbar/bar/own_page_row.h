// A category row whose list the group explorer shows on a page of the row's
// own (virtual experiments, templates, new words) instead of the result list.
// The page is the row's alone, so a second click shows the cards it holds
// without building them again, unless an answer came while another row was
// selected and the page missed it.
#pragma once

#include "app/controls/more_button_layouts.h"
#include "resource/explorer/group_explorer_ui.h"

template <class Row, ERowPage Page>
class TOwnPageRow : public Row {
 public:
  using Row::Row;

 protected:
  void ShowList(CByteStream* list, bool append, bool) override {
    ShowOnPage(list, append);
  }
  void ShowCachedList() override {
    if (m_pageFilled) {
      CGroupExplorerUI::GetInstance()->ShowRowPage(Page, nullptr, nullptr, false, false);
    } else {
      ShowOnPage(this->ListCache(), false);
    }
  }
  void ShowListFailed() override {
    m_pageFilled = false;
    CGroupExplorerUI::GetInstance()->ShowRowPageNetless(Page);
  }
  void OnListUnshown(CByteStream*, CGrowVerticalLayoutUI* grow) override {
    // The page shows the whole kept list on the next click; a further page leaves its grow button asking.
    m_pageFilled = false;
    if (grow) grow->ClearGrowing();
  }

  // More may follow a page that came full; new words come in one page.
  bool MorePages(CByteStream* list) const {
    if (!list || list->size < 4 || Page == ERowPage::kNewWords) return false;
    const int32_t position = list->position;
    list->position = 0;
    const int32_t count = list->ReadInt();
    list->position = position;
    const int page = this->GetPageSize();
    return count > 0 && page > 0 && count % page == 0;
  }
  void ShowOnPage(CByteStream* list, bool append) {
    m_pageFilled = list != nullptr;
    CGroupExplorerUI::GetInstance()->ShowRowPage(Page, list, &this->GrowDelegate(), MorePages(list), append);
  }

  bool m_pageFilled = false;
};
