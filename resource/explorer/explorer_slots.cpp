#include "resource/explorer/explorer_slots.h"

#include "app/services/auxiliary_windows.h"
#include "app/services/frame_services.h"
#include "core/sibling/window_helpers.h"
#include "platform/win/dynamic_library.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/explorer/item_explorer_ui.h"

namespace {

CGroupExplorerUI& Group() { return *CGroupExplorerUI::GetInstance(); }
CItemExplorerUI& Items() { return *CItemExplorerUI::GetInstance(); }

}  // namespace

DuiLib::CWindowWnd* CSidePanelExplorers::ListBar(HWND frame) { return SidePanelPlaceholders().ListBar(frame); }

DuiLib::CWindowWnd* CSidePanelExplorers::GroupExplorer() { return &Group(); }

DuiLib::CWindowWnd* CSidePanelExplorers::ItemExplorer() { return &Items(); }

void CSidePanelExplorers::ShowLoginLayout(int layout) { Group().ShowLoginLayout(layout); }

void CSidePanelExplorers::CheckForUpdate() { UpdateSlot::Get().CheckForUpdate(); }

bool CSidePanelExplorers::IsGuideWindowOpen() { return SidePanelPlaceholders().IsGuideWindowOpen(); }

void CSidePanelExplorers::ShowGuideWindow(HWND frame, int mode, const RECT& rect, bool prepare) {
  SidePanelPlaceholders().ShowGuideWindow(frame, mode, rect, prepare);
}

void CSidePanelExplorers::RestoreFrameIcons() {
  wchar_t program[1024] = {};
  GetModuleFileName(nullptr, program, 1024);
  LockToWin7TaskBar(program);
}

void CExplorerWindows::ShowGroupExplorerTop(bool show) { Group().SetTopVisible(show); }

void CExplorerWindows::HideItemExplorer() { Items().ShowWindow(false, true); }

void CGroupExplorerRoute::ShowLoginLayout() {
  Items().ShowWindow(false, true);
  Group().ShowLoginLayout(0);
  // The teacher may have closed the panel: asking to log in opens it with the pane.
  Group().ShowWindow(true, true);
}

void CGroupExplorerRoute::ShowLoginForAction(CByteStream& record) { Group().PassPhoneLogin(record); }

void CAccountLayouts::HideExplorers() { Group().HideExplorers(); }

void CAccountLayouts::RefreshListBar() { Group().RefreshListBar(); }

void CAccountLayouts::OpenAccountLayout(EAccountLayout layout) {
  switch (layout) {
    case EAccountLayout::kLogin:
      Group().ShowLoginLayout(0);
      break;
    case EAccountLayout::kChangePassword:
      Group().ShowLayout(EExplorerLayout::kChangePassword);
      break;
    case EAccountLayout::kSelectSchool:
      Group().ShowLayout(EExplorerLayout::kSelectSchool);
      break;
  }
  Group().ShowWindow(true, true);
}

void CSavedAccountLogin::Login() { Group().LoginWithThePanesFields(); }

void CCardExplorerServices::ShowItemExplorer() { Items().ShowWindow(true, true); }

void CCardExplorerServices::HideItemExplorer() { Items().ShowWindow(false, true); }

void CCardExplorerServices::ClearItemExplorer() { Items().ClearCards(); }

void CCardExplorerServices::FillItemExplorer(int kind, CByteStream& list) { Items().FillCards(kind, &list, nullptr, 0); }

void CCardExplorerServices::FillItemExplorerParts(int mode, CByteStream& list, void* parentCard) {
  Items().FillCards(mode, &list, parentCard, 0);
}

void CCardExplorerServices::SetItemExplorerTitle(const std::wstring& title) { Items().SetTitle(title.c_str()); }

void CCardExplorerServices::ShowItemExplorerLoading(bool loading) {
  if (loading) {
    Items().StartLoading();
  } else {
    Items().StopLoading();
  }
}

void CCardExplorerServices::SetItemExplorerCount(int count) { Items().SetCountText(count); }

int CCardExplorerServices::GroupExplorerKind() { return Group().CurrentCategory(); }

// Without a list bar (no side panel made yet) there is no drive row to open.
void CCardExplorerServices::OpenKobbinCategory(int kind) {
  if (IListBarAccess* listBar = Group().ListBar()) listBar->OpenKobbinCategory(kind);
}

void CCardExplorerServices::HideUploadSideWindows() {
  if (Group().CurrentCategory() == ExplorerLayoutOf(EExplorerLayout::kUpload).category) Group().ShowWindow(false, true);
  Items().ShowWindow(false, true);
  for (IFloatWindow* state : {&NormalEditStateWindowSlot::Get(), &SuperEditStateWindowSlot::Get()}) {
    if (HWND window = state->GetHWND()) ::ShowWindow(window, SW_HIDE);
  }
}

void CCardExplorerServices::ShowUploadLayout() {
  Group().ShowLayout(EExplorerLayout::kUpload);
  Group().ShowWindow(true, true);
}

void InstallExplorerSlots() {
  static CSidePanelExplorers sidePanel;
  static CExplorerWindows windows;
  static CGroupExplorerRoute route;
  static CCardExplorerServices cards;
  static CAccountLayouts accounts;
  static CSavedAccountLogin savedAccountLogin;
  InstallSidePanelServices(&sidePanel);
  InstallExplorerWindows(&windows);
  GroupExplorerSlot::Install(&route);
  ExplorerServicesSlot::Install(&cards);
  SetAccountNavigation(&accounts);
  LoginWindowSlot::Install(&savedAccountLogin);
}
