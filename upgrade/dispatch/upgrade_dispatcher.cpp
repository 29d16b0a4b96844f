#include "upgrade/dispatch/upgrade_dispatcher.h"

#include <memory>
#include <set>

#include "platform/maker/actora/wire/actora_wire.h"
#include "platform/maker/utilan/utilan.h"
#include "platform/win/event.h"
#include "platform/win/handle_table.h"
#include "platform/win/ui_thread.h"
#include "upgrade/dispatch/device_report.h"
#include "upgrade/dispatch/message_names.h"
#include "upgrade/dispatch/upgrade_notify.h"
#include "upgrade/log/upgrade_log.h"
#include "upgrade/model/device_list_manager.h"
#include "upgrade/package/upgrade_package_info.h"
#include "upgrade/package/version_name.h"

namespace {

constexpr const char* kSource = "UpgradeDispatcher";
constexpr const char* kClass = "CUpgradeDispatcher";
const auto kHandler = static_cast<MsgHandlerMethod>(&CUpgradeDispatcher::OnMessage);

void Send(const char* name, Json::Value data, std::set<std::string> receivers = {}) {
  auto* message = new ActivityMessage(name);
  message->data = std::move(data);
  message->receivers = std::move(receivers);
  IUIMsgDispatcher::GetInstance()->Send(message, 0);
}

std::string Utf8(const std::wstring& text) { return Charset::UnicodeToUTF8(text); }

void NotifyList() { DeviceListManager::GetInstance()->NotifyChange(nullptr); }

HANDLE OpenModifiable(const wchar_t* name, const char* missingLine) {
  HANDLE event = OpenEvent(EVENT_MODIFY_STATE, FALSE, name);
  if (event == nullptr) {
    UPGRADE_LOG(kSource, kLogTrace, nullptr, "%s", missingLine);
  }
  return event;
}

bool IsOpen(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

}  // namespace

CUpgradeDispatcher* CUpgradeDispatcher::GetInstance() {
  static auto* dispatcher = new CUpgradeDispatcher();  // lives until the process ends
  return dispatcher;
}

CUpgradeDispatcher::CUpgradeDispatcher() {
  for (const char* name : kHandledMessages) {
    IUIMsgDispatcher::GetInstance()->RegisterHandler(name, this, kHandler);
  }
}

CUpgradeDispatcher::~CUpgradeDispatcher() {
  for (const char* name : kHandledMessages) {
    IUIMsgDispatcher::GetInstance()->UnregisterHandler(name, this, kHandler);
  }
}

bool CUpgradeDispatcher::Init(IUpgradeNotify* notifyTo, UpgradePackageInfo* packageInfo, const std::string& deviceType) {
  UPGRADE_LOG(kSource, kLogTrace, kClass, "【CUpgradeDispatcher】Init");
  notify = notifyTo;
  package = packageInfo;
  Json::Value sync(Json::objectValue);
  sync["checkUid"] = false;
  Send(kMsgDeviceStatusSyn, sync);
  Send(kMsgResourceState, Json::Value());
  Json::Value verify(Json::objectValue);
  verify["versionName"] = Utf8(GetProgramVersion());
  Send(kMsgVersionVerify, verify);
  if (package != nullptr && !package->name.empty()) {
    Json::Value upgrade(Json::objectValue);
    upgrade["packageName"] = Utf8(package->name);
    Send(kMsgUpgrade, upgrade);
  }
  Json::Value manage(Json::objectValue);
  manage["upgradeBroadcast"] = "upgradeBroadcast";
  manage["connectCount"] = connectCount;
  manage["deviceType"] = deviceType;
  if (!SelectedVersionName.empty()) {
    manage["versionName"] = SelectedVersionName;
  }
  if (package != nullptr) {
    manage["packageName"] = Utf8(package->name);
    manage["packageVersion"] = Utf8(package->version);
    manage["packageMd5"] = package->md5;
  }
  Send(kMsgResourceManage, manage);
  OpenUpgradeEvents();
  return true;
}

void CUpgradeDispatcher::OpenUpgradeEvents() {
  for (HANDLE* held : {&startEvent, &stopEvent}) {
    if (IsOpen(*held)) {
      CloseHandle(*held);
    }
  }
  startEvent = OpenModifiable(kEventUpgradeStart, "无法打开事件GLOBAL_EVENT_DISP_START");
  stopEvent = OpenModifiable(kEventUpgradeStop, "无法打开事件GLOBAL_EVENT_DISP_STOP");
}

bool CUpgradeDispatcher::doDispatch() {
  UPGRADE_LOG(kSource, kLogTrace, kClass, "【CUpgradeDispatcher】doDispatch");
  DeviceListManager* list = DeviceListManager::GetInstance();
  std::set<DeviceItemData*> candidates;
  list->CollectByState(kMaskDispatchCandidates, candidates);
  if (candidates.empty() || package == nullptr) {
    return false;
  }
  list->phase = kPhaseRunning;
  NotifyList();
  std::set<std::string> receivers;
  for (DeviceItemData* item : candidates) {
    if (!item->online) {
      UPGRADE_LOG(kSource, kLogTrace, kClass, "【CUpgradeDispatcher】分发文件的IP:%s 已经离线，不进行分发",
                  item->ip.c_str());
      continue;
    }
    item->state = kStateReceiving;
    item->owner->NotifyChange(nullptr);
    receivers.insert(item->deviceId);
    UPGRADE_LOG(kSource, kLogTrace, kClass, "【CUpgradeDispatcher】分发文件的IP:%s", item->ip.c_str());
  }
  Json::Value data(Json::objectValue);
  data["type"] = "start";
  data["packageName"] = Utf8(package->name);
  data["packageVersion"] = Utf8(package->version);
  data["packageMd5"] = package->md5;
  data["packagePath"] = Utf8(package->path);
  data["packageSize"] = Json::Int64(package->size);
  bool addressed = !receivers.empty();
  Send(kMsgResourceDispatch, data, std::move(receivers));
  return addressed;
}

bool CUpgradeDispatcher::doUpgrade() {
  UPGRADE_LOG(kSource, kLogTrace, kClass, "【CUpgradeDispatcher】doUpgrade");
  DeviceListManager* list = DeviceListManager::GetInstance();
  std::set<DeviceItemData*> holders;
  list->CollectByState(kStateReceived, holders);
  if (holders.empty()) {
    return false;
  }
  list->phase = kPhaseRunning;
  NotifyList();
  std::set<std::string> receivers;
  for (DeviceItemData* item : holders) {
    receivers.insert(item->deviceId);
    UPGRADE_LOG(kSource, kLogTrace, kClass, "【CUpgradeDispatcher】直接升级文件的IP:%s", item->ip.c_str());
  }
  Json::Value data;
  if (list->package != nullptr) {
    data["packageName"] = Utf8(list->package->name);
  }
  Send(kMsgUpgrade, data, std::move(receivers));
  return true;
}

bool CUpgradeDispatcher::StopUpgrade() {
  UPGRADE_LOG(kSource, kLogTrace, kClass, "【CUpgradeDispatcher】StopUpgrade");
  Json::Value stop(Json::objectValue);
  stop["type"] = "stop";
  Send(kMsgResourceDispatch, stop);
  DeviceListManager* list = DeviceListManager::GetInstance();
  std::set<DeviceItemData*> receiving;
  list->CollectByState(kStateReceiving, receiving);
  for (DeviceItemData* item : receiving) {
    item->state = kStateFailed;
    item->owner->NotifyChange(nullptr);
    item->errorCode = kErrorCancelled;
    Changed(item);
  }
  list->phase = kPhaseEnded;
  NotifyList();
  if (IsOpen(stopEvent)) {
    UPGRADE_LOG(kSource, kLogTrace, nullptr, "通知Orvashow同步结束");
    SetEvent(stopEvent);
    ResetEvent(stopEvent);
  }
  return true;
}

void CUpgradeDispatcher::OnMessage(ActivityMessage* message) {
  if (!orva::win::IsUiThread()) {
    UPGRADE_LOG(kSource, kLogRejected, kClass, "delivery off the window's thread refused: %s", message->name.c_str());
    return;
  }
  const Json::Value& data = message->data;
  UPGRADE_LOG(kSource, kLogTrace, kClass, "receive:%s",
              PeerTextForLog(orva::actora::ToCompactJson(data)).c_str());
  ReportVerdict verdict = CheckDeviceReport(data);
  if (verdict == ReportVerdict::kBadValue) {
    UPGRADE_LOG(kSource, kLogRejected, kClass, "无效的活动消息，数据类型或取值不符");
    return;
  }
  if (data.isObject() && data.isMember("Available")) {
    if (notify != nullptr) {
      notify->OnNetworkChanged(data["Available"].asBool());
    }
    return;
  }
  if (verdict == ReportVerdict::kBadDeviceId) {
    UPGRADE_LOG(kSource, kLogRejected, kClass, "无效的活动消息，deviceId为空");
    return;
  }
  std::string deviceId = data.isObject() && data.isMember("deviceId") ? data["deviceId"].asString() : std::string();
  ApplyReport(message->name, data, deviceId);
}

void CUpgradeDispatcher::ApplyReport(const std::string& name, const Json::Value& data, const std::string& deviceId) {
  DeviceListManager* list = DeviceListManager::GetInstance();
  if (data.isObject() && data.isMember("deviceIp")) {
    if (DeviceItemData* item = list->GetDeviceItem(deviceId)) {
      item->ip = data["deviceIp"].asString();
      item->online = true;
      item->progress = 0;
      item->state = kStateWaiting;
      item->owner->NotifyChange(nullptr);
    }
  }
  DeviceItemData* item = list->FindDeviceItem(deviceId);
  if (item == nullptr) {
    UPGRADE_LOG(kSource, kLogRejected, nullptr, "deviceID:%s  对应的设备不存在", PeerTextForLog(deviceId).c_str());
    return;
  }
  if (name == kMsgUserDisconnect && item->state != kStateUpgrading) {
    item->state = kStateFailed;
    item->owner->NotifyChange(nullptr);
    item->online = false;
  }
  if (data.isMember("progress")) {
    item->progress = data["progress"].asInt();
    item->owner->NotifyChange(nullptr);
  }
  if (data.isMember("message")) {
    item->message = data["message"].asString();
  }
  if (data.isMember("errorCode")) {
    item->errorCode = data["errorCode"].asInt();
  }
  if (data.isMember("state")) {
    item->state = data["state"].asInt();
    item->owner->NotifyChange(nullptr);
    AdvanceDevice(item->state, deviceId);
  }
  if (data.isMember("versionName")) {
    item->studentVersion = data["versionName"].asString();
  }
  Changed(item);
}

void CUpgradeDispatcher::AdvanceDevice(int32_t state, const std::string& deviceId) {
  DeviceListManager* list = DeviceListManager::GetInstance();
  if (list->phase != kPhaseRunning) {
    return;
  }
  Json::Value data(Json::objectValue);
  if (list->package != nullptr) {
    data["packageName"] = Utf8(list->package->name);
  }
  if (state == kStateWaiting) {
    data["type"] = "addReceiver";
    data["deviceId"] = deviceId;
    Send(kMsgResourceDispatch, data);
    if (DeviceItemData* item = list->FindDeviceItem(deviceId)) {
      item->state = kStateReceiving;
      item->owner->NotifyChange(nullptr);
    }
  } else if (state == kStateReceived) {
    Send(kMsgUpgrade, data, {deviceId});
  }
}

void CUpgradeDispatcher::Changed(DeviceItemData* item) {
  if (notify != nullptr) {
    notify->OnDeviceChanged(item);
  }
}
