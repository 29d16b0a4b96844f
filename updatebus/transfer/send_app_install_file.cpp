#include "updatebus/transfer/send_app_install_file.h"

#include "updatebus/command/device_messages.h"
#include "updatebus/command/weak_send_callback.h"
#include "updatebus/connection/peerkitlib_conn.h"
#include "updatebus/log/log_site.h"
#include "updatebus/record/server_database.h"

namespace assistantOrvane {

using tandrel::log::kError;
using tandrel::log::kInfo;
using tandrel::log::LogSafe;

namespace {

unsigned long long Ull(uint64_t value) { return static_cast<unsigned long long>(value); }

}  // namespace

CSendAppInstallFile::CSendAppInstallFile(const TransTaskInfo& task) : m_task(task) {
  TANDREL_LOG(kInfo, "[CSendAppInstallFile] create:send_file sessionid:%llu, record sessionid:%llu, uids.size:%d",
              Ull(m_task.send_file_sessionid), Ull(m_task.record_sessionid), static_cast<int>(m_task.uids.size()));
}

CSendAppInstallFile::~CSendAppInstallFile() {
  TANDREL_LOG(kInfo,
              "[~CSendAppInstallFile] destory:send_file sessionid:%llu, record sessionid:%llu, uids.size:%d, "
              "cmd_task.size:%d",
              Ull(m_task.send_file_sessionid), Ull(m_task.record_sessionid), static_cast<int>(m_task.uids.size()),
              static_cast<int>(m_cmdTask.size()));
}

uint64_t CSendAppInstallFile::SendFile() {
  std::lock_guard lock(m_taskMutex);
  uint64_t result = UINT64_MAX;
  m_sendStarted = true;
  auto* store = ServerDatabase::GetInstance();
  m_lastActivity = CommandTick();
  if (!m_stop && store->GetRecordApkInfo(m_task.record_sessionid, m_apk)) {
    m_task.file_info = BuildFileInfo(m_apk.md5, static_cast<int64_t>(m_task.send_file_sessionid), m_apk.package_name,
                                     m_apk.version_code);
    auto* callback = WeakSendCallback::Create(std::weak_ptr<peerkitsdk::SendCallbackInterface>(shared_from_this()));
    result = _CPeerkitlibConnImpl::GetInstance()->SendFile(
        m_task.send_file_sessionid, m_task.uids, m_apk.file_path.c_str(), m_task.file_info.data(),
        static_cast<int>(m_task.file_info.size()), 10000, callback);
    callback->SendReturned(result == m_task.send_file_sessionid);
    for (const auto& uid : m_task.uids) store->UpdateDeviceState(m_task.record_sessionid, uid, kStateSending, 0);
    if (result == m_task.send_file_sessionid) {
      store->WriteResultFile(m_task.record_sessionid, 0);
      TANDREL_LOG(kInfo, "[CSendAppInstallFile::SendFile]:ret:%llu, record sessionid:%llu, uids.size:%d, file_path:%s, file_info:%s",
                  Ull(result), Ull(m_task.record_sessionid), static_cast<int>(m_task.uids.size()),
                  m_apk.file_path.c_str(), LogSafe(m_task.file_info).c_str());
    } else {
      result -= 1000;
      // A refused send ends its tablets with the refusal, instead of leaving them
      // counted as receiving until they reconnect.
      for (const auto& uid : m_task.uids) {
        store->UpdateDeviceState(m_task.record_sessionid, uid, kStateSending, static_cast<int32_t>(result));
      }
    }
  }
  if (result != m_task.send_file_sessionid) m_sendFinished = true;
  if (static_cast<int64_t>(result) < 0 && m_stop) {
    TANDREL_LOG(kError, "[CSendAppInstallFile::SendFile]stop:%d,ret:%llu, record sessionid:%llu, uids.size:%d, file_path:%s, file_info:%s",
                m_stop ? 1 : 0, Ull(result), Ull(m_task.record_sessionid), static_cast<int>(m_task.uids.size()),
                m_apk.file_path.c_str(), LogSafe(m_task.file_info).c_str());
  }
  return result;
}

void CSendAppInstallFile::OnSendProgress(uint64_t, const std::map<std::string, uint32_t>& bytes) {
  m_lastActivity = CommandTick();
  InstallRecord record;
  auto* store = ServerDatabase::GetInstance();
  if (!store->CopyInstallRecord(m_task.record_sessionid, record) || bytes.empty()) return;
  const uint64_t size = m_apk.file_size > 0 ? static_cast<uint64_t>(m_apk.file_size) : 0;
  uint64_t sum = 0;
  for (const auto& [uid, received] : bytes) {
    if (!record.devices.count(uid)) continue;
    const uint64_t percent = size ? static_cast<uint64_t>(received) * 100 / size : 100;
    store->UpdateDeviceProgress(m_task.record_sessionid, uid, static_cast<int32_t>(percent));
    sum += percent;
  }
  TANDREL_LOG(kInfo, "[OnSendProgress]:send_file sessionid:%llu, record sessionid:%llu, uids.size:%d,  cur_progress:%d",
              Ull(m_task.send_file_sessionid), Ull(m_task.record_sessionid), static_cast<int>(bytes.size()),
              static_cast<int>(sum / bytes.size()));
}

void CSendAppInstallFile::OnSendFailed(uint64_t, const std::string& uid, int32_t code, int32_t) {
  ServerDatabase::GetInstance()->UpdateDeviceState(m_task.record_sessionid, uid, kStateSending, code - 1000);
}

void CSendAppInstallFile::OnSendCompleteAll(uint64_t sessionId, const std::set<std::string>& all,
                                            const std::set<std::string>& failed, int32_t errcode) {
  std::set<std::string> uids;
  {
    std::lock_guard lock(m_taskMutex);
    if (m_completeHandled) return;
    m_completeHandled = true;
    uids = m_task.uids;
  }
  TANDREL_LOG(kInfo,
              "[CSendAppInstallFile::OnSendCompleteAll] begin: record sessionid:%llu, send_file_sessionid:%llu, "
              "all_ids.size:%d, fail_ids.size:%d, errcode:%d",
              Ull(m_task.record_sessionid), Ull(sessionId), static_cast<int>(all.size()),
              static_cast<int>(failed.size()), errcode);
  auto* store = ServerDatabase::GetInstance();
  std::set<std::string> failedUids;
  for (const auto& uid : failed) {
    store->UpdateDeviceState(m_task.record_sessionid, uid, kStateReceived, errcode - 1000);
    failedUids.insert(uid);
    TANDREL_LOG(kError, "[CSendAppInstallFile::OnSendCompleteAll]: record sessionid:%llu, send_file_sessionid:%llu, uid:%s, err_code:%d",
                Ull(m_task.record_sessionid), Ull(sessionId), LogSafe(uid).c_str(), errcode);
  }
  std::set<std::string> installList;
  for (const auto& uid : all) {
    DeviceState state;
    if (store->GetInstallRecord(m_task.record_sessionid, uid, state) && !state.done) {
      store->UpdateDeviceState(m_task.record_sessionid, uid, kStateReceived, 0);
      installList.insert(uid);
    }
  }
  {
    std::lock_guard lock(m_taskMutex);
    m_failUids.insert(failedUids.begin(), failedUids.end());
  }
  if (m_task.callback) m_task.callback(m_task.record_sessionid, m_task.send_file_sessionid, &uids, &failedUids, m_task.user_data);
  if (!installList.empty()) {
    TANDREL_LOG(kInfo, "[CSendAppInstallFile::SendInstallCmd] begin: session_id:%llu", Ull(sessionId));
    SendInstallCmd(installList);
    TANDREL_LOG(kInfo, "[CSendAppInstallFile::SendInstallCmd] end: session_id:%llu", Ull(sessionId));
  }
  store->WriteResultFile(m_task.record_sessionid, static_cast<int32_t>(all.size()));
  {
    std::lock_guard lock(m_taskMutex);
    m_sendFinished = true;
  }
  TANDREL_LOG(kInfo,
              "[CSendAppInstallFile::OnSendCompleteAll] end: record sessionid:%llu, send_file_sessionid:%llu, "
              "all_ids.size:%d, fail_ids.size:%d, errcode:%d",
              Ull(m_task.record_sessionid), Ull(sessionId), static_cast<int>(all.size()),
              static_cast<int>(failed.size()), errcode);
}

void CSendAppInstallFile::SendInstallCmd(const std::set<std::string>& uids) {
  std::lock_guard lock(m_taskMutex);
  if (m_stop || uids.empty()) return;
  AppCmdParam param;
  param.cmd_type = kInstallCmd;
  param.record_sessionid = m_task.record_sessionid;
  param.sendcmd_sessionid = _CPeerkitlibConnImpl::GetInstance()->CreateSessionId();
  param.uids = uids;
  param.cmd = BuildInstallCmd(m_apk.file_name, static_cast<int64_t>(param.sendcmd_sessionid));
  param.apk_info = m_apk;
  param.timeout = 120;
  param.callback = &CSendAppInstallFile::AppInstallCmdCallback;
  param.user_data = this;
  // Registration and the end report are serialised through cmd_mutex, so a command that
  // ends at once never stays listed.
  std::lock_guard cmdLock(m_cmdMutex);
  auto command = ServerDatabase::CreateAppCmd(param);
  if (command && command->Execute() == param.sendcmd_sessionid) {
    m_installCmdSent = true;
    m_cmdTask[param.sendcmd_sessionid] = command;
    TANDREL_LOG(kInfo, "[CSendAppInstallFile::SendInstallCmd]: record sessionid:%llu, send_file_sessionid:%llu, send_install_cmd_sessionid:%llu",
                Ull(m_task.record_sessionid), Ull(m_task.send_file_sessionid), Ull(param.sendcmd_sessionid));
  } else {
    m_installCmdSent = false;
  }
}

// The sender outlives its commands' reports: the transfer thread releases it only after
// every command has reported (CheckTaskFinished).
void CSendAppInstallFile::AppInstallCmdCallback(uint64_t recordSessionId, uint64_t cmdSessionId,
                                                const std::set<std::string>*, const std::map<std::string, int32_t>*,
                                                void* userData) {
  auto* self = static_cast<CSendAppInstallFile*>(userData);
  if (!self) {
    TANDREL_LOG(kError, "[CSendAppInstallFile::AppInstallCmdCallback]: error ,record sessionid:%llu, send_install_cmd_sessionid ",
                Ull(recordSessionId));
    return;
  }
  std::lock_guard lock(self->m_cmdMutex);
  TANDREL_LOG(kInfo,
              "[CSendAppInstallFile::AppInstallCmdCallback]: record sessionid:%llu, send_file_sessionid:%llu, "
              "send_install_cmd_sessionid:%llu, obj_cmd_task.size:%d",
              Ull(self->m_task.record_sessionid), Ull(self->m_task.send_file_sessionid), Ull(cmdSessionId),
              static_cast<int>(self->m_cmdTask.size()));
  self->m_cmdTask.erase(cmdSessionId);
}

bool CSendAppInstallFile::CheckTaskFinished() {
  std::map<uint64_t, std::shared_ptr<CAppCmdBase>> commands;
  {
    std::lock_guard lock(m_cmdMutex);
    commands = m_cmdTask;
  }
  for (auto& [id, command] : commands) command->CheckTimeOut();
  std::lock_guard lock(m_taskMutex);
  const bool sent = m_sendStarted && m_sendFinished;
  if (!m_installCmdSent) return sent;
  std::lock_guard cmdLock(m_cmdMutex);
  return sent && m_cmdTask.empty();
}

bool CSendAppInstallFile::IsSendFinished() {
  std::lock_guard lock(m_taskMutex);
  return m_sendStarted && m_sendFinished;
}

bool CSendAppInstallFile::IsSendStarted() {
  std::lock_guard lock(m_taskMutex);
  return m_sendStarted;
}

bool CSendAppInstallFile::IsStopped() {
  std::lock_guard lock(m_taskMutex);
  return m_stop;
}

TransTaskInfo CSendAppInstallFile::GetTaskInfo() {
  std::lock_guard lock(m_taskMutex);
  return m_task;
}

bool CSendAppInstallFile::AddReceiver(const std::string& uid) {
  std::lock_guard lock(m_taskMutex);
  if (!m_sendStarted) {
    m_task.uids.insert(uid);
    return true;
  }
  if (m_sendFinished || m_stop) return false;
  if (_CPeerkitlibConnImpl::GetInstance()->AddReceiver(m_task.send_file_sessionid, uid) == 0) {
    m_task.uids.insert(uid);
    return true;
  }
  TANDREL_LOG(kInfo, "[CSendAppInstallFile::AddReceiver] record sessionid:%llu, sessinoid=%llu, add receiver:%s error",
              Ull(m_task.record_sessionid), Ull(m_task.send_file_sessionid), LogSafe(uid).c_str());
  return false;
}

void CSendAppInstallFile::Cancel() {
  std::map<uint64_t, std::shared_ptr<CAppCmdBase>> commands;
  {
    std::lock_guard lock(m_taskMutex);
    m_stop = true;
    _CPeerkitlibConnImpl::GetInstance()->CancelSend(m_task.send_file_sessionid);
    std::lock_guard cmdLock(m_cmdMutex);
    commands = m_cmdTask;
  }
  for (auto& [id, command] : commands) command->Cancel();
  TANDREL_LOG(kInfo, "[CSendAppInstallFile::Cancel] record sessionid:%llu, sessinoid=%llu",
              Ull(m_task.record_sessionid), Ull(m_task.send_file_sessionid));
}

uint64_t CSendAppInstallFile::IdleMs() const { return (CommandTick() - m_lastActivity) & 0xFFFFFFFFu; }

void CSendAppInstallFile::Abandon() {
  std::set<std::string> uids;
  {
    std::lock_guard lock(m_taskMutex);
    uids = m_task.uids;
  }
  _CPeerkitlibConnImpl::GetInstance()->CancelSend(m_task.send_file_sessionid);
  OnSendCompleteAll(m_task.send_file_sessionid, uids, uids, peerkitsdk::kLinkLost);
}

}  // namespace assistantOrvane
