// The in-memory store of installation records: one per dispatch, with every tablet's
// state. Called from the host's thread, the transfer worker and the peer SDK's threads;
// one mutex serialises every operation, result-file writes included. Reads hand out
// copies. A process-wide singleton, never destroyed; creating it starts the shared
// "assistantexecutor" runner.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "updatebus/exec/thread_pool_executor.h"
#include "updatebus/record/install_record.h"

namespace assistantOrvane {

class CAppCmdBase;
struct AppCmdParam;

class ServerDatabase {
 public:
  static ServerDatabase* GetInstance();

  bool AddInstallRecord(uint64_t id, const InstallRecord& record);
  bool GetInstallRecord(uint64_t id, InstallRecord& out);
  bool CopyInstallRecord(uint64_t id, InstallRecord& out);
  bool GetRecordApkInfo(uint64_t id, ApkInfo& out);
  bool SetRecordApkInfo(uint64_t id, const ApkInfo& apk);
  bool GetInstallRecord(uint64_t id, const std::string& uid, DeviceState& out);
  bool SetDeviceState(uint64_t id, const std::string& uid, const DeviceState& state);
  bool AddDevice(uint64_t id, const std::string& uid, const DeviceState& state);
  bool UpdateDeviceState(uint64_t id, const std::string& uid, int32_t state, int32_t errorCode);
  // Changes only the progress, so that concurrent state reports are never lost.
  bool UpdateDeviceProgress(uint64_t id, const std::string& uid, int32_t progress);
  bool WriteResultFile(uint64_t id, int32_t installingCount);
  bool WriteResultFile(uint64_t id);
  static void ResetResultFile(const std::string& resultFilePath);
  void Clear();
  // A new device command of the description's kind; empty for an unknown kind.
  static std::shared_ptr<CAppCmdBase> CreateAppCmd(const AppCmdParam& param);

 private:
  ServerDatabase();

  std::mutex m_mutex;
  std::map<uint64_t, InstallRecord> m_records;
};

tandrel::SingleThreadRunner* GetAssistantExecutor();

// Whether a tablet still counts as installing: not done, or done with an error.
bool IsPending(const DeviceState& state);

}  // namespace assistantOrvane
