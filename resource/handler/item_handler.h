// The root of every item handler: the cards that show it (its holders, in the
// order they came, each once), the card whose action is under way (the
// trigger), and one event source per user action, fired before the kind's own
// handling, so that other objects can follow a handler without deriving from
// it. Holders are not owned; a holder takes itself out when it goes.
// UI thread only.
#pragma once

#include <vector>

#include "platform/dui/delegate.h"
#include "resource/card/item_handler.h"
#include "resource/card/style_item_ui.h"

class CItemHandler : public IItemHandler {
 public:
  CItemHandler() = default;
  ~CItemHandler() override = default;
  CItemHandler(const CItemHandler&) = delete;
  CItemHandler& operator=(const CItemHandler&) = delete;

  void OnClick(const std::wstring& text) override;
  bool OnKeyDown(DuiLib::TEventUI& event) override;
  void OnButton(DuiLib::TNotifyUI& request) override;
  void OnMenuCommand(DuiLib::TNotifyUI& notify) override;
  void ShowMenu(const std::wstring& text) override;

  // IHolderContainer
  void Add(CStyleItemUI* holder) override;
  int IndexOf(const CStyleItemUI* holder) const override;
  // Null outside 0 .. GetCount() - 1.
  CStyleItemUI* GetAt(int index) const;
  int GetCount() const { return static_cast<int>(m_holders.size()); }
  // -1 when the holder is not held; removing the trigger clears it.
  virtual int Remove(CStyleItemUI* holder);

  // ITriggerVisitor
  CStyleItemUI* GetTrigger() const override { return m_trigger; }
  void SetTrigger(CStyleItemUI* holder) override { m_trigger = holder; }

  // The holders as their listener side, in holder order; holders without one are skipped.
  template <typename Listener>
  std::vector<Listener*> HolderSides() const {
    std::vector<Listener*> sides;
    for (CStyleItemUI* holder : m_holders) {
      if (auto* side = dynamic_cast<Listener*>(holder)) sides.push_back(side);
    }
    return sides;
  }

  DuiLib::CEventSource clickSource;
  DuiLib::CEventSource rightClickSource;
  DuiLib::CEventSource keyDownSource;
  DuiLib::CEventSource menuSource;
  DuiLib::CEventSource buttonSource;

 private:
  std::vector<CStyleItemUI*> m_holders;
  CStyleItemUI* m_trigger = nullptr;
};

// What a handler that does not take an action throws when it is asked anyway.
inline constexpr const char* kNotImplemented = "The method or operation is not implemented.";
