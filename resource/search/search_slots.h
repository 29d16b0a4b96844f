// What the explorer reaches of the search page: the page's class in the
// explorer's page registry ("SearchWindowUI") and the search window slot,
// which hands Refresh and DoSearch to the page the explorer built (nothing
// while there is none). The program installs them at start-up.
#pragma once

#include "app/services/explorer_neighbours.h"

class CSearchWindowService : public ISearchWindow {
 public:
  void Refresh() override;
  void DoSearch(const std::wstring& keyword) override;
};

void InstallSearchSlots();
