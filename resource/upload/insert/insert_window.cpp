/*
 * Builds a short-lived popup menu whose entries are ordered by use, highlights the one under the
 * mouse and posts the command of the one clicked. Open creates the object and ShowMenu fills it;
 * from then on the window's own messages drive it. The name given to an item in AddEntry is the
 * key by which the hover and click handlers find its row in kInsertEntries again. Losing the focus
 * closes the window, and the final window message deletes the object, so a caller must not keep
 * the pointer beyond that.
 */
#include "resource/upload/insert/insert_window.h"

#include <algorithm>
#include <cwctype>
#include <utility>
#include <vector>

#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/list_ui.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window_placement.h"

namespace {

constexpr UINT kUICommandMessage = 2027;
constexpr DWORD kHoverTitleColour = 0xFFFFFFFF;
constexpr DWORD kTitleColour = 0xFF353535;
constexpr int kSeparatorHeight = 1;
constexpr int kSeparatorWidth = 200;
constexpr const wchar_t* kItemSkin = L"InsertWindow\\InsertItem.xml";
constexpr const wchar_t* kSeparatorImage = L"InsertWindow\\cut_line.png";

std::wstring Lowered(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// Compares with case, which fits the names AddEntry sets from the same table; null for any other
// control.
const SInsertEntry* EntryNamed(const std::wstring& name) {
  for (const SInsertEntry& entry : kInsertEntries) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

}  // namespace

// m_titles runs parallel to kInsertEntries: the same index gives the entry and its title in the
// current language.
CInsertWindow::CInsertWindow() {
  for (size_t i = 0; i < kInsertEntries.size(); ++i) {
    m_titles[i] = DuiLib::CLanguage::GetText(kInsertEntries[i].titleText).GetData();
  }
}

CInsertWindow* CInsertWindow::Open(HWND frame, POINT at, const SInsertCounts& counts) {
  auto* menu = new CInsertWindow;
  // Without a window there is no final message to delete the object, so a failed creation deletes
  // it here.
  if (menu->Create(frame, L"InsertWnd", WS_POPUP | WS_VISIBLE, WS_EX_NOACTIVATE | WS_EX_TOPMOST) == nullptr) {
    delete menu;
    return nullptr;
  }
  menu->ShowMenu(frame, at, counts);
  menu->ShowWindow(true, true);
  // Shown without activation, it still takes the keyboard: losing it is what closes the menu.
  ::SetFocus(menu->GetHWND());
  return menu;
}

void CInsertWindow::ShowMenu(HWND owner, POINT at, const SInsertCounts& counts) {
  ::SetWindowPos(m_hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_owner = owner;
  auto* list = dynamic_cast<DuiLib::CListUI*>(m_PaintManager.FindControl(L"menu_List"));
  if (list == nullptr) return;
  // The first number is an index into kInsertEntries, so this list must follow that table's order:
  // picture, Flash, video.
  std::vector<std::pair<size_t, int>> order{{0, counts.pictures}, {1, counts.flashes}, {2, counts.videos}};
  // Sorted upwards and stably, then read backwards. Example: pictures 5, Flash 2, videos 5 sort to
  // Flash, picture, video and are shown as video, picture, Flash.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  // Walked from the most used down, so equal counts put video before Flash before picture.
  for (auto pair = order.rbegin(); pair != order.rend(); ++pair) {
    AddEntry(*list, pair->first);
    // Stops after the last entry, so separators stand between entries only: three entries get two
    // lines.
    if (pair + 1 == order.rend()) break;
    auto* separator = new DuiLib::CControlUI;
    separator->SetMaxHeight(kSeparatorHeight);
    separator->SetMaxWidth(kSeparatorWidth);
    separator->SetBkImage(kSeparatorImage);
    separator->SetPadding({0, 0, 0, 0});
    list->Add(separator);
  }
  list->Invalidate();
}

void CInsertWindow::AddEntry(DuiLib::CListUI& list, size_t index) {
  // The first entry reads the item's skin; the others reuse the markup the builder keeps.
  DuiLib::CControlUI* item = m_builder.IsLoaded() ? m_builder.Create(nullptr, &m_PaintManager)
                                 : m_builder.Create(kItemSkin, nullptr, nullptr, &m_PaintManager);
  if (item == nullptr || !list.Add(item)) return;
  const SInsertEntry& entry = kInsertEntries[index];
  // Notify and OnEntryEvent identify the item by this name; without it neither a click nor the
  // hover look would work.
  item->SetName(entry.name);
  if (DuiLib::CControlUI* icon = m_PaintManager.FindSubControlByName(item, L"Icon")) icon->SetBkImage(entry.normalImage);
  if (DuiLib::CControlUI* title = m_PaintManager.FindSubControlByName(item, L"Title")) {
    title->SetText(m_titles[index].c_str());
  }
  item->OnEvent += DuiLib::MakeDelegate(this, &CInsertWindow::OnEntryEvent);
}

// Changes title colour and icon together when the mouse enters or leaves. It returns true on every
// path, which lets DuiLib go on with its own handling of the event.
bool CInsertWindow::OnEntryEvent(void* event) {
  const auto* ui = static_cast<const DuiLib::TEventUI*>(event);
  if (ui == nullptr || ui->pSender == nullptr) return true;
  if (ui->Type != DuiLib::UIEVENT_MOUSEENTER && ui->Type != DuiLib::UIEVENT_MOUSELEAVE) return true;
  const SInsertEntry* entry = EntryNamed(ui->pSender->GetName().GetData());
  if (entry == nullptr) return true;
  const bool entering = ui->Type == DuiLib::UIEVENT_MOUSEENTER;
  if (auto* title = dynamic_cast<DuiLib::CLabelUI*>(m_PaintManager.FindSubControlByName(ui->pSender, L"Title"))) {
    title->SetTextColor(entering ? kHoverTitleColour : kTitleColour);
  }
  if (DuiLib::CControlUI* icon = m_PaintManager.FindSubControlByName(ui->pSender, L"Icon")) {
    icon->SetBkImage(entering ? entry->hoverImage : entry->normalImage);
  }
  return true;
}

// Both names are lowered before they are compared, so case doesn't matter here. The command is
// posted to the frame, so it runs after this handler has returned.
void CInsertWindow::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"itemclick" || msg.pSender == nullptr) return;
  const std::wstring name = Lowered(msg.pSender->GetName().GetData());
  for (const SInsertEntry& entry : kInsertEntries) {
    if (name == Lowered(entry.name)) {
      ::PostMessage(m_owner, kUICommandMessage, entry.command, 0);
      // An entry is a command, never a choice the menu keeps: left chosen, it would be drawn in the list's (clear)
      // chosen colour instead of the hover blue under its white title, and its row would show blank.
      if (auto* list = dynamic_cast<DuiLib::CListUI*>(m_PaintManager.FindControl(L"menu_List"))) list->SelectItem(-1);
      return;
    }
  }
}

LRESULT CInsertWindow::OnKillFocus(UINT, WPARAM, LPARAM, BOOL& handled) {
  // Copied before Close, so that the lines after it need no member of an object whose closing ends
  // in its deletion.
  const HWND owner = m_owner;
  Close();
  if (owner != nullptr) {
    ::SetForegroundWindow(owner);
    ::SetFocus(owner);
  }
  handled = FALSE;
  return 0;
}

// The window is gone by now and nothing else owns the object; no member may be used after this.
void CInsertWindow::OnFinalMessage(HWND) { delete this; }
