#include "resource/preview/control/preview_holder.h"

#include "resource/handler/item_handler.h"

void CPreviewHolder::Leave(IItemHandler*& handler) {
  if (auto* holders = dynamic_cast<CItemHandler*>(handler)) holders->Remove(this);
  handler = nullptr;
}
