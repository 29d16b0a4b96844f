// Menus: a handle table of item lists (command id, text, state, submenu), a
// window's menu and its system menu, and TrackPopupMenu, which shows a menu as
// a popup window of class "#32768" at a screen point and runs its own loop
// until an item is clicked (or chosen with the arrow keys and Return), the
// user clicks elsewhere or presses Escape. The popup holds the capture while
// it is open.
//
// A window's system menu is made on first use with Restore, Move, Size,
// Minimize, Maximize, a separator and Close (texts the program may give in its
// language); DefWindowProc shows it for a
// right click on the caption and turns the choice into WM_SYSCOMMAND.
#pragma once

#include <string>

#include "platform/win/window.h"

inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_BYPOSITION = 0x0400;

inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, const wchar_t* text);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
int GetMenuString(HMENU menu, UINT item, wchar_t* buffer, int capacity, UINT flags);
// Removes the item; DeleteMenu also destroys its submenu.
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);
// The item's previous state (MF_GRAYED, MF_DISABLED bits), or -1 when there is no such item.
DWORD EnableMenuItem(HMENU menu, UINT item, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
HMENU GetMenu(HWND window);
BOOL SetMenu(HWND window, HMENU menu);
// `revert` TRUE puts the standard items back and returns null, as on Windows.
HMENU GetSystemMenu(HWND window, BOOL revert);
// With TPM_RETURNCMD the chosen command (0 for none); otherwise the choice is
// posted to `owner` as WM_COMMAND and the answer says whether one was made.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* notUsed);

namespace orva::win {

// The popup menu's window class, as code looking for open menus names it.
inline constexpr const wchar_t* kPopupMenuClass = L"#32768";
// Height of one item in a shown popup menu, in pixels.
inline constexpr int kMenuItemHeight = 24;

// The text of a standard system-menu item (SC_RESTORE, SC_MOVE, SC_SIZE,
// SC_MINIMIZE, SC_MAXIMIZE or SC_CLOSE) in the program's language, for the
// system menus made from now on; until then the items are in English.
void SetSystemMenuText(UINT command, const std::wstring& text);

}  // namespace orva::win
