// The side panel's small pop-up menu: the list bar opens it on a local
// category ("import", "clear up"), the group explorer on a card (rename,
// upload to the cloud drive, download to local, delete, edit exercises).
// The menu does no work itself: a chosen entry fires its event on the event
// bus for the list bar or the explorer, and the menu hides.
//
// Each opener creates its window once (Create, owner the main window, name
// "MenuUI") and reuses it: for every opening it sets the anchor, kind and
// index, hides all entries, shows the ones it wants, places the menu and
// shows it. A line separates each shown entry from the shown ones above it.
// The menu opens at the anchor and flips to its left or above it where it
// would reach the edge of the anchor's monitor. Losing the focus hides it.
//
// User-interface thread only.
#pragma once

#include <array>

#include "platform/dui/window_impl_base.h"

class CMenuUI : public DuiLib::WindowImplBase {
 public:
  static constexpr int kWidth = 140;

  // The anchor in screen coordinates; without one the menu opens at the cursor.
  void SetPosition(POINT anchor) {
    m_anchor = anchor;
    m_positionGiven = true;
  }
  void UsePointerPosition() { m_positionGiven = false; }
  void SetKind(int kind) { m_kind = kind; }
  void SetIndex(int index) { m_index = index; }
  // Whether the card the menu acts on is a cloud card: the card entries' events say so in their second argument.
  void SetCloud(bool cloud) { m_cloud = cloud; }
  int Kind() const { return m_kind; }
  int Index() const { return m_index; }

  void HideAllEntries();
  // Shows the entry of that name ("menu_import" ...) and updates the separators.
  void ShowEntry(const wchar_t* name);
  void ShowRenameEntry() { ShowEntry(L"menu_rename"); }
  void ShowUploadNetdiscEntry() { ShowEntry(L"menu_upload_netdisc"); }
  void ShowDownloadLocalEntry() { ShowEntry(L"menu_download_local"); }
  void ShowDeleteEntry() { ShowEntry(L"menu_delete"); }
  void UpdateSeparators();
  // Sizes the window to its shown entries and places it by the anchor.
  void PlaceMenu();
  // The window's height for the shown entries and separators.
  int MenuHeight() const;
  // The top-left corner for a menu of that height at the anchor on that monitor.
  static POINT Origin(POINT anchor, int height, const RECT& monitor);

 protected:
  const wchar_t* GetWindowClassName() const override { return L"MenuUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"RightBar\\Menu.xml"; }
  void InitWindow() override;
  LRESULT OnKillFocus(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  struct SEntry {
    DuiLib::CControlUI* entry = nullptr;
    DuiLib::CControlUI* separator = nullptr;
  };
  void Fire(size_t entry);

  int m_kind = -1;
  int m_index = -1;
  bool m_cloud = false;
  POINT m_anchor{};
  bool m_positionGiven = false;
  std::array<SEntry, 9> m_entries{};
};
