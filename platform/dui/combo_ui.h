// A box showing the selected row of its list, or its own text while no row
// is selected (SelectItem(-1) clears the selection); pressing it sends
// "dropdown" and opens the rows in a drop-down window below it, where a click
// selects a row ("itemselect", new index in wParam, old in lParam) and closes
// the drop-down. The box draws its normal, hot (mouse over) or pushed (open)
// image, and an arrow image, when set, at its right end; the rows share the
// item padding, colours and hot image; the drop-down's column takes "dropbox"
// and the scroll-bar attributes. The combo owns its rows; the drop-down only
// borrows them while open.
#pragma once

#include <memory>

#include "platform/dui/container_ui.h"
#include "platform/dui/list_owner.h"

namespace DuiLib {

class CComboDropWnd;

class CComboUI : public CContainerUI, public IListOwnerUI {
 public:
  CComboUI();
  ~CComboUI() override;
  const wchar_t* GetClass() const override { return L"ComboUI"; }
  void* GetInterface(const wchar_t* name) override;

  bool AddAt(CControlUI* control, int index) override;
  bool RemoveAt(int index) override;
  void RemoveAll() override;

  TListInfoUI* GetListInfo() override { return &m_ListInfo; }
  int GetCurSel() const override { return m_iCurSel; }
  bool SelectItem(int index, bool takeFocus = false) override;
  void DoEvent(TEventUI& event) override;
  CDuiString GetText() const override;

  bool Activate() override;
  bool IsDropped() const { return m_drop != nullptr; }
  HWND GetDropWindow() const;
  void CloseDrop();
  int GetDropHeight() const { return m_nDropHeight; }
  // Attributes ("bordercolor", "inset" ...) given to the drop-down's column each time it opens.
  void SetDropBoxAttributeList(const wchar_t* list) { m_sDropBoxAttributes = list ? list : L""; }
  const CDuiString& GetDropBoxAttributeList() const { return m_sDropBoxAttributes; }
  // Whether the drop-down's rows scroll, and the attributes of their scroll bar.
  bool HasDropScrollBar() const { return m_bDropScrollBar; }
  const CDuiString& GetScrollBarStyle() const { return m_sScrollBarStyle; }
  // The box's own text font; -1 (the default) draws it in the rows' font.
  void SetFont(int font);
  int GetFont() const { return m_iFont; }
  // The box's own text colour; 0 (the default) draws it in the rows' text colour.
  void SetTextColor(DWORD color);
  DWORD GetTextColor() const { return m_dwTextColor; }
  void SetTextPadding(RECT padding);
  RECT GetTextPadding() const { return m_rcTextPadding; }
  // An image file drawn at its own size at the right end of the box, centred in its height.
  void SetArrowImage(const wchar_t* file) { m_sArrowImage = file ? file : L""; Invalidate(); }
  const CDuiString& GetArrowImage() const { return m_sArrowImage; }

  void SetNormalImage(const wchar_t* image) { SetStateImage(m_sNormalImage, image); }
  void SetHotImage(const wchar_t* image) { SetStateImage(m_sHotImage, image); }
  void SetPushedImage(const wchar_t* image) { SetStateImage(m_sPushedImage, image); }
  const CDuiString& GetNormalImage() const { return m_sNormalImage; }
  const CDuiString& GetHotImage() const { return m_sHotImage; }
  const CDuiString& GetPushedImage() const { return m_sPushedImage; }
  // The image the box draws now: pushed while open, hot under the mouse, else normal.
  const CDuiString& CurrentStateImage() const;

  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void PaintStatusImage(HDC hDC) override;
  void DoInit() override;
  void SetPos(RECT rc, bool needInvalidate = true) override;
  // Its items live in the drop list: moving the box leaves them where the list put them.
  void MoveTo(RECT rc) override { CControlUI::MoveTo(rc); }
  void DoPaint(HDC hDC, const RECT& rcPaint) override;
  CControlUI* FindControl(FINDCONTROLPROC proc, void* data, UINT flags) override;
  // The rows, for the drop-down to borrow.
  const std::vector<CControlUI*>& Rows() const { return m_items; }

 private:
  void PaintArrow(HDC hDC);

  TListInfoUI m_ListInfo;
  int m_iCurSel = -1;
  int m_iInitSel = -1;
  int m_nDropHeight = 150;
  RECT m_rcTextPadding{4, 0, 4, 0};
  int m_iFont = -1;
  CDuiString m_sDropBoxAttributes;
  CDuiString m_sArrowImage;
  CComboDropWnd* m_drop = nullptr;
  CDuiString m_sNormalImage;
  CDuiString m_sHotImage;
  CDuiString m_sPushedImage;
  bool m_hot = false;
  DWORD m_dwTextColor = 0;

  bool m_bDropScrollBar = false;
  CDuiString m_sScrollBarStyle;

  void SetStateImage(CDuiString& slot, const wchar_t* image);
};

}  // namespace DuiLib
