// A control that owns children and places them: inset, child padding, float
// children at their `pos`, and a vertical scroll offset when "vscrollbar" is
// on and the children need more height than there is. A change of the offset
// is told as "scroll", sent by the scroll bar (by the container without one).
// A horizontal layout with "hscrollbar" on scrolls the same way along its
// width, by a position its owner sets (no bar is drawn). The layouts override
// how the non-float children share the space.
#pragma once

#include <memory>
#include <vector>

#include "platform/dui/control_ui.h"
#include "platform/dui/scroll_bar_ui.h"

namespace DuiLib {

class CContainerUI : public CControlUI {
 public:
  ~CContainerUI() override;
  const wchar_t* GetClass() const override { return L"ContainerUI"; }
  void* GetInterface(const wchar_t* name) override;

  CControlUI* GetItemAt(int index) const;
  int GetItemIndex(CControlUI* control) const;
  int GetCount() const { return static_cast<int>(m_items.size()); }
  virtual bool Add(CControlUI* control);
  virtual bool AddAt(CControlUI* control, int index);
  // Removes and deletes the child.
  virtual bool Remove(CControlUI* control);
  virtual bool RemoveAt(int index);
  virtual void RemoveAll();
  CControlUI* FindSubControl(const wchar_t* name);

  RECT GetInset() const { return m_rcInset; }
  void SetInset(RECT inset);
  int GetChildPadding() const { return m_iChildPadding; }
  void SetChildPadding(int padding);

  SIZE GetScrollPos() const { return {m_scrollX, m_scrollY}; }
  SIZE GetScrollRange() const { return {m_scrollRangeX, m_scrollRange}; }
  void SetScrollPos(SIZE pos);
  void EnableScrollBar(bool vertical);
  bool IsMouseChildEnabled() const { return m_bMouseChildEnabled; }
  void SetMouseChildEnabled(bool enabled = true) { m_bMouseChildEnabled = enabled; }
  // Null unless "vscrollbar" is on.
  CScrollBarUI* GetVerticalScrollBar() const { return m_pVerticalScrollBar.get(); }
  void ScrollToTop() { SetScrollPos({0, 0}); }
  // One wheel notch of the event; false when there is nothing to scroll.
  bool ScrollByWheel(const TEventUI& event);
  const std::vector<CControlUI*>& Items() const { return m_items; }

  void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init = true) override;
  void SetInternVisible(bool visible = true) override;
  void SetVisible(bool visible = true) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void SetPos(RECT rc, bool needInvalidate = true) override;
  // The children and the scroll bar move with it, laid out as they were.
  void MoveTo(RECT rc) override;
  void DoPaint(HDC hDC, const RECT& rcPaint) override;
  void DoEvent(TEventUI& event) override;
  CControlUI* FindControl(FINDCONTROLPROC proc, void* data, UINT flags) override;

 protected:
  // Float children are placed by the container, whatever the layout.
  void PlaceFloat(CControlUI* child);
  // Paints the children inside clip in their order; each painted child with a post-paint handler is noted.
  virtual void PaintChildren(HDC hDC, const RECT& clip, std::vector<CControlUI*>& painted);
  void PaintChild(HDC hDC, CControlUI* item, const RECT& clip, std::vector<CControlUI*>& painted);
  // Once the content height is known: the scroll range, the offset kept within it, and the children moved
  // up by what of the offset the layout did not place them at already (`laidOutAt`).
  void ApplyScroll(const RECT& inner, LONG contentHeight, LONG laidOutAt = 0);
  // The same across: children moved left by the horizontal offset.
  void ApplyHorizontalScroll(const RECT& inner, LONG contentWidth, LONG laidOutAt = 0);

  std::vector<CControlUI*> m_items;
  RECT m_rcInset{};
  int m_iChildPadding = 0;
  bool m_bMouseChildEnabled = true;
  bool m_bScrollVertical = false;
  std::unique_ptr<CScrollBarUI> m_pVerticalScrollBar;
  LONG m_scrollY = 0;
  LONG m_scrollRange = 0;
  bool m_bScrollHorizontal = false;
  LONG m_scrollX = 0;
  LONG m_scrollRangeX = 0;
};

}  // namespace DuiLib
