// The row behaviour shared by plain and container list rows, over whichever
// control the row is: index, owner, selection, the mouse, state colours.
#pragma once

#include "platform/dui/list_row_state.h"
#include "platform/dui/render_engine.h"

namespace DuiLib {

template <class Base>
class CListRow : public Base, public IListItemUI {
 public:
  int GetIndex() const override { return m_row.index; }
  void SetIndex(int index) override { m_row.index = index; }
  IListOwnerUI* GetOwner() override { return m_row.owner; }
  void SetOwner(IListOwnerUI* owner) override { m_row.owner = owner; }
  bool IsSelected() const override { return m_row.selected; }
  bool IsHot() const { return m_row.hot; }
  bool Select(bool select = true) override {
    if (!this->IsEnabled() && select) return false;
    m_row.selected = select;
    this->Invalidate();
    return true;
  }
  void* GetInterface(const wchar_t* name) override {
    if (std::wstring_view(name) == L"ListItem") return static_cast<IListItemUI*>(this);
    return Base::GetInterface(name);
  }
  void DoEvent(TEventUI& event) override {
    if (!m_row.HandleEvent(*this, event)) Base::DoEvent(event);
  }
  void PaintBkColor(HDC hDC) override {
    DWORD color = m_row.BackgroundColor(*this);
    if (color >> 24) {
      CRenderEngine::DrawColor(hDC, this->GetPos(), color);
    } else {
      Base::PaintBkColor(hDC);
    }
  }
  void PaintBkImage(HDC hDC) override {
    const TListInfoUI* info = m_row.owner ? m_row.owner->GetListInfo() : nullptr;
    if (m_row.hot && this->IsEnabled() && !m_row.selected && info && !info->sHotImage.IsEmpty()) {
      this->DrawImage(hDC, info->sHotImage);
    } else {
      Base::PaintBkImage(hDC);
    }
  }

 protected:
  CListRowState m_row;
};

}  // namespace DuiLib
