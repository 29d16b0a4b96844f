#include "updatebus/command/query_app_version_cmd.h"
#include "updatebus/command/send_app_install_cmd.h"
#include "updatebus/record/server_database.h"

namespace assistantOrvane {

std::shared_ptr<CAppCmdBase> ServerDatabase::CreateAppCmd(const AppCmdParam& param) {
  switch (param.cmd_type) {
    case kQueryVersionCmd:
      return std::make_shared<CQueryAppVersionCmd>(param);
    case kInstallCmd:
      return std::make_shared<CSendAppInstallCmd>(param);
    default:
      return nullptr;
  }
}

}  // namespace assistantOrvane
