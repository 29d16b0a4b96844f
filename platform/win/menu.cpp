#include "platform/win/menu.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win/display.h"
#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/pointer_input.h"
#include "platform/win/popup_text.h"
#include "platform/win/window_access.h"
#include "platform/win/window_placement.h"

using orva::win::CWindowTable;
using orva::win::SWindowRecord;

namespace {

struct SMenuItem {
  UINT id = 0;
  UINT state = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR
  std::wstring text;
  HMENU submenu = nullptr;
};

struct SMenu {
  std::vector<SMenuItem> items;
};

std::mutex g_lock;
std::map<HMENU, SMenu> g_menus;
uintptr_t g_nextMenu = 0x7000;

HMENU NewMenu() {
  std::lock_guard guard(g_lock);
  auto handle = reinterpret_cast<HMENU>(g_nextMenu++);
  g_menus[handle];
  return handle;
}

// Runs `step` on the menu's items under the lock; false (ERROR_INVALID_MENU_HANDLE) when there is no such menu.
template <typename Step>
bool WithMenu(HMENU menu, Step step) {
  std::lock_guard guard(g_lock);
  auto found = g_menus.find(menu);
  if (found == g_menus.end()) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return false;
  }
  step(found->second.items);
  return true;
}

std::vector<SMenuItem>::iterator FindItem(std::vector<SMenuItem>& items, UINT item, UINT flags) {
  if (flags & MF_BYPOSITION) return item < items.size() ? items.begin() + item : items.end();
  return std::find_if(items.begin(), items.end(), [item](const SMenuItem& i) { return i.id == item && !i.submenu; });
}

bool Remove(HMENU menu, UINT item, UINT flags, bool destroySubmenu) {
  HMENU submenu = nullptr;
  bool removed = false;
  bool known = WithMenu(menu, [&](std::vector<SMenuItem>& items) {
    auto found = FindItem(items, item, flags);
    if (found == items.end()) return;
    submenu = found->submenu;
    items.erase(found);
    removed = true;
  });
  if (destroySubmenu && submenu) DestroyMenu(submenu);
  if (known && !removed) SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
  return removed;
}

// The standard system-menu items in order (0 for the separator), each with
// its text, English until the program gives its own.
struct SSystemMenuItem {
  UINT command;
  std::wstring text;
};
std::vector<SSystemMenuItem>& SystemMenuItems() {
  static std::vector<SSystemMenuItem> items = {{SC_RESTORE, L"Restore"},   {SC_MOVE, L"Move"},
                                               {SC_SIZE, L"Size"},         {SC_MINIMIZE, L"Minimize"},
                                               {SC_MAXIMIZE, L"Maximize"}, {0, L""},
                                               {SC_CLOSE, L"Close"}};
  return items;
}

void FillStandardSystemMenu(HMENU menu) {
  std::vector<SSystemMenuItem> items;
  {
    std::lock_guard guard(g_lock);
    items = SystemMenuItems();
  }
  for (const SSystemMenuItem& item : items) {
    if (item.command == 0) {
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenu(menu, MF_STRING, item.command, item.text.c_str());
    }
  }
}

// The open popup: its items and the one under the pointer or keys.
struct SPopupState {
  std::vector<SMenuItem> items;
  int hot = -1;
};

bool Choosable(const SMenuItem& item) { return !(item.state & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)); }

// The popup's picture: a light panel, the hot item in blue, separators as
// lines, disabled items darker, each item's text when the drawing layer is there.
void PresentPopup(HWND popup, const SPopupState& state) {
  RECT rect;
  GetWindowRect(popup, &rect);
  SIZE size{rect.right - rect.left, rect.bottom - rect.top};
  std::vector<uint32_t> pixels(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy), 0xFFF2F2F2);
  orva::win::IPopupTextPainter* texts = orva::win::PopupTextPainter();
  for (size_t i = 0; i < state.items.size(); ++i) {
    const SMenuItem& item = state.items[i];
    bool hot = static_cast<int>(i) == state.hot;
    uint32_t colour = hot ? 0xFF3D7BD9 : !Choosable(item) ? 0xFFE0E0E0 : 0xFFF2F2F2;
    int top = static_cast<int>(i) * orva::win::kMenuItemHeight;
    for (int y = top; y < top + orva::win::kMenuItemHeight && y < size.cy; ++y) {
      bool line = (item.state & MF_SEPARATOR) && y == top + orva::win::kMenuItemHeight / 2;
      for (int x = 0; x < size.cx; ++x) pixels[static_cast<size_t>(y) * size.cx + x] = line ? 0xFFA0A0A0 : colour;
    }
    if (texts && !(item.state & MF_SEPARATOR) && !item.text.empty()) {
      uint32_t ink = hot ? 0xFFFFFFFF : Choosable(item) ? 0xFF1E1E1E : 0xFF6D6D6D;
      RECT box{12, top, size.cx - 12, top + orva::win::kMenuItemHeight};
      texts->Draw(pixels.data(), size, box, item.text, ink);
    }
  }
  orva::win::CurrentDisplay().Present(popup, pixels.data(), size);
}

