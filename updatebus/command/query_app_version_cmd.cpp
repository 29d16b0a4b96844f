#include "updatebus/command/query_app_version_cmd.h"

#include <cstdlib>

#include "updatebus/command/device_messages.h"
#include "updatebus/log/log_site.h"

namespace assistantOrvane {

using tandrel::log::kInfo;
using tandrel::log::LogSafe;

bool IsUpToDate(const std::string& reportedName, const std::string& reportedCode, const ApkInfo& expected) {
  return reportedName == expected.package_name &&
         std::atoi(reportedCode.c_str()) >= std::atoi(expected.version_code.c_str());
}

CQueryAppVersionCmd::CQueryAppVersionCmd(const AppCmdParam& param) : CAppCmdBase(param) {
  TANDREL_LOG(kInfo, "[CQueryAppVersionCmd] create: record sessionid:%llu, sendcmd sessionid:%llu",
              static_cast<unsigned long long>(m_param.record_sessionid),
              static_cast<unsigned long long>(m_param.sendcmd_sessionid));
}

CQueryAppVersionCmd::~CQueryAppVersionCmd() {
  TANDREL_LOG(kInfo, "[~CQueryAppVersionCmd] destory: record sessionid:%llu, sendcmd sessionid:%llu",
              static_cast<unsigned long long>(m_param.record_sessionid),
              static_cast<unsigned long long>(m_param.sendcmd_sessionid));
}

void CQueryAppVersionCmd::OnCmdArrive(uint64_t sessionId, const std::string& uid, const char* text, int length) {
  if (!text || length < 0 || !IsTarget(uid)) return;
  std::string name, code;
  if (!ParsePackageInfoReply(std::string(text, static_cast<size_t>(length)),
                             static_cast<int64_t>(m_param.sendcmd_sessionid), name, code)) {
    return;
  }
  TANDREL_LOG(kInfo, "[CQueryAppVersionCmd::OnCmdArrive]:record sessionid:%llu, session_id:%llu, from_uid:%s, cmd:%s",
              static_cast<unsigned long long>(m_param.record_sessionid), static_cast<unsigned long long>(sessionId),
              LogSafe(uid).c_str(), LogSafe(std::string(text, static_cast<size_t>(length))).c_str());
  const bool upToDate = IsUpToDate(name, code, m_param.apk_info);
  if (upToDate) {
    TANDREL_LOG(kInfo,
                "[CQueryAppVersionCmd::OnCmdArrive]:record sessionid:%llu, session_id:%llu, uid:%s "
                "UpdateSuccess======>Insatall End",
                static_cast<unsigned long long>(m_param.record_sessionid), static_cast<unsigned long long>(sessionId),
                LogSafe(uid).c_str());
  }
  RecordAnswer(uid, upToDate ? kStateFinal : kStateNeedsPackage, 0);
}

}  // namespace assistantOrvane
