#include "updatebus/engine/update_assistant_for_kyr.h"

#include "updatebus/connection/peerkitlib_conn.h"
#include "updatebus/engine/app_update_bus.h"
#include "updatebus/log/log_site.h"
#include "updatebus/log/logger.h"

namespace assistantOrvane::kyr {

using tandrel::log::kInfo;
using tandrel::log::kWarning;

namespace {

std::string Text(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace

UpdateAssistantInterface* CUpdateAssistantFactory::GetInstance() {
  static auto* instance = new _CUpdateAssistantForKyrImpl;
  return instance;
}

bool _CUpdateAssistantForKyrImpl::Start(const char* name, const char* ip, uint16_t port, uint16_t broadcastPort) {
  name_ = Text(name);
  ip_ = Text(ip);
  port_ = port;
  broadcast_port_ = broadcastPort;
  const bool started = _CPeerkitlibConnImpl::GetInstance()->Start(name_.c_str(), ip_.c_str(), port_, broadcast_port_);
  if (!started) {
    TANDREL_LOG(kInfo, "[Start] start peerkitlib error, name_=%s, ip_=%s, port_=%d, broadcast_port_=%d", name_.c_str(),
                ip_.c_str(), port_, broadcast_port_);
  }
  return started;
}

bool _CUpdateAssistantForKyrImpl::OpenRecordDb(const char* folder) {
  return _CAppUpdateBusImpl::GetInstance()->OpenRecordDb(Text(folder));
}

void _CUpdateAssistantForKyrImpl::InitLog(const char* logDir, const char* sdkLogPath) {
  log_dir_ = Text(logDir);
  sdk_log_path_ = Text(sdkLogPath);
  Logging::GetLoggerInstance()->Init(log_dir_, "Tandrel");
  peerkitsdk::SdkFactory::GetInstance()->SetLogPath(log_dir_, sdk_log_path_);
}

int32_t _CUpdateAssistantForKyrImpl::DispatchApk(const char* apkPath, const char* resultFilePath) {
  return _CAppUpdateBusImpl::GetInstance()->DispatchApk(Text(apkPath), Text(resultFilePath));
}

DispatchProgress _CUpdateAssistantForKyrImpl::QueryProgress() { return _CAppUpdateBusImpl::GetInstance()->QueryProgress(); }

void _CUpdateAssistantForKyrImpl::Pause() {
  _CAppUpdateBusImpl::GetInstance()->Pause();
  _CPeerkitlibConnImpl::GetInstance()->Stop();
}

void _CUpdateAssistantForKyrImpl::Resume() {
  // Copies: InitLog assigns the very members it is given.
  const std::string logDir = log_dir_, sdkLog = sdk_log_path_;
  InitLog(logDir.c_str(), sdkLog.c_str());
  if (!_CPeerkitlibConnImpl::GetInstance()->Start(name_.c_str(), ip_.c_str(), port_, broadcast_port_)) {
    TANDREL_LOG(kWarning, "[Resume] start peerkitlib error, name_=%s, ip_=%s, port_=%d, broadcast_port_=%d",
                name_.c_str(), ip_.c_str(), port_, broadcast_port_);
  }
  _CAppUpdateBusImpl::GetInstance()->Resume();
}

void _CUpdateAssistantForKyrImpl::Stop() {
  Pause();
  _CPeerkitlibConnImpl::GetInstance()->Stop();
}

}  // namespace assistantOrvane::kyr
