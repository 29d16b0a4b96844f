/*
 * Gives the pop-out explorers their shared window behaviour: showing and hiding, title, count,
 * loading mask, offline layer and tiles on tab pages. InitWindow looks the controls up by name and
 * keeps the pointers the other methods work through; one the skin lacks stays null, and the
 * methods here test for that. FindPageControls can aim the card area's pointers at one container
 * instead. The close buttons and kHideExplorerMessage both go through the virtual ShowWindow,
 * which also has the main pane lay itself out again.
 */
#include "resource/explorer/resource_explorer_ui.h"

#include <cwchar>

#include "app/controls/control_factory.h"
#include "app/controls/gif_anim_ui.h"
#include "app/controls/more_button_layouts.h"
#include "app/controls/slider_tab_layout.h"
#include "app/skin/main_pane.h"
#include "platform/win/debug_output.h"
#include "ppt/controller/ppt_controller.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/card/card_factory.h"

namespace {

// Null gives null, and so does a control of another class, so a skin with the wrong control under
// a name acts like one that lacks it.
template <typename T>
T* As(DuiLib::CControlUI* control) {
  return dynamic_cast<T*>(control);
}

struct SListPage {
  int kind;
  int page;
  SIZE tile;
};

constexpr SListPage kListPages[] = {
    {kNewWordTiles, 1, {77, 116}},
    {kExperimentTiles, 2, {190, 145}},
};
constexpr int kTileSidePadding = 12;

}  // namespace

// A teacher who closes a window of the panel goes on with her slide: her next key is its.
void GiveTheHostTheForeground() {
  if (CPPTController* controller = CPPTControllerManager::GetCurrentPPTController()) controller->BringToForeground();
}

// Windows sends double-click messages only to windows whose class has this style.
UINT CResourceExplorerUI::GetClassStyle() const { return CS_DBLCLKS; }

void CResourceExplorerUI::ShowWindow(bool show, bool takeFocus) {
  // Set first, so that whatever asks IsShown during the calls below gets the new state.
  m_bShown = show;
  DuiLib::CWindowWnd::ShowWindow(show, takeFocus);
  if (CMainPane* pane = CMainPane::GetMainPane()) pane->RecalcLayout();
}

void CResourceExplorerUI::InitWindow() {
  m_pTabLayout = As<CSliderTabLayoutUI>(Find(L"sliderTabLayout"));
  m_pCount = Find(L"type_count");
  m_pTitle = Find(L"type_name");
  m_pBody = Find(L"body");
  m_pBackground = Find(L"bk");
  m_pRefresh = Find(L"refresh");
  m_pContent = As<CGrowVerticalLayoutUI>(Find(L"content"));
  m_pLoading = As<CGifAnimUI>(Find(L"loading"));
  m_pMask = Find(L"mask");
  m_pNetless = Find(L"netless");
}

// Must run after InitWindow, whose whole-window search would otherwise overwrite these four
// pointers. A container lacking one of the names leaves null there, not the old control; a null
// container changes nothing.
void CResourceExplorerUI::FindPageControls(DuiLib::CContainerUI* container) {
  if (!container) return;
  m_pContent = As<CGrowVerticalLayoutUI>(container->FindSubControl(L"content"));
  m_pLoading = As<CGifAnimUI>(container->FindSubControl(L"loading"));
  m_pMask = container->FindSubControl(L"mask");
  m_pNetless = container->FindSubControl(L"netless");
}

LRESULT CResourceExplorerUI::HandleCustomMessage(UINT message, WPARAM, LPARAM, BOOL& handled) {
  if (message == kHideExplorerMessage) ShowWindow(false, true);
  // Left unhandled even after hiding, so the message goes on to the window's further handling.
  handled = FALSE;
  return 0;
}

void CResourceExplorerUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || !msg.pSender) return;
  const DuiLib::CDuiString name = msg.pSender->GetName();
  if (name == L"close" || name == L"SearchWndClose") {
    OutputDebugStringW((msg.sType + L"\t\t" + name + L"\r\n").GetData());
    ShowWindow(false, true);
  }
}

