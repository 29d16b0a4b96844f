// The small pop-up menu of a card of the teacher's cloud drive. The card's
// handler opens it at the cursor and fills it; choosing an entry sends the
// entry's command back to the card as an asynchronous "menuclick", which the
// card hands to its handler. It closes on a choice or when it loses the
// focus, and deletes itself when its window goes.
//
// At most one menu is open (g_pOpenItemMenu). It never owns its card: a card
// that goes while it is the open menu's holder takes itself out of the menu
// first, so a later choice only closes the menu. UI thread only.
#pragma once

#include "platform/dui/list_ui.h"
#include "platform/dui/window_impl_base.h"

class CStyleItemUI;

class IHolderVisitor {
 public:
  virtual ~IHolderVisitor() = default;
  virtual CStyleItemUI* GetHolder() const = 0;
  virtual void SetHolder(CStyleItemUI* holder) = 0;
};

class CItemMenuUI : public DuiLib::WindowImplBase, public IHolderVisitor {
 public:
  CStyleItemUI* GetHolder() const override { return m_holder; }
  void SetHolder(CStyleItemUI* holder) override { m_holder = holder; }

  // Creates the pop-up at the cursor once, owned by the main window.
  void Create();
  void AddItem(const wchar_t* text, int command);
  void AddSplitter();
  void PlaceOnMonitor();
  int MenuHeight() const { return m_menuHeight; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"ItemMenu"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Item\\ItemMenuWindow.xml"; }
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT OnKillFocus(UINT, WPARAM, LPARAM, BOOL& handled) override;
  void OnFinalMessage(HWND window) override;

 private:
  void Append(DuiLib::CControlUI* entry);

  CStyleItemUI* m_holder = nullptr;
  POINT m_cursor{};
  int m_menuHeight = 0;
  DuiLib::CListUI* m_list = nullptr;
};

extern CItemMenuUI* g_pOpenItemMenu;

// The top-left corner of a menu of that size opened at the cursor: to the
// left of it when it would pass the monitor's right edge, above it when it
// would pass the bottom.
POINT ItemMenuOrigin(POINT cursor, SIZE menu, const RECT& monitor);
// A card that goes takes itself out of the open menu.
void ForgetOpenMenuHolder(const CStyleItemUI* card);
