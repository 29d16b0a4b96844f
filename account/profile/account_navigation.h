// What the account pop-up asks of the explorer's pop-out panel, which belongs
// to a later subsystem: hiding the explorers, refreshing the list bar, and
// opening the panel on one of the account layouts. The panel implements it
// and installs its instance; with none installed the requests do nothing.
// UI thread only.
#pragma once

enum class EAccountLayout { kLogin, kChangePassword, kSelectSchool };

class IAccountNavigation {
 public:
  virtual ~IAccountNavigation() = default;
  virtual void HideExplorers() = 0;
  virtual void RefreshListBar() = 0;
  // Shows the group explorer and switches it to the layout.
  virtual void OpenAccountLayout(EAccountLayout layout) = 0;
};

IAccountNavigation* GetAccountNavigation();
void SetAccountNavigation(IAccountNavigation* navigation);
