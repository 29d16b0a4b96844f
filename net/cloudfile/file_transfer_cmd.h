// The handlers of the cloud-file dispatch tree under command 48:
// FileTransferCmd reads the PavletTransfer and dispatches its protobuf data by
// ProtoDataType (1: cloud-file commands); CSFileCmd reads the
// PavletCSFileTransfer and dispatches by its CommandId (1 download to the PC,
// 2 upload from the PC). Truncated messages read as far as they go, with the
// missing fields at their defaults; unknown keys are ignored. The two command
// handlers start a transfer and return at once, dropping any exception: the
// phone then gets no answer beyond the acknowledgement.
#pragma once

#include <cstdint>
#include <string>

#include "net/cmds/cmd_mgr.h"

namespace cmds {

enum ProtoFunctionCommand : uint32_t { kCloudFileCommands = 1 };

class FileTransferCmd : public CommandHandler,
                        public CommandTable {
 public:
  FileTransferCmd();
  // Throws ParseException "not proto data" when IsProtoData is not 1.
  void Handle(const SCommandSource& source, const std::string& data) override;
};

namespace csft {

enum CSProtoCommandGroup : uint32_t { kDownloadToPc = 1, kUploadFromPc = 2 };

class CSFileCmd : public CommandHandler, public CommandTable {
 public:
  CSFileCmd();
  void Handle(const SCommandSource& source, const std::string& data) override;
};

class CSFileDownloadCmd : public CommandHandler {
 public:
  void Handle(const SCommandSource& source, const std::string& data) override;
};

class CSFileUploadCmd : public CommandHandler {
 public:
  void Handle(const SCommandSource& source, const std::string& data) override;
};

}  // namespace csft
}  // namespace cmds