LRESULT PopupProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  return DefWindowProc(window, message, wParam, lParam);
}

void RegisterPopupClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSEX windowClass;
    windowClass.lpfnWndProc = PopupProcedure;
    windowClass.lpszClassName = orva::win::kPopupMenuClass;
    RegisterClassEx(&windowClass);
  });
}

int ItemAt(const SPopupState& state, HWND popup, LPARAM clientPoint) {
  POINT at = orva::win::UnpackScreenPoint(clientPoint);
  RECT client;
  GetClientRect(popup, &client);
  if (at.x < 0 || at.y < 0 || at.x >= client.right || at.y >= client.bottom) return -2;  // outside
  int index = at.y / orva::win::kMenuItemHeight;
  return index < static_cast<int>(state.items.size()) ? index : -1;
}

int Step(const SPopupState& state, int direction) {
  int count = static_cast<int>(state.items.size());
  for (int n = 1; n <= count; ++n) {
    int candidate = ((state.hot < 0 ? (direction > 0 ? -1 : 0) : state.hot) + direction * n + count * 2) % count;
    if (Choosable(state.items[candidate])) return candidate;
  }
  return state.hot;
}

// The popup's own loop; the chosen command, 0 when none.
UINT RunPopup(HWND popup, SPopupState& state) {
  SetCapture(popup);
  UINT chosen = 0;
  MSG msg;
  for (bool open = true; open && IsWindow(popup);) {
    if (GetMessage(&msg, nullptr, 0, 0) <= 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // the outer loop still has to hear it
      break;
    }
    if (msg.hwnd != popup) {
      bool input = (msg.message >= WM_KEYDOWN && msg.message <= WM_SYSKEYUP) ||
                   (msg.message >= WM_MOUSEMOVE && msg.message <= WM_MOUSEWHEEL) ||
                   (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDOWN);
      bool key = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
      if (!input) DispatchMessage(&msg);
      if (!key) continue;
    }
    switch (msg.message) {
      case WM_MOUSEMOVE: {
        int index = ItemAt(state, popup, msg.lParam);
        int hot = index >= 0 && Choosable(state.items[index]) ? index : -1;
        if (hot != state.hot) {
          state.hot = hot;
          PresentPopup(popup, state);
        }
        break;
      }
      case WM_LBUTTONDOWN:
        if (ItemAt(state, popup, msg.lParam) == -2) open = false;
        break;
      case WM_LBUTTONUP: {
        int index = ItemAt(state, popup, msg.lParam);
        if (index >= 0 && Choosable(state.items[index])) {
          chosen = state.items[index].id;
          open = false;
        }
        break;
      }
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        if (msg.wParam == 0x1B) {
          open = false;
        } else if (msg.wParam == 0x26 || msg.wParam == 0x28) {
          state.hot = Step(state, msg.wParam == 0x28 ? 1 : -1);
          PresentPopup(popup, state);
        } else if (msg.wParam == 0x0D && state.hot >= 0) {
          chosen = state.items[state.hot].id;
          open = false;
        }
        break;
      default:
        DispatchMessage(&msg);
        break;
    }
  }
  if (GetCapture() == popup) ReleaseCapture();
  return chosen;
}

}  // namespace

HMENU CreateMenu() { return NewMenu(); }

HMENU CreatePopupMenu() { return NewMenu(); }

BOOL DestroyMenu(HMENU menu) {
  std::vector<HMENU> submenus;
  {
    std::lock_guard guard(g_lock);
    auto found = g_menus.find(menu);
    if (found == g_menus.end()) {
      SetLastError(ERROR_INVALID_MENU_HANDLE);
      return FALSE;
    }
    for (const SMenuItem& item : found->second.items) {
      if (item.submenu) submenus.push_back(item.submenu);
    }
    g_menus.erase(found);
  }
  for (HMENU submenu : submenus) DestroyMenu(submenu);
  return TRUE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, const wchar_t* text) {
  SMenuItem item;
  item.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR);
  if (flags & MF_POPUP) {
    item.submenu = reinterpret_cast<HMENU>(idOrSubmenu);
  } else {
    item.id = static_cast<UINT>(idOrSubmenu);
  }
  item.text = text && !(flags & MF_SEPARATOR) ? text : L"";
  return WithMenu(menu, [&](std::vector<SMenuItem>& items) { items.push_back(item); }) ? TRUE : FALSE;
}

