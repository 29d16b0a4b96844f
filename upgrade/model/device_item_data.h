// One classroom device's row: its address and versions, its state (one of the
// single-bit values below), transfer progress, last message and error. Written
// by the dispatcher from the device's reports, read by its row view; UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "upgrade/model/data_interfaces.h"

class DeviceListManager;

enum DeviceState : int32_t {
  kStateWaiting = 1,
  kStateReceiving = 2,
  kStateReceived = 4,
  kStateUpgrading = 8,
  kStateSucceeded = 16,
  kStateFailed = 32,
};
inline constexpr int32_t kMaskDispatchCandidates = 35;
inline constexpr int32_t kMaskInProgress = 14;

enum UpgradeErrorCode : int32_t {
  kErrorReceiveFailed = 1000,
  kErrorReceiveNoDiskSpace = 1001,
  kErrorInstallFailed = 2000,
  kErrorInstallNoDiskSpace = 2001,
  kErrorNotStandard = 2002,
  kErrorCancelled = 2003,
};

class DeviceItemData : public INotifyChange, public IData {
 public:
  explicit DeviceItemData(std::string id) : deviceId(std::move(id)) {}

  std::string GetIp() const { return ip; }
  std::string GetStudentVersion() const { return studentVersion; }
  std::string GetDeviceId() const { return deviceId; }
  // Refreshes the given row view from this row; a null view does nothing.
  void NotifyChange(IRefreshView* view) override;

  std::string ip;
  std::string studentVersion;
  int32_t state = kStateWaiting;
  int32_t progress = 0;
  std::string message;
  const std::string deviceId;
  bool online = true;
  int32_t errorCode = 0;
  DeviceListManager* owner = nullptr;
};
