#include "updatebus/command/send_app_install_cmd.h"

#include "updatebus/command/device_messages.h"
#include "updatebus/command/query_app_version_cmd.h"
#include "updatebus/log/log_site.h"

namespace assistantOrvane {

using tandrel::log::kInfo;
using tandrel::log::LogSafe;

CSendAppInstallCmd::CSendAppInstallCmd(const AppCmdParam& param) : CAppCmdBase(param) {
  TANDREL_LOG(kInfo, "[CSendAppInstallCmd]create :record sessionid:%llu, sendcmd sessionid:%llu",
              static_cast<unsigned long long>(m_param.record_sessionid),
              static_cast<unsigned long long>(m_param.sendcmd_sessionid));
}

CSendAppInstallCmd::~CSendAppInstallCmd() {
  TANDREL_LOG(kInfo, "[~CSendAppInstallCmd] destory:record sessionid:%llu, sendcmd sessionid:%llu",
              static_cast<unsigned long long>(m_param.record_sessionid),
              static_cast<unsigned long long>(m_param.sendcmd_sessionid));
}

void CSendAppInstallCmd::OnCmdArrive(uint64_t sessionId, const std::string& uid, const char* text, int length) {
  if (!text || length < 0 || !IsTarget(uid)) return;
  const std::string message(text, static_cast<size_t>(length));
  int32_t result = 0;
  std::string name, code;
  int32_t error;
  if (ParseInstallReply(message, static_cast<int64_t>(m_param.sendcmd_sessionid), result)) {
    error = result == 0 ? 0 : -1004;
  } else if (ParsePackageInfo(message, name, code) && IsUpToDate(name, code, m_param.apk_info)) {
    error = 0;
  } else {
    return;
  }
  TANDREL_LOG(kInfo, "[CSendAppInstallCmd::OnCmdArrive]:record sessionid:%llu, session_id:%llu, from_uid:%s, cmd:%s",
              static_cast<unsigned long long>(m_param.record_sessionid), static_cast<unsigned long long>(sessionId),
              LogSafe(uid).c_str(), LogSafe(message).c_str());
  RecordAnswer(uid, kStateFinal, error);
}

}  // namespace assistantOrvane
