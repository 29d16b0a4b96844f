#include "net/cmds/cmd_mgr.h"

#include "core/log/log.h"
#include "net/proto/PavletCSFileTransferModule.pb.h"
#include "net/proto_parse.h"
#include "net/proto/ControllerTransferModule.pb.h"

namespace cmds {

void CmdMgr::Notify(uint32_t commandId, const SCommandSource& source, const std::string& commonData) {
  ControllerTransfer transfer;
  if (!ParseQuietly(transfer, commonData) || transfer.isprotodata() != 1) {
    throw ParseException("the transfer carries no protobuf data");
  }
  PavletCSFileTransfer command;
  if (!ParseQuietly(command, transfer.transferdata())) {
    throw std::runtime_error("the transfer's data is no cloud-file command");
  }
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"cloud-file command %u (transfer %u) from phone %u",
           command.commandid(), commandId, source.controllerId);
}

}  // namespace cmds