int GetMenuItemCount(HMENU menu) {
  int count = -1;
  WithMenu(menu, [&](std::vector<SMenuItem>& items) { count = static_cast<int>(items.size()); });
  return count;
}

UINT GetMenuItemID(HMENU menu, int position) {
  UINT id = static_cast<UINT>(-1);
  WithMenu(menu, [&](std::vector<SMenuItem>& items) {
    if (position >= 0 && position < static_cast<int>(items.size()) && !items[position].submenu) id = items[position].id;
  });
  return id;
}

int GetMenuString(HMENU menu, UINT item, wchar_t* buffer, int capacity, UINT flags) {
  std::wstring text;
  WithMenu(menu, [&](std::vector<SMenuItem>& items) {
    auto found = FindItem(items, item, flags);
    if (found != items.end()) text = found->text;
  });
  if (!buffer || capacity <= 0) return static_cast<int>(text.size());
  int count = std::min(static_cast<int>(text.size()), capacity - 1);
  std::copy_n(text.begin(), count, buffer);
  buffer[count] = L'\0';
  return count;
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) { return Remove(menu, item, flags, true) ? TRUE : FALSE; }

BOOL RemoveMenu(HMENU menu, UINT item, UINT flags) { return Remove(menu, item, flags, false) ? TRUE : FALSE; }

DWORD EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  DWORD previous = static_cast<DWORD>(-1);
  WithMenu(menu, [&](std::vector<SMenuItem>& items) {
    auto found = FindItem(items, item, flags);
    if (found == items.end()) return;
    previous = found->state & (MF_GRAYED | MF_DISABLED);
    found->state = (found->state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  });
  return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  UINT state = static_cast<UINT>(-1);
  WithMenu(menu, [&](std::vector<SMenuItem>& items) {
    auto found = FindItem(items, item, flags);
    if (found != items.end()) state = found->state | (found->submenu ? MF_POPUP : 0);
  });
  return state;
}

HMENU GetMenu(HWND window) {
  std::optional<SWindowRecord> record = orva::win::ChangeableWindow(window);
  return record ? static_cast<HMENU>(record->menu) : nullptr;
}

BOOL SetMenu(HWND window, HMENU menu) {
  if (!orva::win::ChangeableWindow(window)) return FALSE;
  CWindowTable::Instance().Update(window, [&](SWindowRecord& record) { record.menu = menu; });
  return TRUE;
}

void orva::win::SetSystemMenuText(UINT command, const std::wstring& text) {
  std::lock_guard guard(g_lock);
  for (SSystemMenuItem& item : SystemMenuItems()) {
    if (item.command == command && command != 0) item.text = text;
  }
}

HMENU GetSystemMenu(HWND window, BOOL revert) {
  std::optional<SWindowRecord> record = orva::win::ChangeableWindow(window);
  if (!record) return nullptr;
  HMENU menu = static_cast<HMENU>(record->systemMenu);
  if (revert) {
    if (menu) DestroyMenu(menu);
    CWindowTable::Instance().Update(window, [](SWindowRecord& r) { r.systemMenu = nullptr; });
    return nullptr;
  }
  if (!menu) {
    menu = CreatePopupMenu();
    FillStandardSystemMenu(menu);
    CWindowTable::Instance().Update(window, [&](SWindowRecord& r) { r.systemMenu = menu; });
  }
  return menu;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  SPopupState state;
  if (!WithMenu(menu, [&](std::vector<SMenuItem>& items) { state.items = items; })) return FALSE;
  if (owner && !CWindowTable::Instance().Contains(owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  RegisterPopupClass();
  int height = std::max<int>(1, static_cast<int>(state.items.size())) * orva::win::kMenuItemHeight;
  HWND popup = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, orva::win::kPopupMenuClass, L"", WS_POPUP, x, y, 200,
                              height, owner, nullptr, nullptr, nullptr);
  if (!popup) return FALSE;
  ShowWindow(popup, SW_SHOWNOACTIVATE);
  PresentPopup(popup, state);
  UINT chosen = RunPopup(popup, state);
  DestroyWindow(popup);
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen && owner && !(flags & TPM_NONOTIFY)) PostMessage(owner, WM_COMMAND, chosen, 0);
  return chosen ? TRUE : FALSE;
}
