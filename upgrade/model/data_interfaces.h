// The small observer scheme of the device list: a data object asks its view
// (the one given, or the one bound to it in DataViewMap) to refresh from it.
#pragma once

class DeviceItemData;

class IData {
 public:
  virtual ~IData() = default;
};

class IRefreshView {
 public:
  virtual ~IRefreshView() = default;
  virtual void Refresh(IData* data) = 0;
};

class IRefreshItemView : public IRefreshView {
 public:
  virtual void RefreshItem(DeviceItemData* item) = 0;
};

class INotifyChange {
 public:
  virtual ~INotifyChange() = default;
  virtual void NotifyChange(IRefreshView* view) = 0;
};
