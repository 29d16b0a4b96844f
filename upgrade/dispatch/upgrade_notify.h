// What the dispatcher tells the upgrade window, on the window's thread.
#pragma once

class DeviceItemData;

class IUpgradeNotify {
 public:
  virtual ~IUpgradeNotify() = default;
  virtual void OnNetworkChanged(bool available) = 0;
  virtual int OnDeviceChanged(DeviceItemData* item) = 0;
};
