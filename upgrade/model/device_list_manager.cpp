#include "upgrade/model/device_list_manager.h"

#include <algorithm>

#include "upgrade/model/data_view_map.h"
#include "upgrade/package/upgrade_package_info.h"

DeviceListManager* DeviceListManager::GetInstance() {
  static auto* list = new DeviceListManager();  // lives until the process ends
  return list;
}

DeviceItemData* DeviceListManager::GetDeviceItem(std::string id) {
  if (id.empty()) {
    return nullptr;
  }
  auto found = devices.find(id);
  if (found != devices.end()) {
    return found->second.get();
  }
  if (devices.size() >= kMaxDevices) {
    return nullptr;
  }
  auto item = std::make_unique<DeviceItemData>(id);
  item->owner = this;
  return devices.emplace(id, std::move(item)).first->second.get();
}

DeviceItemData* DeviceListManager::FindDeviceItem(const std::string& id) const {
  auto found = devices.find(id);
  return found != devices.end() ? found->second.get() : nullptr;
}

int DeviceListManager::CountByState(int mask) const {
  return static_cast<int>(std::ranges::count_if(devices, [mask](const auto& entry) { return entry.second->state & mask; }));
}

void DeviceListManager::CollectByState(int mask, std::set<DeviceItemData*>& items) const {
  for (const auto& [id, item] : devices) {
    if (item->state & mask) {
      items.insert(item.get());
    }
  }
}

int DeviceListManager::GetAverageProgress() const {
  int sum = 0;
  int count = 0;
  for (const auto& [id, item] : devices) {
    if (item->state == kStateReceiving && item->progress >= 0 && item->progress <= 99) {
      sum += item->progress;
      ++count;
    }
  }
  return count > 0 ? sum / count : 0;
}

int DeviceListManager::GetRemainingSeconds() const {
  int slowest = 100;
  for (const auto& [id, item] : devices) {
    if (item->state == kStateReceiving) {
      slowest = std::min(slowest, item->progress);
    }
  }
  if (package == nullptr) {
    return 0;
  }
  double seconds = static_cast<double>(package->size) * (100 - slowest) / 100.0 * 2.0 * 9.5367431640625e-07;
  return static_cast<int>(seconds);
}

void DeviceListManager::RefreshAllItems() {
  for (const auto& [id, item] : devices) {
    if (IRefreshView* view = DataViewMap::GetInstance()->Find(item.get())) {
      item->NotifyChange(view);
    }
  }
}

void DeviceListManager::NotifyChange(IRefreshView* view) {
  if (view == nullptr) {
    view = DataViewMap::GetInstance()->Find(this);
  }
  if (view != nullptr) {
    view->Refresh(this);
  }
}
