// The root of the new-style cards: a container that builds its component
// chain into itself when it is initialised, fixes its height at the chain's,
// and holds the item handler that gives it its behaviour. The handler is
// shared with the other cards of the same resource and is not owned; the
// chain is. UI thread only.
#pragma once

#include "resource/card/component.h"
#include "resource/card/item_handler.h"

class CStyleItemUI : public DuiLib::CContainerUI, public IHandlerVisitor, public IControlDelegate {
 public:
  explicit CStyleItemUI(ComponentPtr chain);
  ~CStyleItemUI() override;

  const wchar_t* GetClass() const override { return L"StyleItemUI"; }
  void DoInit() override;

  IItemHandler* GetHandler() const override { return m_handler; }
  void SetHandler(IItemHandler* handler) override;

  bool HandleNotify(DuiLib::TNotifyUI&) override { return true; }
  bool HandleEvent(DuiLib::TEventUI&) override { return true; }

  const IComponent* Chain() const { return m_chain.get(); }

 protected:
  // Runs after DoInit, from the card's OnInit: the handler learns of the card.
  virtual void OnCardInit();

 private:
  bool OnInitFired(void*);

  ComponentPtr m_chain;
  IItemHandler* m_handler = nullptr;
};
