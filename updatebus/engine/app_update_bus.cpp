#include "updatebus/engine/app_update_bus.h"

#include <algorithm>

#include "updatebus/connection/peerkitlib_conn.h"
#include "updatebus/log/log_site.h"
#include "updatebus/record/app_update_record_dbms.h"
#include "updatebus/record/server_database.h"
#include "updatebus/tools/common_tool.h"
#include "updatebus/util/conversions.h"
#include "updatebus/util/path_helpers.h"

namespace assistantOrvane {

using tandrel::log::kError;
using tandrel::log::kInfo;
using tandrel::log::kWarning;
using tandrel::log::LogSafe;

namespace {

unsigned long long Ull(uint64_t value) { return static_cast<unsigned long long>(value); }

// Copies UTF-8 text into a fixed 8-bit field, NUL-terminated; a text too long is cut
// before the code point that would not fit whole.
template <size_t N>
void CopyText(char (&field)[N], const std::string& utf8) {
  size_t length = std::min(utf8.size(), N - 1);
  if (length < utf8.size()) {
    while (length > 0 && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80) --length;
  }
  std::fill(std::begin(field), std::end(field), '\0');
  std::copy_n(utf8.begin(), length, field);
}

}  // namespace

_CAppUpdateBusImpl* _CAppUpdateBusImpl::GetInstance() {
  static auto* instance = new _CAppUpdateBusImpl;
  return instance;
}

_CAppUpdateBusImpl::_CAppUpdateBusImpl() {
  ServerDatabase::GetInstance();  // starts the shared runner the device events go to
  _CPeerkitlibConnImpl::GetInstance()->RegisterConnStCallback(&_CAppUpdateBusImpl::OnUserInfoChangeCallback, this);
}

_CAppUpdateBusImpl::~_CAppUpdateBusImpl() {
  _CPeerkitlibConnImpl::GetInstance()->UnregisterConnStCallback(&_CAppUpdateBusImpl::OnUserInfoChangeCallback);
}

bool _CAppUpdateBusImpl::OpenRecordDb(const std::string& folder) {
  return _CAppUpdateRecordDbmsImpl::GetInstance()->Open(folder);
}

bool _CAppUpdateBusImpl::IsSameApk(const ApkInfo& a, const ApkInfo& b) {
  return a.version_code == b.version_code && a.package_name == b.package_name && a.file_path == b.file_path;
}

int32_t _CAppUpdateBusImpl::DispatchApk(const std::string& filePath, const std::string& resultFilePath) {
  TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::DispatchApk] begin, file_path=%s, result_file_path=%s", filePath.c_str(),
              resultFilePath.c_str());
  ApkInfo current;
  if (ServerDatabase::GetInstance()->GetRecordApkInfo(record_id_, current)) {
    ApkInfo offered;
    offered.file_path = filePath;
    if (CCommonTool::GetInstance()->ExecCmd(filePath, offered.package_name, offered.version_name,
                                            offered.version_code) &&
        IsSameApk(current, offered)) {
      TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::DispatchApk] The same as the last DispatchApk, file_path=%s",
                  filePath.c_str());
      return kyr::kDispatchOk;
    }
  }
  Stop();
  stopped_ = false;
  result_file_written_ = false;

  const std::string folder = utils::GetParentDirectory(resultFilePath);
  if (!utils::DirectoryExists(folder) && !utils::CreateDirectoryRecursive(folder)) {
    TANDREL_LOG(kWarning, "[CAppUpdateBusImpl::DispatchApk] create result file dir failed %s", folder.c_str());
  }
  std::set<std::string> online;
  const int32_t initialised = InitInstallRecord(filePath, resultFilePath, online);
  int32_t result = kyr::kDispatchOk;
  if (initialised != 0) {
    result = initialised == -1001 ? kyr::kPackageUnreadable : kyr::kJobNotRecorded;
    Stop();
  } else if (!paused_) {
    GetAssistantExecutor()->SetTimer([this] {
      CheckCmdTimeOut();
      return int64_t{1000};
    });
    TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::DispatchApk]SendQueryVersionCmd  record id:%llu, uids.size:%d",
                Ull(record_id_), static_cast<int>(online.size()));
    SendQueryVersionCmd(online);
  }
  TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::DispatchApk] DispatchApk end, ret:%d, paused:%d, record id:%llu", result,
              paused_ ? 1 : 0, Ull(record_id_));
  return result;
}

kyr::DispatchProgress _CAppUpdateBusImpl::QueryProgress() {
  kyr::DispatchProgress progress{};
  if (stopped_ || paused_ || record_id_ == kNoRecord) {
    progress.errcode = kyr::kNoJob;
    return progress;
  }
  if (update_record_id_ == -1) {
    AppUpdateRecord last;
    if (_CAppUpdateRecordDbmsImpl::GetInstance()->GetLastUpdateRecord(last)) {
      progress.errcode = kyr::kNoJob;
      return progress;
    }
  }
  InstallRecord record;
  if (ServerDatabase::GetInstance()->CopyInstallRecord(record_id_, record)) {
    for (const auto& [uid, state] : record.devices) {
      if (!state.done) {
        ++progress.dispatching_num;
      } else if (state.error_code == 0) {
        ++progress.succeed_num;
      } else {
        ++progress.failed_num;
      }
    }
    CopyText(progress.package_name, record.apk.package_name);
    CopyText(progress.version_name, record.apk.version_name);
    progress.version_code = StringToInt(record.apk.version_code.c_str());
  }
  TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::QueryProgress] errcode=%d, dispatching_num=%d, succeed_num=%d, failed_num=%d",
              progress.errcode, progress.dispatching_num, progress.succeed_num, progress.failed_num);
  return progress;
}

