// How the engine sets a job up, queries tablets and reacts to device events.
#include "updatebus/command/device_messages.h"
#include "updatebus/connection/peerkitlib_conn.h"
#include "updatebus/engine/app_update_bus.h"
#include "updatebus/log/log_site.h"
#include "updatebus/record/app_update_record_dbms.h"
#include "updatebus/record/server_database.h"
#include "updatebus/tools/common_tool.h"
#include "updatebus/util/path_helpers.h"

namespace assistantOrvane {

using tandrel::log::kError;
using tandrel::log::kInfo;
using tandrel::log::LogSafe;

namespace {

unsigned long long Ull(uint64_t value) { return static_cast<unsigned long long>(value); }

// Only the newest job can ever be resumed, so earlier rows are closed before a new one.
void CloseEarlierRows() {
  auto* table = _CAppUpdateRecordDbmsImpl::GetInstance();
  std::vector<AppUpdateRecord> rows;
  if (table->GetAllUpdateRecords(rows)) {
    for (auto& row : rows) {
      if (row.finished) continue;
      row.finished = true;
      table->ModifyUpdateRecord(row.id, row);
    }
  }
  table->DeleteFinishedRecords();
}

}  // namespace

int32_t _CAppUpdateBusImpl::InitInstallRecord(const std::string& filePath, const std::string& resultFilePath,
                                              std::set<std::string>& onlineUids) {
  TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::InitInstallRecord]: start, file_path=%s", filePath.c_str());
  auto* store = ServerDatabase::GetInstance();
  store->Clear();
  InstallRecord record;
  record.record_id = _CPeerkitlibConnImpl::GetInstance()->CreateSessionId();
  record_id_ = record.record_id;
  record.apk.file_size = static_cast<int64_t>(utils::GetFileSizeByFind(filePath));
  record.apk.file_path = filePath;
  record.apk.result_file_path = resultFilePath;
  record.apk.file_name = utils::FileNameFromPath(filePath, false);
  int32_t result = 0;
  if (!utils::RegularFileExists(filePath) ||
      !CCommonTool::GetInstance()->ExecCmd(filePath, record.apk.package_name, record.apk.version_name,
                                           record.apk.version_code)) {
    TANDREL_LOG(kError, "[CAppUpdateBusImpl::InitInstallRecord]: error: load apk error");
    result = -1001;
  }
  TANDREL_LOG(kInfo, "[ServerDatabase::ResetResultFile]: result_file_path:%s", resultFilePath.c_str());
  ServerDatabase::ResetResultFile(resultFilePath);
  TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::InitInstallRecord]:AddInstallRecord, file_path=%s end", filePath.c_str());
  _CPeerkitlibConnImpl::GetInstance()->GetOnlineUids(onlineUids);
  for (const auto& uid : onlineUids) record.devices[uid] = DeviceState{};
  if (!store->AddInstallRecord(record.record_id, record)) {
    TANDREL_LOG(kError, "[CAppUpdateBusImpl::InitInstallRecord]: AddInstallRecord error");
    return -1;
  }
  CloseEarlierRows();
  AppUpdateRecord row;
  row.file_path = filePath;
  row.result_file_path = resultFilePath;
  row.package_name = record.apk.package_name;
  row.version_name = record.apk.version_name;
  row.version_code = record.apk.version_code;
  row.finished = false;
  update_record_id_ = _CAppUpdateRecordDbmsImpl::GetInstance()->AddUpdateRecord(row);
  if (update_record_id_ <= 0) {
    TANDREL_LOG(kError, "[CAppUpdateBusImpl::InitInstallRecord] Add new UpdateRecord error,file_path:%s",
                filePath.c_str());
    return -1003;
  }
  return result;
}

void _CAppUpdateBusImpl::SendQueryVersionCmd(const std::string& uid) { SendQueryVersionCmd(std::set<std::string>{uid}); }

void _CAppUpdateBusImpl::SendQueryVersionCmd(const std::set<std::string>& uids) {
  TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::SendQueryVersionCmd]record_id_:%llu, uid.size:%d stopped_ %d",
              Ull(record_id_), static_cast<int>(uids.size()), stopped_ ? 1 : 0);
  if (uids.empty() || stopped_ || paused_) return;
  WriteResultFileOnce();
  const uint64_t recordId = record_id_;
  ApkInfo apk;
  if (!ServerDatabase::GetInstance()->GetRecordApkInfo(recordId, apk)) {
    TANDREL_LOG(kError, "[CAppUpdateBusImpl::SendQueryVersionCmd] GetApkExInfo error,record_id_:%llu", Ull(recordId));
    return;
  }
  TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::SendQueryVersionCmd]record_id_:%llu, uid.size:%d", Ull(recordId),
              static_cast<int>(uids.size()));
  AppCmdParam param;
  param.cmd_type = kQueryVersionCmd;
  param.record_sessionid = recordId;
  param.sendcmd_sessionid = _CPeerkitlibConnImpl::GetInstance()->CreateSessionId();
  param.uids = uids;
  param.cmd = BuildPackageInfoCmd(static_cast<int64_t>(param.sendcmd_sessionid), apk.package_name.c_str());
  param.apk_info = apk;
  param.callback = &_CAppUpdateBusImpl::AppQueryVersionCmdCallback;
  param.user_data = this;
  auto command = ServerDatabase::CreateAppCmd(param);
  if (!command) return;
  // Listed before it runs, so an end that comes at once always finds (and removes) it.
  {
    std::lock_guard lock(query_cmd_tasks_mutex_);
    m_query_cmd_tasks.emplace(param.sendcmd_sessionid, command);
  }
  if (command->Execute() != param.sendcmd_sessionid) {
    std::lock_guard lock(query_cmd_tasks_mutex_);
    m_query_cmd_tasks.erase(param.sendcmd_sessionid);
  }
}

