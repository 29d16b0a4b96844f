/*
 * Runs a card's pop-up menu from opening to self-deletion. Create makes the window and notes the
 * cursor, AddItem and AddSplitter fill the list and add up its height, and PlaceOnMonitor then
 * sizes and shows it, so it must come last. A choice travels back to the holder card as
 * "menuclick"; g_pOpenItemMenu lets a dying card find the menu and clear itself from it.
 */
#include "resource/card/item_menu_ui.h"

#include "app/controls/main_window.h"
#include "platform/dui/dialog_builder.h"
#include "platform/win/screen.h"
#include "platform/win/pointer_input.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "resource/card/style_item_ui.h"

CItemMenuUI* g_pOpenItemMenu = nullptr;

namespace {

// The entry and separator skins are read once and reused for every menu.
DuiLib::CControlUI* BuildFrom(DuiLib::CDialogBuilder& builder, const wchar_t* skin, DuiLib::CPaintManagerUI& manager) {
  return builder.IsLoaded() ? builder.Create(nullptr, &manager) : builder.Create(skin, nullptr, nullptr, &manager);
}

}  // namespace

// Each axis flips on its own. With the cursor at x 1900, a menu 120 wide and the monitor's right
// edge at 1920, 2020 passes the edge and the menu starts at 1780.
POINT ItemMenuOrigin(POINT cursor, SIZE menu, const RECT& monitor) {
  POINT origin = cursor;
  if (cursor.x + menu.cx > monitor.right) origin.x = cursor.x - menu.cx;
  if (cursor.y + menu.cy > monitor.bottom) origin.y = cursor.y - menu.cy;
  return origin;
}

void ForgetOpenMenuHolder(const CStyleItemUI* card) {
  if (g_pOpenItemMenu != nullptr && g_pOpenItemMenu->GetHolder() == card) g_pOpenItemMenu->SetHolder(nullptr);
}

void CItemMenuUI::Create() {
  if (GetHWND() != nullptr) return;
  GetCursorPos(&m_cursor);
  DuiLib::CWindowWnd::Create(ApplicationMainWindow(), L"ItemMenu", WS_POPUP, 0);
  RECT rect{};
  ::GetWindowRect(GetHWND(), &rect);
  // The empty window's height is the starting sum, to which Append adds each entry.
  m_menuHeight = rect.bottom - rect.top;
}

void CItemMenuUI::InitWindow() {
  g_pOpenItemMenu = this;
  m_list = dynamic_cast<DuiLib::CListUI*>(m_PaintManager.FindControl(L"menu_list"));
}

void CItemMenuUI::AddItem(const wchar_t* text, int command) {
  if (m_list == nullptr) return;
  static DuiLib::CDialogBuilder builder;
  DuiLib::CControlUI* entry = BuildFrom(builder, L"Item\\ItemMenuStyle.xml", m_PaintManager);
  if (entry == nullptr) return;
  if (DuiLib::CControlUI* label = m_PaintManager.FindSubControlByName(entry, L"menu_text")) label->SetText(text);
  // The tag carries the command, which Notify reads back when the entry is chosen.
  entry->SetTag(static_cast<UINT_PTR>(command));
  Append(entry);
}

void CItemMenuUI::AddSplitter() {
  if (m_list == nullptr) return;
  static DuiLib::CDialogBuilder builder;
  if (DuiLib::CControlUI* splitter = BuildFrom(builder, L"Item\\ItemMenuSplitter.xml", m_PaintManager)) {
    Append(splitter);
  }
}

void CItemMenuUI::Append(DuiLib::CControlUI* entry) {
  m_list->Add(entry);
  // Only the fixed height counts, so an entry skin must set one or the window comes out too short.
  m_menuHeight += entry->GetFixedHeight();
}

void CItemMenuUI::PlaceOnMonitor() {
  RECT window{};
  ::GetWindowRect(GetHWND(), &window);
  const int width = window.right - window.left;
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfo(MonitorFromPoint(m_cursor, MONITOR_DEFAULTTONEAREST), &info);
  // Uses the position noted in Create, so moving the mouse while the menu is filled does not shift
  // it.
  const POINT origin = ItemMenuOrigin(m_cursor, {width, m_menuHeight}, info.rcMonitor);
  ::SetWindowPos(GetHWND(), nullptr, origin.x, origin.y, width, m_menuHeight, SWP_NOZORDER | SWP_SHOWWINDOW);
  // It takes the keyboard as it opens: a click anywhere else takes it away again, and that closes the menu.
  ::SetForegroundWindow(GetHWND());
}

void CItemMenuUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"itemselect" || msg.pSender != m_list) return;
  const int index = static_cast<int>(msg.wParam);
  DuiLib::CControlUI* entry = index >= 0 && index < m_list->GetCount() ? m_list->GetItemAt(index) : nullptr;
  if (m_holder != nullptr && entry != nullptr && m_holder->GetManager() != nullptr) {
    // The last argument makes the notice asynchronous: the card acts on it after this handler has
    // returned.
    m_holder->GetManager()->SendNotify(m_holder, L"menuclick", entry->GetTag(), 0, true);
  }
  Close();
}

LRESULT CItemMenuUI::OnKillFocus(UINT, WPARAM, LPARAM, BOOL& handled) {
  handled = TRUE;
  ::DestroyWindow(GetHWND());
  return 0;
}

void CItemMenuUI::OnFinalMessage(HWND window) {
  DuiLib::WindowImplBase::OnFinalMessage(window);
  // The pointer is cleared only if it still names this menu, since a newer one may have replaced
  // it. Deletion comes last because nothing may touch the object afterwards.
  if (g_pOpenItemMenu == this) g_pOpenItemMenu = nullptr;
  delete this;
}
