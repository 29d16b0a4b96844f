// What the search page's three pop-ups share: a tool window owned by the
// explorer, made from its skin, with the two events its owner listens to (the
// window lost the focus; an entry was chosen, fired with the entry's notice)
// and the hover look of its rows. The owner places, fills and shows it. UI
// thread only.
#pragma once

#include "platform/dui/container_ui.h"
#include "platform/dui/delegate.h"
#include "platform/dui/window_impl_base.h"

class CSearchPopupDlg : public DuiLib::WindowImplBase {
 public:
  DuiLib::CEventSource focusLost;
  // Fired with the choice's notice (TNotifyUI*).
  DuiLib::CEventSource entryChosen;

  // Resizes the window without moving, activating or raising it.
  void Resize(int width, int height);

  struct SRowLook {
    const wchar_t* background;
    DWORD textColour;
    bool deleteShown;
  };

 protected:
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  LRESULT OnKillFocus(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  static bool Named(const DuiLib::TNotifyUI& msg, const wchar_t* name);
  static void Trace(const DuiLib::TNotifyUI& msg);
  void ShowRowLook(DuiLib::CControlUI& row, const SRowLook& look, const wchar_t* const* labels, int labelCount);
  // A row from the template, its markup kept after the first; null when none can be made.
  DuiLib::CContainerUI* BuildRow(const wchar_t* skin);

  static constexpr SRowLook kHotLook{L"file='AboutMenu\\bk_item_hot.png' corner='10,10,10,10'", 0xFFFFFFFD, true};

 private:
  DuiLib::CDialogBuilder m_rowBuilder;
};
