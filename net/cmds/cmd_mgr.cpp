#include "net/cmds/cmd_mgr.h"

#include <memory>

#include "net/cloudfile/file_transfer_cmd.h"

namespace cmds {

CmdMgr::CmdMgr() { Register(kFileTransferCommand, std::make_shared<FileTransferCmd>()); }

}  // namespace cmds
