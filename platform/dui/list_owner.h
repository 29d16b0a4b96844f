// What a list and its rows know of each other: the row side (IListItemUI:
// index, owner, selection) and the list side (IListOwnerUI: the look all
// rows share, selecting a row).
#pragma once

#include "platform/dui/dui_string.h"
#include "platform/dui/ui_defs.h"

namespace DuiLib {

struct TListInfoUI {
  int nFont = -1;
  UINT uTextStyle = 0x0004 | 0x0020;  // vertically centred, single line
  RECT rcTextPadding{4, 0, 4, 0};
  DWORD dwTextColor = 0;
  DWORD dwBkColor = 0;
  DWORD dwSelectedTextColor = 0;
  DWORD dwSelectedBkColor = 0xFFC1E3FF;
  DWORD dwHotTextColor = 0;
  DWORD dwHotBkColor = 0xFFE9F5FF;
  DWORD dwDisabledTextColor = 0xFFCCCCCC;
  DWORD dwDisabledBkColor = 0;
  bool bShowHtml = false;
  CDuiString sHotImage;  // drawn over a hot row's background when set
};

class IListOwnerUI {
 public:
  virtual ~IListOwnerUI() = default;
  virtual TListInfoUI* GetListInfo() = 0;
  virtual int GetCurSel() const = 0;
  virtual bool SelectItem(int index, bool takeFocus = false) = 0;
  virtual void DoEvent(TEventUI& event) = 0;
};

class IListItemUI {
 public:
  virtual ~IListItemUI() = default;
  virtual int GetIndex() const = 0;
  virtual void SetIndex(int index) = 0;
  virtual IListOwnerUI* GetOwner() = 0;
  virtual void SetOwner(IListOwnerUI* owner) = 0;
  virtual bool IsSelected() const = 0;
  virtual bool Select(bool select = true) = 0;
};

}  // namespace DuiLib
