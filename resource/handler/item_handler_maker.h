// The factory the cards get their handlers from: the handlers of the kinds
// built here by the recipe's class name, and for the classes whose handlers
// are not here yet the record-only handler, which reads the card's record
// and shares itself like any handler but acts on nothing.
#pragma once

#include "resource/card/item_handler_factory.h"

class CItemHandlerMaker : public IItemHandlerFactory {
 public:
  IItemHandler* CreateHandler(const wchar_t* className) override;
};
