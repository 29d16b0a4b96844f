// The click routing every list-bar control shares: its own notifications of
// a click or right click become OnItemClick / OnItemRClick, and a control
// keeps at most one listener of each. Buttons and panels route "click" and
// "rclick" and fire their click listener themselves; rows route "itemclick"
// and "itemrclick" and leave firing to the source rows.
#pragma once

#include <string_view>

#include "platform/dui/control_ui.h"
#include "platform/dui/ui_defs.h"
#include "resource/listbar/bar/list_bar_interfaces.h"
#include "resource/listbar/bar/list_item_component.h"

template <class Base, bool kRow>
class TListBarNotifier : public Base, public IListBarNotify, public CListItemComponent {
 public:
  void OnItemClick(DuiLib::TNotifyUI& msg) override {
    if (!kRow) FireClick(msg);
  }
  void OnItemRClick(DuiLib::TNotifyUI&) override {}
  bool OnNotify(void* param) override {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    const std::wstring_view type = msg->sType.Str();
    if (type == (kRow ? L"itemclick" : L"click")) {
      OnItemClick(*msg);
    } else if (type == (kRow ? L"itemrclick" : L"rclick")) {
      OnItemRClick(*msg);
    }
    return true;
  }
  void SetClickListener(const DuiLib::CDelegate& listener) override {
    m_clickListeners.Clear();
    m_clickListeners += listener;
  }
  void SetRClickListener(const DuiLib::CDelegate& listener) override {
    m_rclickListeners.Clear();
    m_rclickListeners += listener;
  }
  void DoInit() override {
    Base::DoInit();
    Base::OnNotify += DuiLib::CDelegate(this, [this](void* msg) { return OnNotify(msg); });
    name = this->GetUserData().Str();
  }

 protected:
  void FireClick(DuiLib::TNotifyUI& msg) {
    if (!m_clickListeners.IsEmpty()) m_clickListeners(&msg);
  }
  void FireRClick(DuiLib::TNotifyUI& msg) {
    if (!m_rclickListeners.IsEmpty()) m_rclickListeners(&msg);
  }
};
