// The assistant's only link to the classroom: over the classroom bus it
// announces the teacher side and the package, starts and stops the transfer
// of the package, asks devices that hold it to upgrade, and turns the devices'
// reports into rows of the device list, telling the window through
// IUpgradeNotify. It pulses the STOP event when a distribution ends.
//
// A process-wide singleton, created on first use on the window's thread and
// never destroyed. Every call, bus deliveries included, runs on that thread:
// the bus runs handlers on the registering thread, and a delivery that arrives
// elsewhere anyway is refused.
#pragma once

#include <cstdint>
#include <string>

#include "platform/maker/actora/library/actora.h"
#include "platform/win/win_types.h"

class IUpgradeNotify;
struct UpgradePackageInfo;
class DeviceItemData;

class CUpgradeDispatcher : public IMsgHandler {
 public:
  static CUpgradeDispatcher* GetInstance();
  ~CUpgradeDispatcher() override;

  bool Init(IUpgradeNotify* notify, UpgradePackageInfo* package, const std::string& deviceType);
  bool doDispatch();
  bool doUpgrade();
  bool StopUpgrade();
  void OnMessage(ActivityMessage* message);
  static void AdvanceDevice(int32_t state, const std::string& deviceId);
  void OpenUpgradeEvents();

  UpgradePackageInfo* package = nullptr;
  IUpgradeNotify* notify = nullptr;
  int32_t connectCount = 0;
  HANDLE startEvent = INVALID_HANDLE_VALUE;
  HANDLE stopEvent = INVALID_HANDLE_VALUE;

 private:
  CUpgradeDispatcher();
  void ApplyReport(const std::string& name, const Json::Value& data, const std::string& deviceId);
  void Changed(DeviceItemData* item);
};