void _CAppUpdateBusImpl::OnUserInfoChangeCallback(int32_t connType, const UserInfo* record, void* userData) {
  auto* self = static_cast<_CAppUpdateBusImpl*>(userData);
  if (!self || !record) {
    TANDREL_LOG(kInfo, "[OnUserInfoChangeCallback] faied");
    return;
  }
  TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::OnUserInfoChangeCallback]:record_id:%llu, uid:%s, conn_type:%d",
              Ull(self->record_id_), LogSafe(record->uid).c_str(), connType);
  std::lock_guard lock(self->user_info_mutex_);
  const uint64_t recordId = self->record_id_;
  if (connType == kConnected && recordId != kNoRecord) {
    auto* store = ServerDatabase::GetInstance();
    InstallRecord job;
    if (store->CopyInstallRecord(recordId, job) && job.devices.count(record->uid)) {
      TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::OnUserInfoChangeCallback]:record_id:%llu, uid:%s re-conn and ready to re-update",
                  Ull(recordId), LogSafe(record->uid).c_str());
      store->SetDeviceState(recordId, record->uid, DeviceState{});
    } else {
      store->AddDevice(recordId, record->uid, DeviceState{});
      TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::OnUserInfoChangeCallback]:record_id:%llu, new uid:%s conn and ready to update",
                  Ull(recordId), LogSafe(record->uid).c_str());
    }
    self->SendQueryVersionCmd(record->uid);
  }
  self->WriteResultFileOnce();
}

void _CAppUpdateBusImpl::AppQueryVersionCmdCallback(uint64_t recordId, uint64_t cmdSessionId,
                                                    const std::set<std::string>* targets,
                                                    const std::map<std::string, int32_t>*, void* userData) {
  auto* self = static_cast<_CAppUpdateBusImpl*>(userData);
  if (!self) {
    TANDREL_LOG(kInfo, "[AppQueryVersionCmdCallback]faied: record_id:%llu, cmd_sessionid:%llu, obj not found",
                Ull(recordId), Ull(cmdSessionId));
    return;
  }
  TANDREL_LOG(kInfo, "[AppQueryVersionCmdCallback]: record_id:%llu, cmd_sessionid:%llu recv query version req and confirm",
              Ull(recordId), Ull(cmdSessionId));
  auto* store = ServerDatabase::GetInstance();
  std::set<std::string> open;
  if (!self->stopped_ && targets) {
    for (const auto& uid : *targets) {
      InstallRecord job;
      if (store->CopyInstallRecord(recordId, job) && job.devices.count(uid) && !job.devices[uid].done) open.insert(uid);
      TANDREL_LOG(kInfo, "[AppQueryVersionCmdCallback]: record_id:%llu, cmd_sessionid:%llu, uid:%s, recv query version req and confirm",
                  Ull(recordId), Ull(cmdSessionId), LogSafe(uid).c_str());
    }
  }
  if (!open.empty()) {
    TANDREL_LOG(kInfo, "[AppQueryVersionCmdCallback]: InsertTransTask record_id:%llu, cmd_sessionid:%llu, uid.size:%d",
                Ull(recordId), Ull(cmdSessionId), static_cast<int>(open.size()));
    self->InsertTransTask(recordId, open);
  } else {
    store->WriteResultFile(recordId);
  }
  std::lock_guard lock(self->query_cmd_tasks_mutex_);
  self->m_query_cmd_tasks.erase(cmdSessionId);
}

void _CAppUpdateBusImpl::SendInstallFileRetCallBackMsgEvent(uint64_t recordId, uint64_t sendFileSessionId,
                                                            const std::set<std::string>*,
                                                            const std::set<std::string>* failed, void* userData) {
  auto* self = static_cast<_CAppUpdateBusImpl*>(userData);
  if (!self || self->stopped_) {
    TANDREL_LOG(kInfo, "[SendInstallFileRetCallBackMsgEvent] faied: record_id:%llu, cmd_sessionid:%llu, obj not found or stop",
                Ull(recordId), Ull(sendFileSessionId));
    return;
  }
  std::set<std::string> again;
  for (const auto& uid : failed ? *failed : std::set<std::string>{}) {
    ServerDatabase::GetInstance()->UpdateDeviceState(recordId, uid, kStateNeedsPackage, 0);
    UserInfo user;
    if (_CPeerkitlibConnImpl::GetInstance()->GetUser(uid.c_str(), &user) && user.connected) again.insert(uid);
    TANDREL_LOG(kInfo, "[SendInstallFileRetCallBackMsgEvent]: record_id:%llu, cmd_sessionid:%llu, uid:%s, send_file error",
                Ull(recordId), Ull(sendFileSessionId), LogSafe(uid).c_str());
  }
  if (!again.empty()) {
    TANDREL_LOG(kInfo, "[SendInstallFileRetCallBackMsgEvent]: InsertTransTask record_id:%llu, cmd_sessionid:%llu, uid:%d, send_file error",
                Ull(recordId), Ull(sendFileSessionId), static_cast<int>(again.size()));
    self->InsertTransTask(recordId, again);
  }
}

}  // namespace assistantOrvane
