// A new-style card is given a chain of components rather than one skin: each
// component adds one layer of controls (the text rows, the thumbnail frame,
// the loading mask, the badges, the progress bar, the toolbar) when the card
// initialises and then lets the component inside it add its own. The chain
// also answers the card's option-group name, its height and its styleable.
//
// Every component owns its inner one and the card owns the outermost. After
// Build the controls belong to the card's control tree; the components keep
// none, and the card finds its controls by name. UI thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/dui/container_ui.h"
#include "platform/dui/paint_manager_ui.h"

class IResourceStyleable;

// Where the controls of a card send what happens to them.
class IControlDelegate {
 public:
  virtual ~IControlDelegate() = default;
  virtual bool HandleNotify(DuiLib::TNotifyUI& notify) = 0;
  virtual bool HandleEvent(DuiLib::TEventUI& event) = 0;
};

class IComponent {
 public:
  virtual ~IComponent() = default;
  virtual void Build(DuiLib::CContainerUI* container, IControlDelegate* delegate) = 0;
  virtual std::wstring GetName() const = 0;
  virtual int GetHeight() const = 0;
  virtual const IResourceStyleable* GetStyleable() const = 0;
};

using ComponentPtr = std::unique_ptr<IComponent>;

// The control's notifications, or its raw events, go to the card.
void SendNotifiesTo(DuiLib::CControlUI* control, IControlDelegate* delegate);
void SendEventsTo(DuiLib::CControlUI* control, IControlDelegate* delegate);
