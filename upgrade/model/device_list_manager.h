// The devices of the run, by id, with the package in use and the run's phase
// (1 ready, 2 running, 32 ended). Rows are made on a device's first report
// and never removed; the dispatcher writes them, the views read them. The
// list holds at most kMaxDevices rows, so that a flood of made-up ids cannot
// grow it without bound. Process-wide; UI thread only.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "upgrade/model/device_item_data.h"

struct UpgradePackageInfo;

enum UpgradePhase : int32_t {
  kPhaseReady = 1,
  kPhaseRunning = 2,
  kPhaseEnded = 32,
};

class DeviceListManager : public INotifyChange, public IData {
 public:
  static constexpr size_t kMaxDevices = 256;

  static DeviceListManager* GetInstance();

  // The row of the id, made when new; null for an empty id or a full list.
  DeviceItemData* GetDeviceItem(std::string id);
  DeviceItemData* FindDeviceItem(const std::string& id) const;
  int CountByState(int mask) const;
  void CollectByState(int mask, std::set<DeviceItemData*>& items) const;
  int GetAverageProgress() const;
  int GetRemainingSeconds() const;
  void RefreshAllItems();
  // Refreshes the given view, or the view bound to the list when null.
  void NotifyChange(IRefreshView* view) override;
  int Total() const { return static_cast<int>(devices.size()); }

  std::map<std::string, std::unique_ptr<DeviceItemData>> devices;
  UpgradePackageInfo* package = nullptr;
  int32_t phase = kPhaseReady;
};