void _CAppUpdateBusImpl::Stop() {
  TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::Stop] begin, recordid:%llu", Ull(record_id_));
  stopped_ = true;
  record_id_ = kNoRecord;
  update_record_id_ = -1;
  if (trans_runner_.IsRunning()) trans_runner_.Stop();
  StopQueryCmdTasks();
  CancelTransTasks();
  WaitReleaseTask();
  TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::Stop] end, recordid:%llu", Ull(record_id_));
}

void _CAppUpdateBusImpl::Pause() {
  TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::Pause] begin, recordid:%llu", Ull(record_id_));
  paused_ = true;
  Stop();
  TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::Pause] end, recordid:%llu", Ull(record_id_));
}

void _CAppUpdateBusImpl::Resume() {
  TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::Resume] begin");
  AppUpdateRecord last;
  auto* table = _CAppUpdateRecordDbmsImpl::GetInstance();
  if (!table->GetLastUpdateRecord(last)) {
    TANDREL_LOG(kError, "[CAppUpdateBusImpl::Resume] Last Update Task No Exist");
  } else {
    TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::Resume] UpdateTask Resume,file_path=%s", last.file_path.c_str());
    // The running job keeps its row unfinished, so a crash now can still be resumed.
    const bool running = record_id_ != kNoRecord && last.id == update_record_id_;
    if (!running) {
      last.finished = true;
      table->ModifyUpdateRecord(last.id, last);
    }
    paused_ = false;
    const int32_t result = DispatchApk(last.file_path, last.result_file_path);
    TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::Resume] DispatchApk ret=%d", result);
  }
  TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::Resume] end");
}

void _CAppUpdateBusImpl::InsertTransTask(uint64_t recordId, const std::set<std::string>& uids) {
  bool created = false;
  {
    std::lock_guard lock(trans_tasks_mutex_);
    if (stopped_ || uids.empty() || recordId != record_id_) {
      TANDREL_LOG(kError, "[CAppUpdateBusImpl::InsertTransTask] :cur_record sessionid:%llu, insert_recorid:%llu,uid.size:%d",
                  Ull(record_id_), Ull(recordId), static_cast<int>(uids.size()));
      return;
    }
    std::set<std::string> waiting = uids;
    TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::InsertTransTask] :record sessionid:%llu, m_trans_tasks.size:%d",
                Ull(recordId), static_cast<int>(m_trans_tasks.size()));
    for (auto& task : m_trans_tasks) {
      if (!task || task->IsSendFinished() || task->IsStopped()) continue;
      const TransTaskInfo info = task->GetTaskInfo();
      if (info.record_sessionid != recordId) continue;
      for (auto it = waiting.begin(); it != waiting.end();) {
        TANDREL_LOG(kInfo,
                    "[CAppUpdateBusImpl::InsertTransTask] AddReceiver:record sessionid:%llu, session_id:%llu,"
                    "cur_task_uid.size:%d, new uid:%s",
                    Ull(info.record_sessionid), Ull(info.send_file_sessionid), static_cast<int>(info.uids.size()),
                    LogSafe(*it).c_str());
        it = task->AddReceiver(*it) ? waiting.erase(it) : std::next(it);
      }
    }
    if (!waiting.empty()) {
      TransTaskInfo info;
      info.record_sessionid = recordId;
      info.send_file_sessionid = _CPeerkitlibConnImpl::GetInstance()->CreateSessionId();
      info.uids = waiting;
      info.callback = &_CAppUpdateBusImpl::SendInstallFileRetCallBackMsgEvent;
      info.user_data = this;
      TANDREL_LOG(kInfo,
                  "[CAppUpdateBusImpl::InsertTransTask] NewTask :record sessionid:%llu, send file sessionid:%llu, "
                  "uid.size: %d",
                  Ull(recordId), Ull(info.send_file_sessionid), static_cast<int>(waiting.size()));
      for (const auto& uid : waiting) {
        TANDREL_LOG(kInfo, "[CAppUpdateBusImpl::InsertTransTask]:record sessionid:%llu, send file sessionid:%llu, uid: %s",
                    Ull(recordId), Ull(info.send_file_sessionid), LogSafe(uid).c_str());
      }
      m_trans_tasks.push_back(std::make_shared<CSendAppInstallFile>(info));
      created = true;
    }
  }
  if (created) StartTransThread();
}

void _CAppUpdateBusImpl::StartTransThread() {
  if (trans_runner_.IsRunning()) return;
  if (trans_runner_.Start("dispatching")) trans_runner_.PostTask([this] { TransProcess(); });
}

void _CAppUpdateBusImpl::WriteResultFileOnce() {
  if (!result_file_written_) result_file_written_ = ServerDatabase::GetInstance()->WriteResultFile(record_id_);
}

}  // namespace assistantOrvane
