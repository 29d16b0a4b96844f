// The update bus engine: at most one dispatch job at a time, from the package's set-up
// through the version queries, the file transfers and the install commands, to the
// progress the host polls. Threads: the host's (every public operation; Stop blocks it
// until the transfer thread ended and the commands and tasks are released, at most about
// 5.5 s), the "assistantexecutor" runner (device events, command ends, the 1 s sweep),
// the "dispatching" runner (TransProcess) and the SDK's threads. Lock order: the task
// list lock before any task's own locks. Process-wide, never destroyed.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "updatebus/command/app_cmd_base.h"
#include "updatebus/connection/user_manager.h"
#include "updatebus/exec/thread_pool_executor.h"
#include "updatebus/transfer/send_app_install_file.h"
#include "updatebus/update_assistant.h"

namespace assistantOrvane {

constexpr uint64_t kNoRecord = UINT64_MAX;

class _CAppUpdateBusImpl {
 public:
  static _CAppUpdateBusImpl* GetInstance();
  virtual ~_CAppUpdateBusImpl();

  virtual bool OpenRecordDb(const std::string& folder);
  virtual int32_t DispatchApk(const std::string& filePath, const std::string& resultFilePath);
  virtual kyr::DispatchProgress QueryProgress();
  virtual void Pause();
  virtual void Resume();
  virtual void Stop();

  void InsertTransTask(uint64_t recordId, const std::set<std::string>& uids);
  void StartTransThread();
  void WriteResultFileOnce();
  static bool IsSameApk(const ApkInfo& a, const ApkInfo& b);

  static void OnUserInfoChangeCallback(int32_t connType, const UserInfo* record, void* userData);
  static void AppQueryVersionCmdCallback(uint64_t recordId, uint64_t cmdSessionId, const std::set<std::string>* targets,
                                         const std::map<std::string, int32_t>* failed, void* userData);
  static void SendInstallFileRetCallBackMsgEvent(uint64_t recordId, uint64_t sendFileSessionId,
                                                 const std::set<std::string>* all,
                                                 const std::set<std::string>* failed, void* userData);

  // A send that reports nothing for this long is given up and its tablets handed on.
  static void SetSendIdleLimitMs(uint64_t limit);

 private:
  _CAppUpdateBusImpl();

  int32_t InitInstallRecord(const std::string& filePath, const std::string& resultFilePath,
                            std::set<std::string>& onlineUids);
  void SendQueryVersionCmd(const std::set<std::string>& uids);
  void SendQueryVersionCmd(const std::string& uid);
  void TransProcess();
  void CheckCmdTimeOut();
  void StopQueryCmdTasks();
  void CancelTransTasks();
  void WaitReleaseTask();
  std::shared_ptr<CSendAppInstallFile> SelectNextTask();
  void FillMd5(uint64_t recordId);

  std::atomic<uint64_t> record_id_{kNoRecord};
  std::atomic<int32_t> update_record_id_{-1};
  std::vector<std::shared_ptr<CSendAppInstallFile>> m_trans_tasks;
  std::mutex trans_tasks_mutex_;
  std::map<uint64_t, std::shared_ptr<CAppCmdBase>> m_query_cmd_tasks;
  std::mutex query_cmd_tasks_mutex_;
  tandrel::SingleThreadRunner trans_runner_;
  std::atomic<bool> stopped_{false};
  std::atomic<bool> paused_{false};
  std::atomic<bool> result_file_written_{false};
  std::mutex user_info_mutex_;
};

}  // namespace assistantOrvane
