// The context menus of the group explorer's old-family cards: a right click
// on a cloud card of the result list or on a local card of the pager opens
// the panel's menu with the entries that fit the category; the entries'
// events come back to the panel with the card's index and whether it is a
// cloud card.
#include <algorithm>
#include <cwchar>
#include <iterator>

#include "app/controls/item_page_ui.h"
#include "app/controls/more_button_layouts.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "resource/card/skin/cloud_item_ui.h"
#include "resource/card/skin/local_item_ui.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/listbar/menu_ui.h"

namespace {

struct SMenuEntries {
  int first;
  int last;
  std::vector<const wchar_t*> entries;
};

const SMenuEntries kCloudMenus[] = {
    {1, 8, {L"menu_download_local"}},
    {102, 106, {L"menu_download_local", L"menu_delete", L"menu_rename"}},
    {107, 108, {L"menu_download_local", L"menu_delete"}},
};

const SMenuEntries kLocalMenus[] = {
    {52, 56, {L"menu_upload_netdisc", L"menu_delete", L"menu_rename"}},
    {57, 58, {L"menu_upload_netdisc", L"menu_delete", L"menu_rename", L"menu_edit_exercises"}},
    {59, 59, {L"menu_delete", L"menu_rename"}},
};

template <size_t N>
const std::vector<const wchar_t*>* EntriesFor(const SMenuEntries (&table)[N], int category) {
  const auto* found = std::find_if(std::begin(table), std::end(table), [category](const SMenuEntries& row) {
    return category >= row.first && category <= row.last;
  });
  return found == std::end(table) ? nullptr : &found->entries;
}

}  // namespace

// One right click is one "rclick", sent on the release by the card under the pointer.
void CGroupExplorerUI::OnRightButtonUp(LPARAM lParam) {
  const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  for (DuiLib::CControlUI* control = m_PaintManager.FindControl(point); control; control = control->GetParent()) {
    const DuiLib::CDuiString name = control->GetName();
    if (!dynamic_cast<CBaseItemUI*>(control) || (name != L"CloudItem" && name != L"LocalItem")) continue;
    DuiLib::TNotifyUI notice;
    notice.sType = L"rclick";
    notice.pSender = control;
    notice.ptMouse = point;
    m_PaintManager.SendNotify(notice);
    return;
  }
}

CMenuUI* CGroupExplorerUI::CardMenu() {
  if (m_pMenu && ::IsWindow(m_pMenu->GetHWND())) return m_pMenu.get();
  m_pMenu = std::make_unique<CMenuUI>();
  CWnd* main = AfxGetMainWnd();
  if (!m_pMenu->Create(main ? main->GetSafeHwnd() : nullptr, L"MenuUI", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW)) {
    m_pMenu.reset();
  }
  return m_pMenu.get();
}

void CGroupExplorerUI::OpenCardMenu(const std::vector<const wchar_t*>& entries, const DuiLib::TNotifyUI& msg,
                                    int index, bool cloud) {
  CMenuUI* menu = CardMenu();
  if (!menu) return;
  POINT anchor = msg.ptMouse;
  ::ClientToScreen(m_hWnd, &anchor);
  menu->SetPosition(anchor);
  menu->SetKind(-1);
  menu->SetIndex(index);
  menu->SetCloud(cloud);
  menu->HideAllEntries();
  for (const wchar_t* entry : entries) menu->ShowEntry(entry);
  menu->PlaceMenu();
  menu->ShowWindow(true);
}

void CGroupExplorerUI::ShowCloudCardMenu(DuiLib::TNotifyUI& msg) {
  auto* card = dynamic_cast<CCloudItemUI*>(msg.pSender);
  const std::vector<const wchar_t*>* entries = EntriesFor(kCloudMenus, m_currentCategory);
  if (!card || !entries || !m_pContent) return;
  OpenCardMenu(*entries, msg, std::max(0, m_pContent->GetItemIndex(card)), true);
}

void CGroupExplorerUI::ShowLocalCardMenu(DuiLib::TNotifyUI& msg) {
  auto* card = dynamic_cast<CLocalItemUI*>(msg.pSender);
  DuiLib::CContainerUI* page = m_pPager ? m_pPager->ContentView() : nullptr;
  const std::vector<const wchar_t*>* entries = EntriesFor(kLocalMenus, m_currentCategory);
  if (!card || !entries || !page || page->GetItemIndex(card) < 0) return;
  OpenCardMenu(*entries, msg, page->GetItemIndex(card), false);
}