DuiLib::CControlUI* CResourceExplorerUI::CreateControl(const wchar_t* className) {
  if (std::wcscmp(className, L"GrowVerticalLayout") == 0) return new CGrowVerticalLayoutUI;
  return CreateProgramControl(className);
}

void CResourceExplorerUI::SetNetless(bool netless) {
  // A service out of reach counted nothing: a "0" beside the close button would say the category is empty.
  if (netless) {
    ClearCountText();
    ShowWindow(true, true);
  }
  // Going back online only swaps the layers: the count stays blank until SetCountText, and the
  // window is neither shown nor hidden.
  if (m_pContent) m_pContent->SetVisible(!netless);
  if (m_pNetless) m_pNetless->SetVisible(netless);
  m_bNetless = netless;
}

void CResourceExplorerUI::SetCountText(int count) {
  if (m_pCount) m_pCount->SetText(std::to_wstring(count).c_str());
}

void CResourceExplorerUI::ClearCountText() {
  if (m_pCount) m_pCount->SetText(L"");
}

void CResourceExplorerUI::SetTitle(const wchar_t* text) {
  if (!m_pTitle) return;
  m_pTitle->SetText(text ? text : L"");
  if (text) m_pTitle->SetToolTip(text);
}

DuiLib::CDuiString CResourceExplorerUI::GetTitleText() const {
  return m_pTitle ? m_pTitle->GetText() : DuiLib::CDuiString();
}

// Calls are not counted: one StopLoading ends any number of starts. The flag is set even when the
// skin has neither mask nor animation.
void CResourceExplorerUI::StartLoading() {
  if (m_pMask) m_pMask->SetVisible(true);
  if (m_pLoading) m_pLoading->PlayGif();
  m_bLoading = true;
}

void CResourceExplorerUI::StopLoading() {
  if (m_pMask) m_pMask->SetVisible(false);
  if (m_pLoading) m_pLoading->StopGif();
  m_bLoading = false;
}

void CResourceExplorerUI::SetTopVisible(bool show) {
  if (DuiLib::CControlUI* top = Find(L"top")) top->SetVisible(show);
}

void CResourceExplorerUI::ShowListState(int kind, const std::vector<ModelHandle<IModel>>& models) {
  const SListPage* list = nullptr;
  for (const SListPage& row : kListPages) {
    if (row.kind == kind) list = &row;
  }
  if (list == nullptr || m_pTabLayout == nullptr) return;
  auto* page = As<DuiLib::CContainerUI>(m_pTabLayout->GetItemAt(list->page));
  if (page == nullptr) return;
  // Names such as "netless" and "loading" are also those InitWindow looks for in the whole window,
  // so the search is kept inside this page.
  const auto onPage = [&](const wchar_t* name) { return m_PaintManager.FindSubControlByName(page, name); };
  if (m_pTabLayout->GetCurSel() != list->page) m_pTabLayout->SelectItemAnimated(list->page, true, true);
  auto* tiles = As<DuiLib::CContainerUI>(onPage(L"list"));
  if (tiles != nullptr) {
    tiles->RemoveAll();
    for (const ModelHandle<IModel>& model : models) {
      CResourceModelItemUI* card = CreateResourceModelItem(model);
      // A model without a card is left out of the tiles but still counts below, where the number
      // is that of the models.
      if (card == nullptr) continue;
      card->SetPadding(RECT{kTileSidePadding, 0, kTileSidePadding, 0});
      tiles->Add(card);
      card->SetFixedWidth(list->tile.cx);
      card->SetFixedHeight(list->tile.cy);
    }
    tiles->SetVisible(true);
  }
  SetCountText(static_cast<int>(models.size()));
  if (DuiLib::CControlUI* netless = onPage(L"netless")) netless->SetVisible(false);
  if (DuiLib::CControlUI* loading = onPage(L"loading_lay")) loading->SetVisible(false);
  if (auto* animation = As<CGifAnimUI>(onPage(L"loading"))) animation->StopGif();
  if (DuiLib::CControlUI* resless = onPage(L"resless_lay")) resless->SetVisible(models.empty());
}
