// What the frame, the side panel, the cards and the phone routing ask of the
// explorers, each interface answered by the two explorer singletons. The
// program installs them all at start-up (InstallExplorerSlots); what belongs
// to the list bar goes to it once it stored itself in the group explorer, and
// members that belong to other windows (the course pages, the chapter popup)
// stay at their defaults and say so in the log.
#pragma once

#include "account/profile/account_navigation.h"
#include "app/controls/shell_providers.h"
#include "app/services/owners/explorer_services.h"
#include "app/services/routing_services.h"
#include "app/services/view_services.h"
#include "app/skin/side_panel_services.h"

class CSidePanelExplorers : public ISidePanelServices {
 public:
  DuiLib::CWindowWnd* ListBar(HWND frame) override;
  DuiLib::CWindowWnd* GroupExplorer() override;
  DuiLib::CWindowWnd* ItemExplorer() override;
  void ShowLoginLayout(int layout) override;
  void CheckForUpdate() override;
  bool IsGuideWindowOpen() override;
  void ShowGuideWindow(HWND frame, int mode, const RECT& rect, bool prepare) override;
  void RestoreFrameIcons() override;
};

class CExplorerWindows : public IExplorerWindows {
 public:
  void ShowGroupExplorerTop(bool show) override;
  void HideItemExplorer() override;
};

class CGroupExplorerRoute : public IGroupExplorer {
 public:
  void ShowLoginLayout() override;
  void ShowLoginForAction(CByteStream& record) override;
};

class CAccountLayouts : public IAccountNavigation {
 public:
  void HideExplorers() override;
  void RefreshListBar() override;
  void OpenAccountLayout(EAccountLayout layout) override;
};

// The start-up's login of the saved account, through the login pane the view has just shown.
class CSavedAccountLogin : public ILoginWindowUI {
 public:
  void Login() override;
};

class CCardExplorerServices : public explorer_services::SAbsent {
 public:
  void ShowItemExplorer() override;
  void HideItemExplorer() override;
  void ClearItemExplorer() override;
  void FillItemExplorer(int kind, CByteStream& list) override;
  void FillItemExplorerParts(int mode, CByteStream& list, void* parentCard) override;
  void SetItemExplorerTitle(const std::wstring& title) override;
  void ShowItemExplorerLoading(bool loading) override;
  void SetItemExplorerCount(int count) override;
  int GroupExplorerKind() override;
  void OpenKobbinCategory(int kind) override;
  void HideUploadSideWindows() override;
  void ShowUploadLayout() override;
};

// Installs the six above, made once and kept for the process.
void InstallExplorerSlots();
