// The help menu: the small drop-down the main frame opens from its caption's
// logo, with six entries. The update entry asks the frame (message 2026 with
// 2) to lay its update window over itself; the others open their page as a
// pop-up laid over the whole frame, not modal: the version log, feedback,
// the options, the about window and the contact window. The menu closes when
// it loses the keyboard focus, handing the focus back to the frame, and
// deletes itself after its last message, so each opening makes a new menu.
// UI thread only.
#pragma once

#include "platform/dui/window_impl_base.h"

// The message the update entry posts to the frame, with kShowUpdateWindow.
inline constexpr UINT kFrameUpdateMessage = 2026;
inline constexpr WPARAM kShowUpdateWindow = 2;

class CAboutMenu : public DuiLib::WindowImplBase {
 public:
  // Made by the frame's command: "MenuWnd", visible and top-most, owned by `frame`; null when it could not be made.
  static CAboutMenu* Open(HWND frame);
  // Puts the menu's top-left corner at (x, y) on the screen without resizing or activating it, keeps the owner and
  // shows the new-version mark "new_Version" only when an update is ready.
  void ShowAt(HWND owner, int x, int y, bool hasNewVersion);

  // One entry's controls and pictures.
  struct SEntry;

 protected:
  const wchar_t* GetWindowClassName() const override { return L"AboutMenu"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"AboutMenu\\menu.xml"; }
  void OnFinalMessage(HWND window) override;
  LRESULT OnKillFocus(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  void SetEntryLook(const SEntry& entry, bool hover);
  void OpenEntry(const SEntry& entry);

  HWND m_owner = nullptr;
  bool m_hasNewVersion = false;
  DuiLib::CControlUI* m_newVersion = nullptr;
};

// Lays a page made over `owner` (the frame) as the help menu's pages lie: the frame's rectangle with its top kept on
// the screen, 6 pixels in from the left when the frame is maximised and 3 when not, 6 narrower and 3 shorter.
void PlaceOverFrame(HWND page, HWND owner);
