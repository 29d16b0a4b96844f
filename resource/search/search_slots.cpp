#include "resource/search/search_slots.h"

#include "resource/explorer/explorer_pages.h"
#include "resource/search/search_window_ui.h"

namespace {

DuiLib::CControlUI* MakeSearchPage() { return new CSearchWindowUI; }

}  // namespace

void CSearchWindowService::Refresh() {
  if (CSearchWindowUI* panel = CSearchWindowUI::Live()) panel->Refresh();
}

void CSearchWindowService::DoSearch(const std::wstring& keyword) {
  if (CSearchWindowUI* panel = CSearchWindowUI::Live()) panel->DoSearch(keyword);
}

void InstallSearchSlots() {
  static CSearchWindowService search;
  RegisterExplorerPage(L"SearchWindowUI", &MakeSearchPage);
  SearchWindowSlot::Install(&search);
}
