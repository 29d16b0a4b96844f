// One file-send job: sends a record's package to a set of tablets in one SDK session,
// records each tablet's state and progress, tells its owner how the send went, then
// gives the tablets that received it one install command and keeps that command until
// it ends. Held by shared pointers (the engine's list, the transfer thread); the SDK
// reaches it through a weak forwarder. task_mutex guards the flags and the targets and
// is taken before cmd_mutex; no lock is held while the owner's callback runs.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/maker/peerkit/peerkit_sdk.h"
#include "updatebus/command/app_cmd_base.h"
#include "updatebus/record/install_record.h"

namespace assistantOrvane {

using SendInstallFileRetCallback = void (*)(uint64_t recordSessionId, uint64_t sendFileSessionId,
                                            const std::set<std::string>* uids,
                                            const std::set<std::string>* failedUids, void* userData);

struct TransTaskInfo {
  uint64_t record_sessionid = 0;
  uint64_t send_file_sessionid = 0;
  std::string file_info;
  std::set<std::string> uids;
  SendInstallFileRetCallback callback = nullptr;
  void* user_data = nullptr;
};

class CSendAppInstallFile : public peerkitsdk::SendCallbackInterface,
                            public std::enable_shared_from_this<CSendAppInstallFile> {
 public:
  explicit CSendAppInstallFile(const TransTaskInfo& task);
  ~CSendAppInstallFile() override;

  void OnSendProgress(uint64_t sessionId, const std::map<std::string, uint32_t>& bytes) override;
  void OnSendFailed(uint64_t sessionId, const std::string& uid, int32_t code, int32_t value) override;
  void OnSendDone(uint64_t, int32_t) override {}
  void OnSendCompleteAll(uint64_t sessionId, const std::set<std::string>& all, const std::set<std::string>& failed,
                         int32_t errcode) override;

  uint64_t SendFile();
  bool AddReceiver(const std::string& uid);
  void Cancel();
  bool CheckTaskFinished();
  bool IsSendFinished();
  bool IsSendStarted();
  bool IsStopped();
  TransTaskInfo GetTaskInfo();
  // Gives up on a send whose end report never came: its targets count as failed.
  void Abandon();
  // Milliseconds since the send last moved (started or reported progress).
  uint64_t IdleMs() const;

 private:
  void SendInstallCmd(const std::set<std::string>& uids);
  static void AppInstallCmdCallback(uint64_t recordSessionId, uint64_t cmdSessionId,
                                    const std::set<std::string>* targets,
                                    const std::map<std::string, int32_t>* failed, void* userData);

  TransTaskInfo m_task;
  ApkInfo m_apk;
  std::map<uint64_t, std::shared_ptr<CAppCmdBase>> m_cmdTask;
  std::mutex m_cmdMutex;
  bool m_sendStarted = false;
  bool m_stop = false;
  bool m_sendFinished = false;
  bool m_installCmdSent = false;
  bool m_completeHandled = false;
  std::set<std::string> m_failUids;
  std::atomic<uint64_t> m_lastActivity{0};
  std::mutex m_taskMutex;
};

}  // namespace assistantOrvane
