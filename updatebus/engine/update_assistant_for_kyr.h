// The host's update-assistant object: remembers the start and log parameters so that
// Resume can repeat them, and hands everything else to the engine and the connection.
#pragma once

#include <string>

#include "updatebus/update_assistant.h"

namespace assistantOrvane::kyr {

class _CUpdateAssistantForKyrImpl : public UpdateAssistantInterface {
 public:
  bool Start(const char* name, const char* ip, uint16_t port, uint16_t broadcastPort) override;
  bool OpenRecordDb(const char* folder) override;
  void InitLog(const char* logDir, const char* sdkLogPath) override;
  int32_t DispatchApk(const char* apkPath, const char* resultFilePath) override;
  DispatchProgress QueryProgress() override;
  void Pause() override;
  void Resume() override;
  void Stop() override;

 private:
  std::string log_dir_;
  std::string sdk_log_path_;
  std::string name_;
  std::string ip_;
  uint16_t port_ = 0;
  uint16_t broadcast_port_ = 0;
};

}  // namespace assistantOrvane::kyr
