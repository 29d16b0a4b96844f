#include "upgrade/model/device_item_data.h"

void DeviceItemData::NotifyChange(IRefreshView* view) {
  if (auto* itemView = dynamic_cast<IRefreshItemView*>(view)) {
    itemView->RefreshItem(this);
  }
}
