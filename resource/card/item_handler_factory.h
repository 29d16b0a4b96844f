// Where the card factories get a handler for a recipe's class name
// ("CCloudCourseHandler" ...). The resource handlers install the factory that
// makes the real ones; until they exist the shell installs one that makes
// record-only handlers. Without any, cards are built without a handler and
// ignore what the teacher does with them.
#pragma once

#include "app/services/service_slot.h"
#include "resource/card/item_handler.h"

class IItemHandlerFactory {
 public:
  virtual ~IItemHandlerFactory() = default;
  // A new handler, owned by the cards that will hold it; null for a name it does not make.
  virtual IItemHandler* CreateHandler(const wchar_t* className) = 0;
};

namespace item_handler_factory {

struct SNone : IItemHandlerFactory {
  IItemHandler* CreateHandler(const wchar_t*) override { return nullptr; }
};

}  // namespace item_handler_factory

using ItemHandlerFactorySlot = TServiceSlot<IItemHandlerFactory, item_handler_factory::SNone>;
